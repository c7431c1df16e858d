#pragma once
// What the publisher's requests say about the device: its model, a stable identifier and the
// application's version.

#include <string>

namespace Pellora {

class PLDeviceInfo {
public:
    /// "Linux x86_64" style: the system and machine names.
    static std::string DeviceModel();
    /// 32 hex digits, stable for this machine and application: an MD5 of the machine id and the
    /// application identifier, or of a random id kept in the data folder when the machine has none.
    /// The machine id itself is never sent.
    static std::string DeviceUniqueIdentifier();
};

} // namespace Pellora
