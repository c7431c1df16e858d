#pragma once
// The parametric last a sneaker is built on, in the shoe's own space: heel at x = -length/2, toe tip
// at +length/2, ground at y = 0, centred on z = 0 (the right shoe's outer side faces -z).
//
// The upper is one lofted sheet between two loops: the base loop where it meets the sole and the rim
// loop of the opening (ankle opening plus lace gap). `s` runs once around both loops (0 at the back of
// the heel, 0.25 along the outer side, 0.5 at the toe, 0.75 along the inner side), spaced by arc length
// along the base; `t` goes from the base (0) to the rim (1). The tongue is its own sheet under the
// lace gap, parametrised by `q` from the throat (0) to its top (1) and `w` across it (-1..1).

#include "content/shoes/ShoeModelDescription.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Vantorra::Content {

class ShoeLast {
public:
    /// Precomputes the base loop's arc-length table; the description must have passed validation.
    explicit ShoeLast(const ShoeModelDescription& description);

    const ShoeModelDescription& Description() const { return d; }

    /// x of the point `ux` of the way from heel (0) to toe (1).
    float XAt(float ux) const { return -0.5f * d.length + ux * d.length; }
    /// Ground clearance of the sole's tread at `ux` (toe spring, heel bevel).
    float SoleBottomY(float ux) const;
    /// Top of the sole at `ux`.
    float SoleTopY(float ux) const;
    /// Half-width of the upper's footprint at `ux`; the sole is soleFlare times wider.
    float UpperHalfWidth(float ux) const;
    /// Height of the upper above the sole at the topline's highest point.
    float UpperHeight() const;

    /// Fraction of the length (0 heel .. 1 toe) of loop position `s`.
    float UxOfS(float s) const;
    /// -1 on the outer side (s < 0.5), +1 on the inner side.
    static float SideOfS(float s) { return s < 0.5f ? -1.0f : 1.0f; }
    /// The loop position with the given `ux` on `side` (-1 outer, +1 inner).
    float SOfUx(float ux, float side) const;

    /// Where the upper meets the sole at `s`.
    engine::Vector3 BasePoint(float s) const;
    /// The sole's outline at `s` and height `y`.
    engine::Vector3 SolePoint(float s, float y) const;
    /// Point of the opening's rim at `a` (0 back of the collar .. 1 throat) on `side`.
    engine::Vector3 RimPoint(float a, float side) const;
    /// Rim height above the ground at `a`.
    float RimHeight(float a) const;
    /// Half-width of the opening at `a`.
    float RimHalfWidth(float a) const;

    /// Point of the upper.
    engine::Vector3 Upper(float s, float t) const;
    /// Outward unit normal of the upper.
    engine::Vector3 UpperNormal(float s, float t) const;
    /// Lengths of the upper's derivatives along s and t (for texture scaling).
    engine::Vector3 UpperSpeed(float s, float t) const;

    /// Point of the tongue.
    engine::Vector3 Tongue(float q, float w) const;
    /// Unit normal of the tongue's top face.
    engine::Vector3 TongueNormal(float q, float w) const;
    /// Lengths of the tongue's derivatives along q and w.
    engine::Vector3 TongueSpeed(float q, float w) const;

    /// Rim position where the lace gap begins (the tongue's top sits just behind it).
    float LaceStartA() const { return d.laceStart; }
    /// Perimeter of the sole's outline.
    float SolePerimeter() const { return solePerimeter; }

private:
    float AngleOfS(float s) const;
    engine::Vector3 UpperAtAngle(float angle, float t) const;

    ShoeModelDescription d;
    float widthScale = 1.0f;
    float solePerimeter = 0.0f;
    // Base-loop angle for evenly spaced arc length: sTable[i] is the angle at s = i / (size - 1).
    std::vector<float> angleTable;
    std::vector<float> rimKeysA;
    std::vector<float> rimKeysY;
};

} // namespace Vantorra::Content
