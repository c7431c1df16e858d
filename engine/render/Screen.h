#pragma once
// The device screen as game code sees it: size in pixels and density. The window or the headless
// runner sets it; cameras without a target texture take their pixel size from it.

#include "engine/math/Rect.h"

#include <string>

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
    /// Simulates a device's unsafe borders on the desktop, in pixels: the safe area is the screen
    /// minus these insets, following every resolution change (an explicit SetSafeArea wins).
    /// Negative values count as 0; insets wider than the screen leave an empty safe area.
    static void SetSimulatedInsets(float top, float bottom, float left, float right);
    /// Parses "top,bottom,left,right" (pixels; missing values are 0) and applies it; false, with the
    /// insets left as they were, when the text is not such a list.
    static bool SetSimulatedInsets(const std::string& text);

private:
    static inline int screenWidth = 1080;
    static inline int screenHeight = 1920;
    static inline float screenDpi = 0.0f;
    static inline Rect customSafeArea{};
    static inline float insetTop = 0.0f;
    static inline float insetBottom = 0.0f;
    static inline float insetLeft = 0.0f;
    static inline float insetRight = 0.0f;
};

} // namespace engine
