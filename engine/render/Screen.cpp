/*
 * Keeps the screen size, an explicit safe area and simulated insets as static state. The safe area
 * is worked out on each read, so it follows resolution and inset changes without being updated.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

void Screen::SetResolution(int width, int height) {
    screenWidth = width < 1 ? 1 : width;
    screenHeight = height < 1 ? 1 : height;
}

Rect Screen::safeArea() {
    if (customSafeArea.width > 0.0f && customSafeArea.height > 0.0f) return customSafeArea;
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    // Limiting left and bottom to the screen keeps the origin inside it. With 1080x1920, top 100
    // and bottom 50, the result is (0, 50, 1080, 1770).
    const float left = std::min(insetLeft, w);
    const float bottom = std::min(insetBottom, h);
    return Rect(left, bottom, std::max(0.0f, w - left - insetRight), std::max(0.0f, h - bottom - insetTop));
}

void Screen::SetSimulatedInsets(float top, float bottom, float left, float right) {
    insetTop = std::max(0.0f, top);
    insetBottom = std::max(0.0f, bottom);
    insetLeft = std::max(0.0f, left);
    insetRight = std::max(0.0f, right);
}

// Values are gathered locally and applied only after the whole text parses. "40,20" gives top 40,
// bottom 20 and 0 for the rest; empty text, an empty item, trailing characters or a non-finite
// number fails.
bool Screen::SetSimulatedInsets(const std::string& text) {
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::size_t at = 0;
    for (int i = 0; i < 4 && at <= text.size(); ++i) {
        const std::size_t comma = text.find(',', at);
        const std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        char* end = nullptr;
        const float value = std::strtof(part.c_str(), &end);
        if (part.empty() || end == part.c_str() || *end != '\0' || !std::isfinite(value)) return false;
        values[i] = value;
        if (comma == std::string::npos) {
            // One past the end marks the text as used up, which the check after the loop relies
            // on.
            at = text.size() + 1;
            break;
        }
        at = comma + 1;
    }
    if (at <= text.size()) return false; // more than four values
    SetSimulatedInsets(values[0], values[1], values[2], values[3]);
    return true;
}

} // namespace engine
