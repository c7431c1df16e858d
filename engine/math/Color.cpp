/*
 * Colour space conversions: sRGB gamma to linear and back, and RGB to HSV and back. The gamma pair
 * applies a piecewise curve to r, g and b separately and passes alpha through. RGBToHSV picks the
 * dominant channel and leaves the arithmetic to a helper, while HSVToRGB splits the hue circle
 * into six sectors and chooses the channel order from the sector.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace engine {

namespace {

float GammaToLinear(float c) {
    if (c <= 0.04045f) return c / 12.92f;
    return std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LinearToGamma(float c) {
    // Negative input becomes 0 here, while GammaToLinear keeps its sign, so a round trip does not
    // restore it.
    if (c <= 0.0f) return 0.0f;
    if (c <= 0.0031308f) return c * 12.92f;
    return 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// Hue from the dominant channel; `offset` is the sextant (0 red, 2 green, 4 blue).
void RGBToHSVHelper(float offset, float dominant, float colorOne, float colorTwo, float& h, float& s,
                    float& v) {
    v = dominant;
    // Black has no hue or saturation, and returning here avoids dividing by v below.
    if (v == 0.0f) {
        s = 0.0f;
        h = 0.0f;
        return;
    }
    float smallest = colorOne > colorTwo ? colorTwo : colorOne;
    float diff = v - smallest;
    if (diff != 0.0f) {
        s = diff / v;
        h = offset + (colorOne - colorTwo) / diff;
    } else {
        s = 0.0f;
        h = offset + (colorOne - colorTwo);
    }
    h /= 6.0f;
    // Reds that lean to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083, which
    // wraps to about 0.917.
    if (h < 0.0f) h += 1.0f;
}

} // namespace

Color Color::linear() const {
    return {GammaToLinear(r), GammaToLinear(g), GammaToLinear(b), a};
}

Color Color::gamma() const {
    return {LinearToGamma(r), LinearToGamma(g), LinearToGamma(b), a};
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    // Ties between red and another largest channel go to red, and a green-blue tie goes to green.
    // Greys therefore take the red branch and get hue 0.
    if (rgb.b > rgb.g && rgb.b > rgb.r)
        RGBToHSVHelper(4.0f, rgb.b, rgb.r, rgb.g, h, s, v);
    else if (rgb.g > rgb.r)
        RGBToHSVHelper(2.0f, rgb.g, rgb.b, rgb.r, h, s, v);
    else
        RGBToHSVHelper(0.0f, rgb.r, rgb.g, rgb.b, h, s, v);
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color result = white();
    if (s == 0.0f) {
        result.r = result.g = result.b = v;
    } else if (v == 0.0f) {
        result.r = result.g = result.b = 0.0f;
    } else {
        float hue = h * 6.0f;
        float sector = std::floor(hue);
        float f = hue - sector;
        float p = v * (1.0f - s);
        float q = v * (1.0f - s * f);
        float t = v * (1.0f - s * (1.0f - f));
        // Hue 1 gives sector 6, which wraps to 0, the same red as hue 0. The remainder of a
        // negative sector can be negative, hence the correction below: h = -0.25 gives sector -2,
        // then 4.
        int i = static_cast<int>(sector) % 6;
        if (i < 0) i += 6;
        switch (i) {
        case 0:
            result = {v, t, p};
            break;
        case 1:
            result = {q, v, p};
            break;
        case 2:
            result = {p, v, t};
            break;
        case 3:
            result = {p, q, v};
            break;
        case 4:
            result = {t, p, v};
            break;
        default:
            result = {v, p, q};
            break;
        }
    }
    if (!hdr) {
        result.r = Mathf::Clamp01(result.r);
        result.g = Mathf::Clamp01(result.g);
        result.b = Mathf::Clamp01(result.b);
    }
    return result;
}

} // namespace engine
