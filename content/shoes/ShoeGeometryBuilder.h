#pragma once
// Builds a sneaker's meshes from its model description: a lofted upper split into panels along
// smooth boundaries, an extruded two-layer sole, the tongue, eyelets, laces and bows, the UV atlas
// and the physics boxes. Deterministic: the same description always gives the same geometry.

#include "content/shoes/ShoeGeometry.h"
#include "content/shoes/ShoeModelDescription.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Vantorra::Content {

class ShoeGeometryBuilder {
public:
    /// Where a shoe is put when the caller does not say: in front of a camera at the origin looking along +z.
    static constexpr engine::Vector3 DefaultCentre{0.0f, 0.06f, 0.5f};
    /// Texels kept between two sections' islands of the atlas (and from its edges).
    static constexpr int IslandMargin = 8;

    /// The right shoe with its bounding-box centre at `centre`. Throws ShoeAssetError naming the
    /// model's file when a section's boundaries leave it no part of the shoe.
    static ShoeGeometry Build(const ShoeModelDescription& description,
                              const engine::Vector3& centre = DefaultCentre);
    /// The left shoe: `right` reflected across its own centre's z plane (eyelet rows keep their
    /// wearer's-left / wearer's-right names, texture coordinates are unchanged).
    static ShoeGeometry MirrorToLeft(const ShoeGeometry& right);
    /// Lacing order over eyelet indices (left row 0..n-1, right row n..2n-1, 0 at the top): from the
    /// top right eyelet down the gap in a criss-cross, straight across by the toe, and back up to the
    /// top left, so both ends meet at the bow. For 4 per side: 4, 1, 6, 3, 7, 2, 5, 0.
    static std::vector<int> DefaultLaceOrder(int eyeletsPerSide);
};

} // namespace Vantorra::Content
