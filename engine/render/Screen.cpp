#include "engine/render/Screen.h"

namespace engine {

void Screen::SetResolution(int width, int height) {
    screenWidth = width < 1 ? 1 : width;
    screenHeight = height < 1 ? 1 : height;
}

Rect Screen::safeArea() {
    if (customSafeArea.width > 0.0f && customSafeArea.height > 0.0f) return customSafeArea;
    return Rect(0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
}

} // namespace engine
