#pragma once
// RGBA colour with 8-bit channels, as stored in textures and hex strings. Converts both ways with Color:
// to Color by dividing by 255, from Color by clamping to [0, 1], scaling by 255 and rounding halves to even.

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

#include <cstdint>

namespace engine {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
        : r(r), g(g), b(b), a(a) {}
    /// Implicit, as the game code assigns colours to 8-bit colours freely.
    Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    /// Implicit: each channel / 255.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    /// Channel-wise interpolation with `t` clamped to [0, 1] (truncated to whole steps).
    static constexpr Color32 Lerp(const Color32& x, const Color32& y, float t) {
        t = Mathf::Clamp01(t);
        return {static_cast<std::uint8_t>(x.r + (y.r - x.r) * t),
                static_cast<std::uint8_t>(x.g + (y.g - x.g) * t),
                static_cast<std::uint8_t>(x.b + (y.b - x.b) * t),
                static_cast<std::uint8_t>(x.a + (y.a - x.a) * t)};
    }

    /// A 0..1 channel as a byte: clamped, scaled by 255, rounded half to even.
    static std::uint8_t ToByte(float channel) {
        return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f));
    }
};

constexpr bool operator==(const Color32& x, const Color32& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color32& x, const Color32& y) {
    return !(x == y);
}

} // namespace engine
