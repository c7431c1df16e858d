#pragma once
// What the game manager hands the pop-up chain on each store entry.

namespace Vantorra::Game {

struct GameFlowManagerData {
    /// Design progress gained just before this entry: 1 on a plain store entry, the bonus amount
    /// after a rewarded speed-up.
    float PrevProgress = 0.0f;
    /// The smallest design count at which a locked normal level unlocks; 0 when none is left.
    float NextLevelUnlock = 0.0f;
    /// Show the progress pop-up even when the progress did not change.
    bool ForceShowProgress = false;
};

} // namespace Vantorra::Game
