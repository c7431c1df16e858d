#pragma once
// A CPU image of 8-bit RGBA pixels, bottom row first (the layout textures and the PNG codec use).

#include "engine/math/Color32.h"

#include <vector>

namespace Vantorra::Content {

struct RgbaImage {
    /// Size in pixels.
    int width = 0;
    int height = 0;
    /// width x height pixels, bottom row first.
    std::vector<engine::Color32> pixels;

    /// Pixel at column x, row y counted from the bottom; no bounds check beyond the debug assert.
    engine::Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const engine::Color32& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

} // namespace Vantorra::Content
