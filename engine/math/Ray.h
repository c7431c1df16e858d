#pragma once
// Half-line from an origin along a unit direction.

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    /// Always unit length (or zero when constructed from a zero direction).
    Vector3 direction = Vector3::forward();

    constexpr Ray() = default;
    /// `direction` need not be unit: it is normalized here.
    Ray(const Vector3& origin, const Vector3& direction)
        : origin(origin), direction(direction.normalized()) {}

    /// The point `distance` units along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
