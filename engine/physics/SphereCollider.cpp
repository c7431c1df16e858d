/*
 * Answers bounds, ray and overlap queries for a sphere directly from its world centre and radius,
 * and builds the matching Bullet shape. Queries read the transform at each call, while the Bullet
 * shape uses the scale passed in, so the setters announce their change through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Absolute values keep the radius positive under mirrored scales: (1, -3, 2) gives 3, so a radius
// of 0.5 becomes 1.5.
float MaxAbs(const Vector3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}
} // namespace

void SphereCollider::SetCenter(const Vector3& value) {
    sphereCenter = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    sphereRadius = std::max(0.0f, value);
    ShapeChanged();
}

float SphereCollider::WorldRadius() const {
    return sphereRadius * MaxAbs(transform()->lossyScale());
}

Bounds SphereCollider::bounds() const {
    return Bounds(WorldCenter(), Vector3::one() * (WorldRadius() * 2.0f));
}

bool SphereCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Vector3 c = WorldCenter();
    float t = 0.0f;
    if (!ShapeMath::RaySphere(ray.origin, ray.direction, c, WorldRadius(), t) || t > maxDistance)
        return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = (hit.point - c).normalized();
    hit.triangleIndex = -1;
    return true;
}

bool SphereCollider::OverlapsSphere(const Vector3& center, float radius) const {
    const float reach = WorldRadius() + radius;
    // Comparing squares avoids a root; spheres that just touch count as overlapping.
    return (center - WorldCenter()).sqrMagnitude() <= reach * reach;
}

void SphereCollider::BuildShape(detail::ColliderState& state, const Vector3& scale, bool forceConvex) const {
    (void)forceConvex;
    // The floor keeps Bullet from getting a zero-sized sphere; the queries above use the radius
    // without it.
    state.shape = std::make_unique<btSphereShape>(std::max(sphereRadius * MaxAbs(scale), 1e-4f));
}

} // namespace engine
