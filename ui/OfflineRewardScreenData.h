#pragma once
// What the offline earnings pop-up is opened with.

namespace Vantorra::UI {

struct OfflineRewardScreenData {
    /// Currency earned while the game was closed (what the base reward pays).
    float rewardAmt = 0.0f;
    /// Seconds the game was closed.
    float offlineSeconds = 0.0f;
};

} // namespace Vantorra::UI
