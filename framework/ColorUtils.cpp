/*
 * Clamps three colour channels to 0..1 and joins them as two hex digits each.
 */
#include "framework/ColorUtils.h"

#include <cmath>
#include <cstdio>

std::string ColorUtils::FromColor(const engine::Color& colour) {
    auto byte = [](float v) {
        const float clamped = v < 0 ? 0 : (v > 1 ? 1 : v);
        // lround takes halves away from zero: 0.5 gives 127.5, then 128, printed as 80.
        return static_cast<unsigned>(std::lround(clamped * 255.0f));
    };
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", byte(colour.r), byte(colour.g), byte(colour.b));
    return text;
}
