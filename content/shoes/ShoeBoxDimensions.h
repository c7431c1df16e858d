#pragma once
// Measures of the shoe box (world units). The box is long along x, deep along z (front at -z, the
// hinge at the back, +z) and stands on y = 0.

namespace Vantorra::Content {

struct ShoeBoxDimensions {
    /// Outer size of the base along x, z and y.
    float length = 0.42f;
    float depth = 0.3f;
    float height = 0.13f;
    /// Thickness of the base's walls and floor and of the lid's plate.
    float wall = 0.006f;
    /// How far the lid's skirt reaches down over the base.
    float lidSkirt = 0.035f;
    /// Gap between the base's outer walls and the lid's skirt.
    float lidClearance = 0.003f;
};

} // namespace Vantorra::Content
