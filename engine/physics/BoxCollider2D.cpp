/*
 * Tests points against a rectangle in the object's own plane and computes its world box. The point
 * is taken into local space, so rotation and scale need no handling of their own, while the bounds
 * go the other way and transform the corners.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

bool BoxCollider2D::OverlapPoint(const Vector2& point) const {
    const Transform* t = transform();
    // The point in the object's plane (at the object's depth), then in local units.
    const Vector3 local = t->InverseTransformPoint(Vector3(point.x, point.y, t->position().z));
    const float dx = std::fabs(local.x - offset.x);
    const float dy = std::fabs(local.y - offset.y);
    // In local units, so its world size grows with the object's scale.
    const float tolerance = 1e-5f;
    return dx <= size.x * 0.5f + tolerance && dy <= size.y * 0.5f + tolerance;
}

Bounds BoxCollider2D::bounds() const {
    const Transform* t = transform();
    const Vector3 corners[4] = {
        t->TransformPoint(Vector3(offset.x - size.x * 0.5f, offset.y - size.y * 0.5f, 0)),
        t->TransformPoint(Vector3(offset.x + size.x * 0.5f, offset.y - size.y * 0.5f, 0)),
        t->TransformPoint(Vector3(offset.x - size.x * 0.5f, offset.y + size.y * 0.5f, 0)),
        t->TransformPoint(Vector3(offset.x + size.x * 0.5f, offset.y + size.y * 0.5f, 0)),
    };
    // Starts from a real corner, since a default box could wrongly take in the world origin.
    Bounds b(corners[0], Vector3::zero());
    for (const Vector3& c : corners)
        b.Encapsulate(c);
    return b;
}

} // namespace engine
