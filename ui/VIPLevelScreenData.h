#pragma once
// What the VIP shoe offer is opened with.

namespace Vantorra::Data {
class VIPLevelData;
}

namespace Vantorra::UI {

struct VIPLevelScreenData {
    /// The VIP level offered (catalogue record, owned by the level library).
    Data::VIPLevelData* LevelData = nullptr;
};

} // namespace Vantorra::UI
