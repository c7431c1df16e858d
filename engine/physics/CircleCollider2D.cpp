/*
 * Tests points against a circle and computes its world box, working in world x and y so that the
 * circle stays round under uneven scale.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CircleCollider2D::WorldRadius() const {
    const Vector3 s = transform()->lossyScale();
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(const Vector2& point) const {
    const Vector3 c = transform()->TransformPoint(Vector3(offset.x, offset.y, 0));
    const float dx = point.x - c.x;
    const float dy = point.y - c.y;
    // The small margin keeps points on the edge inside despite rounding; the depth of the centre
    // plays no part.
    const float r = WorldRadius() + 1e-5f;
    return dx * dx + dy * dy <= r * r;
}

Bounds CircleCollider2D::bounds() const {
    const Vector3 c = transform()->TransformPoint(Vector3(offset.x, offset.y, 0));
    const float r = WorldRadius();
    return Bounds(c, Vector3(r * 2.0f, r * 2.0f, 0.0f));
}

} // namespace engine
