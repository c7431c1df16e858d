#pragma once
// Axis-aligned box given by its centre and extents (half the size). Containment and intersection
// tests include the faces.

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    /// Half the size on each axis.
    Vector3 extents;

    constexpr Bounds() = default;
    /// From the centre and the full size.
    constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    /// Keeps the centre.
    constexpr void SetSize(const Vector3& value) { extents = value * 0.5f; }
    /// Moves the min corner, keeping the max corner.
    constexpr void SetMin(const Vector3& value) { SetMinMax(value, max()); }
    /// Moves the max corner, keeping the min corner.
    constexpr void SetMax(const Vector3& value) { SetMinMax(min(), value); }
    constexpr void SetMinMax(const Vector3& minCorner, const Vector3& maxCorner) {
        extents = (maxCorner - minCorner) * 0.5f;
        center = minCorner + extents;
    }

    /// True when the point lies inside or on the box.
    bool Contains(const Vector3& point) const;
    /// Grows the box to include the point.
    void Encapsulate(const Vector3& point);
    /// Grows the box to include the other box.
    void Encapsulate(const Bounds& other);
    /// Grows the full size by `amount` on every axis (the extents by half of it).
    void Expand(float amount);
    void Expand(const Vector3& amount);
    /// True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    /// True when the ray hits the box; `distance` is then how far along the ray it enters the box
    /// (0 when the ray starts inside). On a miss `distance` is 0.
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const {
        float ignored = 0.0f;
        return IntersectRay(ray, ignored);
    }
    /// The point of the box nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    /// Squared distance from the point to the box (0 inside).
    float SqrDistance(const Vector3& point) const;
};

constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}
constexpr bool operator!=(const Bounds& a, const Bounds& b) {
    return !(a == b);
}

} // namespace engine
