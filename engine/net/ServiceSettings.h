#pragma once
// Deployment values of the outside services (hosts, keys): never built in, empty unless the machine
// provides them. An environment variable wins over the member of the same setting in "settings.json"
// in the persistent data folder. Values are never logged.

#include <cstddef>
#include <string>

namespace engine {

class ServiceSettings {
public:
    /// A settings file larger than this is refused (logged) instead of read: it holds a few short texts.
    static constexpr std::size_t MaxFileBytes = std::size_t{1} << 20;

    /// The value of `environmentVariable` when it is set and not empty; otherwise the string member
    /// `key` of the settings file; otherwise "". A settings file that does not parse, or a member that
    /// is not a string, is reported as a warning (naming the file and key) and reads as ""; so is a file
    /// over MaxFileBytes or one that cannot be read (with the system's reason).
    static std::string Get(const std::string& key, const std::string& environmentVariable);
    /// Full path of the settings file (it need not exist).
    static std::string SettingsFilePath();
};

} // namespace engine
