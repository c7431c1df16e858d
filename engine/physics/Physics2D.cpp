/*
 * Picks 2D colliders under a point by filtering Collider2D::All() on layer, z range and shape and
 * sorting the matches by z, with OverlapPoint taking the front of the same list.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>

namespace engine {

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, std::uint32_t layerMask,
                                                    float minDepth, float maxDepth) {
    std::vector<Collider2D*> found;
    for (Collider2D* collider : Collider2D::All()) {
        const int layer = collider->gameObject()->layer();
        // Layers outside 0 to 31 are refused before the shift, which would be undefined for them.
        if (layer < 0 || layer >= 32 || (layerMask & (1u << layer)) == 0) continue;
        const float z = collider->transform()->position().z;
        if (z < minDepth || z > maxDepth) continue;
        if (collider->OverlapPoint(point)) found.push_back(collider);
    }
    // Stable, so colliders at equal z keep the order of Collider2D::All().
    std::stable_sort(found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->transform()->position().z < b->transform()->position().z;
    });
    return found;
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point, std::uint32_t layerMask, float minDepth,
                                    float maxDepth) {
    auto all = OverlapPointAll(point, layerMask, minDepth, maxDepth);
    return all.empty() ? nullptr : all.front();
}

} // namespace engine
