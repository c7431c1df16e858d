#pragma once
// The haptic kinds the game asks for; the values are stored in editor data (button helpers), so they
// never change.

namespace Vantorra::Managers {

enum class HapticTypes {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7
};

} // namespace Vantorra::Managers
