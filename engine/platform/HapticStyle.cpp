/*
 * Maps each haptic style to a fixed string literal, which callers must not free.
 */
#include "engine/platform/HapticStyle.h"

namespace engine {

const char* HapticStyleName(HapticStyle style) {
    switch (style) {
    case HapticStyle::Selection:
        return "Selection";
    case HapticStyle::Success:
        return "Success";
    case HapticStyle::Warning:
        return "Warning";
    case HapticStyle::Failure:
        return "Failure";
    case HapticStyle::LightImpact:
        return "LightImpact";
    case HapticStyle::MediumImpact:
        return "MediumImpact";
    case HapticStyle::HeavyImpact:
        return "HeavyImpact";
    }
    // Reached only by a value outside the enumerators, such as 7 cast to HapticStyle.
    return "Unknown";
}

} // namespace engine
