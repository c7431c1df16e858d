#pragma once
// Small solids for the brush models: surfaces of revolution (handles, ferrules, bristle tufts, cans,
// knobs) and boxes (stamp blocks), appended to plain mesh data in the model's own space. Sizes are
// world units at the shoe's real scale (a shoe is about 0.3 long).

#include "content/shoes/MeshData.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Vantorra::Content {

class BrushMeshBuilder {
public:
    /// Orientation of a solid of revolution: `axis` runs from the profile's first ring to its last,
    /// `across` and `up` span the rings (all three unit length and at right angles).
    struct Frame {
        engine::Vector3 origin;
        engine::Vector3 axis{0.0f, 1.0f, 0.0f};
        engine::Vector3 across{1.0f, 0.0f, 0.0f};
        engine::Vector3 up{0.0f, 0.0f, 1.0f};
    };

    /// One ring of a profile: `radius` at `height` along the frame's axis (world units).
    struct Ring {
        float height = 0.0f;
        float radius = 0.0f;
    };

    /// Appends the surface swept by `profile` (at least two rings, heights increasing) around the
    /// frame's axis with `sides` segments (at least 3). The rings are ellipses stretched by
    /// `acrossScale` and `upScale`; an end ring with a radius above zero is closed with a flat cap.
    static void AddLathe(MeshData& mesh, const std::vector<Ring>& profile, int sides, const Frame& frame,
                         float acrossScale = 1.0f, float upScale = 1.0f);
    /// Appends an axis-aligned box with outward faces.
    static void AddBox(MeshData& mesh, const engine::Vector3& centre, const engine::Vector3& size);

    /// The frame of a model that leans from its tip (at `origin`) up the screen and back toward a
    /// camera looking along +z, `leanDegrees` away from straight up.
    static Frame LeaningFrame(const engine::Vector3& origin, float leanDegrees);
};

} // namespace Vantorra::Content
