#pragma once
// Bilinear, repeating reads of a brush texture (tile, decal, shape), resolved once per stamp so the
// per-texel loop touches only a pixel pointer.

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

#include <cmath>

namespace engine {

class Texture;

class TextureSampler {
public:
    TextureSampler() = default;
    /// Samples `texture` (RenderTexture or Texture2D); an unset or unreadable texture samples white.
    explicit TextureSampler(const Texture* texture);

    bool valid() const { return pixels != nullptr; }

    /// Bilinear sample at (u, v), (0, 0) the bottom-left corner, repeating outside 0..1; channels 0..1.
    /// With `repeat` false, coordinates are clamped to the edge texels instead (decals).
    Color Sample(float u, float v, bool repeat = true) const {
        if (!pixels) return Color(1.0f, 1.0f, 1.0f, 1.0f);
        const float fx = u * static_cast<float>(w) - 0.5f;
        const float fy = v * static_cast<float>(h) - 0.5f;
        const float flx = std::floor(fx), fly = std::floor(fy);
        float tx = fx - flx, ty = fy - fly;
        int x0, y0, x1, y1;
        if (repeat) {
            x0 = Wrap(flx, w);
            y0 = Wrap(fly, h);
            x1 = x0 + 1 == w ? 0 : x0 + 1;
            y1 = y0 + 1 == h ? 0 : y0 + 1;
        } else {
            x0 = Clamp(flx, w);
            y0 = Clamp(fly, h);
            x1 = Clamp(flx + 1.0f, w);
            y1 = Clamp(fly + 1.0f, h);
            if (!(tx >= 0.0f && tx <= 1.0f)) tx = 0.0f;
            if (!(ty >= 0.0f && ty <= 1.0f)) ty = 0.0f;
        }
        const Color32& c00 = pixels[y0 * w + x0];
        const Color32& c10 = pixels[y0 * w + x1];
        const Color32& c01 = pixels[y1 * w + x0];
        const Color32& c11 = pixels[y1 * w + x1];
        auto mix = [&](float a, float b, float c, float d) {
            const float bottom = a + (b - a) * tx;
            const float top = c + (d - c) * tx;
            return (bottom + (top - bottom) * ty) * (1.0f / 255.0f);
        };
        return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
                mix(c00.a, c10.a, c01.a, c11.a)};
    }

private:
    static int Clamp(float value, int size) {
        if (!(value > 0.0f)) return 0;
        return value >= static_cast<float>(size - 1) ? size - 1 : static_cast<int>(value);
    }
    static int Wrap(float value, int size) {
        float m = std::fmod(value, static_cast<float>(size));
        if (m < 0.0f) m += static_cast<float>(size);
        if (!(m >= 0.0f)) return 0; // NaN or infinite coordinates
        const int i = static_cast<int>(m);
        return i >= size ? size - 1 : (i < 0 ? 0 : i);
    }

    const Color32* pixels = nullptr;
    int w = 0;
    int h = 0;
};

} // namespace engine
