#pragma once
// Point picking over the 2D colliders (BoxCollider2D, CircleCollider2D).

#include "engine/math/Vector2.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Collider2D;

class Physics2D {
public:
    /// Every layer but "Ignore Raycast" (2).
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);

    /// The collider under the world point among enabled ones on active objects of `layerMask` whose
    /// z lies in [minDepth, maxDepth]; when several overlap, the one with the lowest z (nearest a
    /// camera looking along +z), then the first enabled. Null when none.
    static Collider2D* OverlapPoint(const Vector2& point, std::uint32_t layerMask = DefaultRaycastLayers,
                                    float minDepth = -std::numeric_limits<float>::infinity(),
                                    float maxDepth = std::numeric_limits<float>::infinity());
    /// Every such collider, lowest z first.
    static std::vector<Collider2D*> OverlapPointAll(const Vector2& point,
                                                    std::uint32_t layerMask = DefaultRaycastLayers,
                                                    float minDepth = -std::numeric_limits<float>::infinity(),
                                                    float maxDepth = std::numeric_limits<float>::infinity());
};

} // namespace engine
