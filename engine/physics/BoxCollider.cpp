/*
 * Measures an oriented box in world space for ray, sphere and bounds queries, and builds its
 * Bullet shape. The ray and sphere tests move their input into a frame centred on the box and
 * turned with it but still in world units, so distances found there hold in the world. The setters
 * store the local value first and then call ShapeChanged, because the Bullet shape is built from a
 * copy of the size.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Vector3 Abs(const Vector3& v) {
    return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}
} // namespace

void BoxCollider::SetCenter(const Vector3& value) {
    boxCenter = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
    boxSize = value;
    ShapeChanged();
}

Vector3 BoxCollider::WorldHalfExtents() const {
    // A mirrored scale would give negative extents and swap the lower and upper faces that the ray
    // and sphere tests compare against.
    return Abs(Vector3::Scale(boxSize * 0.5f, transform()->lossyScale()));
}

Bounds BoxCollider::bounds() const {
    const Quaternion r = transform()->rotation();
    const Vector3 he = WorldHalfExtents();
    const Vector3 ax = Abs(r * Vector3(he.x, 0, 0));
    const Vector3 ay = Abs(r * Vector3(0, he.y, 0));
    const Vector3 az = Abs(r * Vector3(0, 0, he.z));
    // The absolute rotated half axes add up to the world half size: half extents of 1 turned 45
    // degrees about z reach 0.71 + 0.71 = 1.41 along x, a full size of 2.83.
    return Bounds(WorldCenter(), (ax + ay + az) * 2.0f);
}

bool BoxCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Quaternion r = transform()->rotation();
    const Quaternion inv = Quaternion::Inverse(r);
    const Vector3 he = WorldHalfExtents();
    const Vector3 o = inv * (ray.origin - WorldCenter());
    const Vector3 d = inv * ray.direction;
    float tMin = -Mathf::Infinity;
    float tMax = Mathf::Infinity;
    int hitAxis = -1;
    float hitSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these two faces hits only if it starts between them, and dividing by
        // d[i] would give infinities or NaN.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -he[i] || o[i] > he[i]) return false;
            continue;
        }
        float t1 = (-he[i] - o[i]) / d[i];
        float t2 = (he[i] - o[i]) / d[i];
        float sign = -1.0f; // entering through the negative face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        // The latest entry among the axes is the hit and picks the face: o.x = -3, d.x = 1, he.x =
        // 1 enters at 2 and leaves at 4.
        if (t1 > tMin) {
            tMin = t1;
            hitAxis = i;
            hitSign = sign;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    // From inside (or with the box behind) nothing is hit, as for every solid.
    if (hitAxis < 0 || tMin < 0.0f || tMin > maxDistance) return false;
    Vector3 localNormal;
    localNormal[hitAxis] = hitSign;
    hit.distance = tMin;
    hit.point = ray.GetPoint(tMin);
    hit.normal = r * localNormal;
    hit.triangleIndex = -1;
    return true;
}

bool BoxCollider::OverlapsSphere(const Vector3& center, float radius) const {
    const Quaternion inv = Quaternion::Inverse(transform()->rotation());
    const Vector3 he = WorldHalfExtents();
    const Vector3 local = inv * (center - WorldCenter());
    const Vector3 clamped(std::clamp(local.x, -he.x, he.x), std::clamp(local.y, -he.y, he.y),
                          std::clamp(local.z, -he.z, he.z));
    return (local - clamped).sqrMagnitude() <= radius * radius;
}

void BoxCollider::BuildShape(detail::ColliderState& state, const Vector3& scale, bool forceConvex) const {
    (void)forceConvex;
    const Vector3 he = Abs(Vector3::Scale(boxSize * 0.5f, scale));
    // A flat or zero-sized box still gets a little thickness on each axis.
    const btVector3 halfExtents(std::max(he.x, 1e-4f), std::max(he.y, 1e-4f), std::max(he.z, 1e-4f));
    auto box = std::make_unique<btBoxShape>(halfExtents);
    // Bullet keeps its margin inside the box; small boxes need a small one.
    box->setMargin(std::min<btScalar>(
        0.04f, halfExtents.minAxis() == 0 ? 0.01f : halfExtents[halfExtents.minAxis()] * 0.2f));
    state.shape = std::move(box);
}

} // namespace engine
