#pragma once
// Measures of the shoe box (world units). The box is long along x, deep along z (front at -z, the
// hinge at the back, +z) and stands on y = 0.
//
// The box holds every shoe model of the catalogue standing upright, side by side, under the closed
// lid: the tallest (the high-top with its laces, about 0.185) keeps a couple of centimetres below the
// lid, and the widest pair (two skate shoes, about 0.14 each with their physics margins) fits across
// the inside's depth, each shoe in its own half.

namespace Vantorra::Content {

struct ShoeBoxDimensions {
    /// Outer size of the base along x, z and y.
    float length = 0.42f;
    float depth = 0.32f;
    float height = 0.21f;
    /// Thickness of the base's walls and floor and of the lid's plate.
    float wall = 0.006f;
    /// How far the lid's skirt reaches down over the base.
    float lidSkirt = 0.035f;
    /// Gap between the base's outer walls and the lid's skirt.
    float lidClearance = 0.003f;
    /// How far the physics boxes of the floor, walls and lid plate reach beyond the visible card,
    /// away from the inside: thin card stops a falling or pressed shoe no better than paper, so the
    /// colliders are solid blocks behind each face, and the inside keeps its visible size.
    float colliderBacking = 0.04f;

    /// Clear height inside the closed box: from the floor up to the underside of the lid's plate.
    float InnerHeight() const { return height + LidGap - wall; }
    /// The lid rests this far above the rim.
    static constexpr float LidGap = 0.001f;
};

} // namespace Vantorra::Content
