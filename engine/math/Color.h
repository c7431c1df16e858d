#pragma once
// RGBA colour with float channels, nominally 0..1 (HDR values above 1 are allowed). Approximate ==.

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

#include <glm/vec4.hpp>
#include <stdexcept>

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    /// All channels zero (transparent black), like a zero-initialised colour in the game data.
    constexpr Color() = default;
    /// Opaque unless an alpha is given.
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    explicit constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    explicit constexpr Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    /// A warm yellow (1, 0.92, 0.016), not pure (1, 1, 0), matching the colours the game was tuned with.
    static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    /// Transparent black.
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    explicit constexpr operator Vector4() const { return {r, g, b, a}; }
    glm::vec4 ToGlm() const { return {r, g, b, a}; }

    /// Channel by index 0..3 (r, g, b, a); other indices throw std::out_of_range.
    float& operator[](int index) {
        switch (index) {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        case 3:
            return a;
        default:
            throw std::out_of_range("Color index must be 0..3");
        }
    }
    float operator[](int index) const { return const_cast<Color&>(*this)[index]; }

    /// Perceived brightness (0.299 r + 0.587 g + 0.114 b).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    /// Largest of r, g, b.
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    /// This colour (given in sRGB gamma space) converted to linear space; alpha unchanged.
    Color linear() const;
    /// This colour (given in linear space) converted to sRGB gamma space; alpha unchanged.
    Color gamma() const;

    /// Interpolation with `t` clamped to [0, 1].
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    /// Hue, saturation and value, each in [0, 1], of the colour's r, g, b.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
    /// Opaque colour from hue, saturation and value in [0, 1]; with `hdr` false the result is clamped
    /// to [0, 1], otherwise a value above 1 gives channels above 1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
};

constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
/// Channel-wise product (tinting).
constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, const Color& c) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator/(const Color& c, float s) {
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}
/// Approximate, like Vector4: equal when the channel difference is shorter than about 1e-5.
constexpr bool operator==(const Color& x, const Color& y) {
    return x.ToVector4() == y.ToVector4();
}
constexpr bool operator!=(const Color& x, const Color& y) {
    return !(x == y);
}

} // namespace engine
