#pragma once
// The tints a Selectable cross-fades its target graphic to, per state.

#include "engine/math/Color.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    /// Multiplies the chosen tint (1..5 in practice).
    float colorMultiplier = 1.0f;
    /// Seconds of each cross-fade.
    float fadeDuration = 0.1f;

    static ColorBlock defaultColorBlock() { return ColorBlock(); }
};

} // namespace engine
