#pragma once
// Small geometry helpers shared by the collider shape tests (ray and sphere queries).

#include "engine/math/Vector3.h"

namespace engine {

class ShapeMath {
public:
    /// Entry distance of a ray (unit direction) into a sphere; false when missed or when the origin is
    /// inside (a query from inside a solid does not hit it).
    static bool RaySphere(const Vector3& origin, const Vector3& direction, const Vector3& center,
                          float radius, float& distance);
    /// Entry distance into a capsule given by its segment and radius; false when missed or from inside.
    static bool RayCapsule(const Vector3& origin, const Vector3& direction, const Vector3& a,
                           const Vector3& b, float radius, float& distance);
    /// Ray against one triangle, front side only (clockwise seen from the front). On a hit gives the
    /// distance and the weights u, v of vertices b and c.
    static bool RayTriangle(const Vector3& origin, const Vector3& direction, const Vector3& a,
                            const Vector3& b, const Vector3& c, float& distance, float& u, float& v);
    static Vector3 ClosestPointOnSegment(const Vector3& point, const Vector3& a, const Vector3& b);
    static Vector3 ClosestPointOnTriangle(const Vector3& point, const Vector3& a, const Vector3& b,
                                          const Vector3& c);
};

} // namespace engine
