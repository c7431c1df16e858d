/*
 * Treats a capsule as a line segment with a radius around it. WorldSegment turns the local centre,
 * radius, height and axis into that world form, and the bounds, ray and sphere tests all start
 * from it. BuildShape does the same sum from the scale it is handed, without centre or rotation,
 * to make the Bullet shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Radius scale: the larger of the two axes across the capsule; length scale: the capsule's own axis.
void AxisScales(const Vector3& scale, int axis, float& radiusScale, float& lengthScale) {
    const Vector3 s(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    lengthScale = s[axis];
    // The modulo wraps to the two axes across the capsule: for axis 1 and scale (1, 3, 2) these
    // are z and x, giving a radius scale of 2 and a length scale of 3.
    radiusScale = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
}

Vector3 AxisVector(int axis) {
    Vector3 v;
    v[axis] = 1.0f;
    return v;
}
} // namespace

void CapsuleCollider::SetCenter(const Vector3& value) {
    capsuleCenter = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    capsuleRadius = std::max(0.0f, value);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    capsuleHeight = std::max(0.0f, value);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    // The axis is used as a vector index, so it must stay within 0 to 2.
    axis = std::clamp(value, 0, 2);
    ShapeChanged();
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& worldRadius) const {
    float radiusScale = 1.0f;
    float lengthScale = 1.0f;
    AxisScales(transform()->lossyScale(), axis, radiusScale, lengthScale);
    worldRadius = capsuleRadius * radiusScale;
    // The end caps count towards the height: height 2 and radius 0.5 at scale 1 leave 0.5 on each
    // side of the centre. A height below the diameter gives 0, and the capsule becomes a sphere.
    const float half = std::max(0.0f, capsuleHeight * lengthScale * 0.5f - worldRadius);
    const Vector3 c = WorldCenter();
    const Vector3 dir = transform()->rotation() * AxisVector(axis);
    a = c - dir * half;
    b = c + dir * half;
}

Bounds CapsuleCollider::bounds() const {
    Vector3 a;
    Vector3 b;
    float r = 0.0f;
    WorldSegment(a, b, r);
    Bounds box;
    box.SetMinMax(Vector3::Min(a, b) - Vector3::one() * r, Vector3::Max(a, b) + Vector3::one() * r);
    return box;
}

bool CapsuleCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 a;
    Vector3 b;
    float r = 0.0f;
    WorldSegment(a, b, r);
    float t = 0.0f;
    if (!ShapeMath::RayCapsule(ray.origin, ray.direction, a, b, r, t) || t > maxDistance) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    // The nearest segment point lies straight below the surface, so this one formula covers both
    // the side and the round ends.
    hit.normal = (hit.point - ShapeMath::ClosestPointOnSegment(hit.point, a, b)).normalized();
    hit.triangleIndex = -1;
    return true;
}

bool CapsuleCollider::OverlapsSphere(const Vector3& center, float radius) const {
    Vector3 a;
    Vector3 b;
    float r = 0.0f;
    WorldSegment(a, b, r);
    const float reach = r + radius;
    return (center - ShapeMath::ClosestPointOnSegment(center, a, b)).sqrMagnitude() <= reach * reach;
}

void CapsuleCollider::BuildShape(detail::ColliderState& state, const Vector3& scale, bool forceConvex) const {
    (void)forceConvex;
    float radiusScale = 1.0f;
    float lengthScale = 1.0f;
    AxisScales(scale, axis, radiusScale, lengthScale);
    const float r = std::max(capsuleRadius * radiusScale, 1e-4f);
    // Bullet takes the length between the cap centres, not the full height: height 2 with radius
    // 0.5 passes 1.
    const float cylinder = std::max(0.0f, capsuleHeight * lengthScale - 2.0f * r);
    switch (axis) {
    case 0:
        state.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        break;
    case 2:
        state.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        break;
    // Bullet's plain capsule shape runs along y, which is axis 1.
    default:
        state.shape = std::make_unique<btCapsuleShape>(r, cylinder);
        break;
    }
}

} // namespace engine
