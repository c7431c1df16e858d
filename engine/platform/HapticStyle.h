#pragma once
// Kinds of haptic the device can be asked for: a selection tick, three notifications and three impact
// strengths. Plain vibration is a separate request (Haptics::Vibrate).

namespace engine {

enum class HapticStyle {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6
};

/// Name of a style for logs and test messages.
const char* HapticStyleName(HapticStyle style);

} // namespace engine
