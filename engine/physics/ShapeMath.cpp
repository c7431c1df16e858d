/*
 * Solves ray and closest-point queries with plain vector algebra and no stored state. The capsule
 * test is built from the others: the segment helper rejects origins inside it, and the sphere test
 * handles its round ends. Ray directions must be unit length, because the sphere and capsule
 * quadratics leave out the direction's squared length. Results come back through reference
 * parameters, which callers should read only when the function returns true.
 */
#include "engine/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool ShapeMath::RaySphere(const Vector3& origin, const Vector3& direction, const Vector3& center,
                          float radius, float& distance) {
    const Vector3 oc = origin - center;
    // Points on the ray satisfy t*t + 2*b*t + c = 0. From (0, 0, -5) along +z at a unit sphere on
    // the origin, c = 24, b = -5 and h = 1, so the entry is at 5 - 1 = 4.
    const float c = Vector3::Dot(oc, oc) - radius * radius;
    if (c <= 0.0f) return false; // inside
    const float b = Vector3::Dot(oc, direction);
    if (b > 0.0f) return false; // pointing away
    const float h = b * b - c;
    if (h < 0.0f) return false;
    distance = -b - std::sqrt(h);
    return distance >= 0.0f;
}

Vector3 ShapeMath::ClosestPointOnSegment(const Vector3& point, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float lengthSq = Vector3::Dot(ab, ab);
    // A segment of zero length would divide by zero below; its one point is the answer.
    if (lengthSq <= 0.0f) return a;
    const float t = std::clamp(Vector3::Dot(point - a, ab) / lengthSq, 0.0f, 1.0f);
    return a + ab * t;
}

bool ShapeMath::RayCapsule(const Vector3& origin, const Vector3& direction, const Vector3& a,
                           const Vector3& b, float radius, float& distance) {
    // This must come first: an origin inside the cylinder part may lie outside both end spheres,
    // which would then report a hit from within.
    if ((origin - ClosestPointOnSegment(origin, a, b)).sqrMagnitude() <= radius * radius) return false;
    bool found = false;
    float best = 0.0f;
    auto consider = [&](float t) {
        if (t >= 0.0f && (!found || t < best)) {
            best = t;
            found = true;
        }
    };
    // The side of the cylinder between the two end centres.
    const Vector3 ba = b - a;
    const Vector3 oa = origin - a;
    const float baba = Vector3::Dot(ba, ba);
    if (baba > 0.0f) {
        const float bard = Vector3::Dot(ba, direction);
        const float baoa = Vector3::Dot(ba, oa);
        // The quadratic is scaled by `baba` to avoid normalising the axis. For a = (0, 0, 0), b =
        // (0, 2, 0), radius 1 and a ray from (-5, 1, 0) along +x: qa = 4, qb = -20, qc = 96, h =
        // 16, so t = (20 - 4) / 4 = 4.
        const float qa = baba - bard * bard;
        const float qb = baba * Vector3::Dot(oa, direction) - baoa * bard;
        const float qc = baba * Vector3::Dot(oa, oa) - baoa * baoa - radius * radius * baba;
        const float h = qb * qb - qa * qc;
        // A ray parallel to the axis makes `qa` vanish; it can then enter only through an end
        // sphere.
        if (qa > 1e-8f && h >= 0.0f) {
            const float t = (-qb - std::sqrt(h)) / qa;
            const float y = baoa + t * bard;
            // `y` is the position along the axis times `baba`, so hits on the infinite cylinder
            // beyond either end are dropped here.
            if (y > 0.0f && y < baba) consider(t);
        }
    }
    float t = 0.0f;
    // A sphere's entry may lie inside the cylinder, but then the side was crossed earlier and the
    // smaller distance wins.
    if (RaySphere(origin, direction, a, radius, t)) consider(t);
    if (RaySphere(origin, direction, b, radius, t)) consider(t);
    if (found) distance = best;
    return found;
}

bool ShapeMath::RayTriangle(const Vector3& origin, const Vector3& direction, const Vector3& a,
                            const Vector3& b, const Vector3& c, float& distance, float& u, float& v) {
    const Vector3 e1 = b - a;
    const Vector3 e2 = c - a;
    // Front faces are clockwise in this left-handed world: Cross(e1, e2) points out of the front.
    if (Vector3::Dot(direction, Vector3::Cross(e1, e2)) >= 0.0f) return false;
    const Vector3 p = Vector3::Cross(direction, e2);
    // Positive once back faces are rejected; a value near zero means a grazing ray or a degenerate
    // triangle, and dividing by it would be unstable.
    const float det = Vector3::Dot(e1, p);
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    const Vector3 s = origin - a;
    u = Vector3::Dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    const Vector3 q = Vector3::Cross(s, e1);
    v = Vector3::Dot(direction, q) * inv;
    // The weight of `a` is 1 - u - v, so a sum above 1 puts the point beyond the edge from b to c.
    if (v < 0.0f || u + v > 1.0f) return false;
    distance = Vector3::Dot(e2, q) * inv;
    return distance >= 0.0f;
}

Vector3 ShapeMath::ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b,
                                          const Vector3& c) {
    // Region tests over the triangle's vertices, edges and face.
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;
    const Vector3 ap = p - a;
    const float d1 = Vector3::Dot(ab, ap);
    const float d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp);
    const float d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // d1 - d3 is the squared length of ab. With a = (0, 0, 0), b = (4, 0, 0), c = (0, 4, 0) and p
    // = (2, -1, 0), d1 = 8, d3 = -8 and vc = -64, giving 8 / 16 of the way along: (2, 0, 0).
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp);
    const float d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Only the face is left, where va, vb and vc are unnormalised weights of a, b and c; dividing
    // by their sum projects `p` onto the plane.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

} // namespace engine
