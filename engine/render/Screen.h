#pragma once
// The device screen as game code sees it: size in pixels and density. The window or the headless
// runner sets it; cameras without a target texture take their pixel size from it.

#include "engine/math/Rect.h"

namespace engine {

class Screen {
public:
    /// Width in pixels (1080 until the platform layer sets it).
    static int width() { return screenWidth; }
    /// Height in pixels (1920 until the platform layer sets it).
    static int height() { return screenHeight; }
    /// Dots per inch; 0 when the platform cannot tell (gestures then assume a default density).
    static float dpi() { return screenDpi; }
    /// Sets the size in pixels; non-positive values are raised to 1. The safe area follows the
    /// whole screen unless it was set explicitly.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi) { screenDpi = dpi < 0.0f ? 0.0f : dpi; }
    /// The part of the screen not covered by notches or rounded corners, in pixels from the bottom left.
    static Rect safeArea();
    /// Overrides the safe area; a rectangle of zero size goes back to the whole screen.
    static void SetSafeArea(const Rect& area) { customSafeArea = area; }

private:
    static inline int screenWidth = 1080;
    static inline int screenHeight = 1920;
    static inline float screenDpi = 0.0f;
    static inline Rect customSafeArea{};
};

} // namespace engine
