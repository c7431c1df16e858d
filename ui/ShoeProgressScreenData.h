#pragma once
// What the shoe progress pop-up is opened with: a newly reached shoe, or the progress toward the next.

#include <string>

namespace Vantorra::Data {
class NormalLevelData;
}

namespace Vantorra::UI {

struct ShoeProgressScreenData {
    /// The shoe whose threshold was just reached (not unlocked yet), or nullptr for plain progress.
    Data::NormalLevelData* NewUnlockedLevel = nullptr;
    /// The shoe the bar leads to.
    std::string NextShoeLevelId;
    /// Design progress the bar starts from and ends at.
    float PrevProgress = 0.0f;
    float CurrentProgress = 0.0f;
};

} // namespace Vantorra::UI
