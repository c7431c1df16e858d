#pragma once
// What the level details screen is opened with.

#include <string>

namespace Vantorra::UI {

struct LevelDetailsScreenData {
    /// Catalogue id of the normal level (shoe model) to present.
    std::string LevelId;
};

} // namespace Vantorra::UI
