/*
 * Four-component float vector with the same conventions as Vector2 and Vector3, with w treated as
 * an ordinary fourth component in lengths, dots, interpolation and comparison. The static
 * functions take their inputs by const reference and return new values; Set, the member Normalize,
 * the compound operators and the non-const index are what change a vector in place. normalized and
 * the member Normalize both go through the static Normalize, and Lerp goes through LerpUnclamped,
 * so a change there reaches both forms.
 */
#pragma once
// 4D vector (homogeneous points, shader parameters). Approximate ==, zero-safe normalize.

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cmath>
#include <glm/vec4.hpp>
#include <stdexcept>

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    /// Below this length a vector counts as zero for Normalize.
    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    /// A 3D vector with w = 0 (or the given w; use 1 for a point).
    explicit constexpr Vector4(const Vector3& v, float w = 0.0f) : x(v.x), y(v.y), z(v.z), w(w) {}
    // With the defaults, z and w are both zero, giving a direction and not a point.
    explicit constexpr Vector4(const Vector2& v, float z = 0.0f, float w = 0.0f)
        : x(v.x), y(v.y), z(z), w(w) {}
    explicit constexpr Vector4(const glm::vec4& v) : x(v.x), y(v.y), z(v.z), w(v.w) {}

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    glm::vec4 ToGlm() const { return {x, y, z, w}; }
    /// Drops w.
    constexpr Vector3 ToVector3() const { return {x, y, z}; }
    // The narrowing conversions are explicit because they lose data. They cut components off
    // without dividing by w, so a projected point must be divided by its w beforehand.
    explicit constexpr operator Vector3() const { return {x, y, z}; }
    explicit constexpr operator Vector2() const { return {x, y}; }

    /// Component by index 0..3; other indices throw std::out_of_range.
    float& operator[](int index) {
        switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Vector4 index must be 0..3");
        }
    }
    // The cast lets the const form share the checked switch above; it only reads through the
    // reference and returns a copy, so the const object is not changed.
    float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // w counts towards the length: the point (3, 4, 0, 1) gives 9 + 16 + 0 + 1 = 26, not 25.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    /// Unit vector in the same direction, or zero when shorter than kEpsilon.
    Vector4 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    // All four components are divided by the 4D length, so (0, 0, 3, 4) has length 5 and becomes
    // (0, 0, 0.6, 0.8). A length of exactly kEpsilon, or NaN, fails the comparison and gives zero.
    static Vector4 Normalize(const Vector4& v) {
        float mag = v.magnitude();
        return mag > kEpsilon ? Vector4(v.x / mag, v.y / mag, v.z / mag, v.w / mag) : zero();
    }
    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) {
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
    }
    /// Interpolation with `t` clamped to [0, 1].
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // t outside [0, 1] extrapolates: from x = 2 to x = 6 with t = 1.5 gives 2 + 4 * 1.5 = 8.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    /// Moves at most `maxDistanceDelta` towards target without overshooting.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        Vector4 to(target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w);
        float sqDist = to.sqrMagnitude();
        // The zero test must come first to keep the division below from dividing by zero. A
        // negative delta skips the arrival test, since its square would look like a valid reach,
        // and moves away from the target instead.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        // Going from x = 0 to x = 10 with a delta of 3 gives k = 0.3 and x = 3; a delta of -3
        // gives x = -3.
        float k = maxDistanceDelta / std::sqrt(sqDist);
        return {current.x + to.x * k, current.y + to.y * k, current.z + to.z * k, current.w + to.w * k};
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
    }
    /// The part of `a` along `b`; zero when b is zero.
    static constexpr Vector4 Project(const Vector4& a, const Vector4& b) {
        // Dividing by the squared length means b need not be a unit vector: a = (3, 4, 0, 0) on b
        // = (2, 0, 0, 0) gives k = 6 / 4 = 1.5 and the result (3, 0, 0, 0).
        float sqr = Dot(b, b);
        if (sqr < Mathf::Epsilon) return zero();
        float k = Dot(a, b) / sqr;
        return {b.x * k, b.y * k, b.z * k, b.w * k};
    }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4& operator+=(const Vector4& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator*(const Vector4& v, float s) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator*(float s, const Vector4& v) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator/(const Vector4& v, float s) {
    return {v.x / s, v.y / s, v.z / s, v.w / s};
}
/// Approximate: equal when the difference is shorter than about 1e-5.
constexpr bool operator==(const Vector4& a, const Vector4& b) {
    // The limit is a squared length, which saves the square root: a difference of 5e-6 in x gives
    // 2.5e-11 and is equal, 2e-5 gives 4e-10 and is not. Such equality is not transitive, so it
    // does not suit keys in hashed or sorted containers.
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) {
    return !(a == b);
}

} // namespace engine
