#pragma once
// One texel of a paint mesh's UV layout: where it lies on the texture and on the mesh.

#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

struct PaintTexel {
    /// y * width + x, with row 0 at the bottom of the texture.
    std::uint32_t index = 0;
    /// Surface point at the texel centre, in the mesh's object space.
    Vector3 position;
    /// Interpolated surface normal there, object space, unit length (zero on degenerate input).
    Vector3 normal;
};

} // namespace engine
