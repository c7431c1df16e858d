#pragma once
// 3D vector in the game's world: left-handed, +Y up, +Z forward, +X right. Approximate ==, angles in
// degrees, zero-safe normalize.

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

#include <cmath>
#include <glm/vec3.hpp>
#include <stdexcept>

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    /// Below this length a vector counts as zero for Normalize.
    static constexpr float kEpsilon = 1e-5f;
    /// Squared form of the tolerance used by Angle.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    /// A 2D vector with z = 0 (or the given z).
    explicit constexpr Vector3(const Vector2& v, float z = 0.0f) : x(v.x), y(v.y), z(z) {}
    explicit constexpr Vector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 positiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    static constexpr Vector3 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    glm::vec3 ToGlm() const { return {x, y, z}; }
    /// Drops z.
    constexpr Vector2 ToVector2() const { return {x, y}; }
    explicit constexpr operator Vector2() const { return {x, y}; }
    /// (v.x, v.y, z).
    static constexpr Vector3 FromVector2(const Vector2& v, float z = 0.0f) { return {v.x, v.y, z}; }

    /// Component by index 0..2; other indices throw std::out_of_range.
    float& operator[](int index) {
        switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            throw std::out_of_range("Vector3 index must be 0, 1 or 2");
        }
    }
    float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    /// Unit vector in the same direction, or zero when shorter than kEpsilon.
    Vector3 normalized() const { return Normalize(*this); }
    /// Normalizes in place (to zero when too short).
    void Normalize() { *this = Normalize(*this); }
    void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    static Vector3 Normalize(const Vector3& v) {
        float mag = v.magnitude();
        return mag > kEpsilon ? Vector3(v.x / mag, v.y / mag, v.z / mag) : zero();
    }
    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    /// Cross product; in this left-handed world Cross(up, forward) == right.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
    }
    /// Interpolation with `t` clamped to [0, 1].
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    /// Moves at most `maxDistanceDelta` towards target without overshooting.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        Vector3 to(target.x - current.x, target.y - current.y, target.z - current.z);
        float sqDist = to.sqrMagnitude();
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        float dist = std::sqrt(sqDist);
        float k = maxDistanceDelta / dist;
        return {current.x + to.x * k, current.y + to.y * k, current.z + to.z * k};
    }
    /// The vector shortened to `maxLength` when longer.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float sqr = v.sqrMagnitude();
        if (sqr > maxLength * maxLength) {
            float k = maxLength / std::sqrt(sqr);
            return {v.x * k, v.y * k, v.z * k};
        }
        return v;
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    /// Unsigned angle between the vectors in degrees, [0, 180]; 0 when either is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    /// Angle in degrees about `axis`, positive for a clockwise turn seen looking along the axis.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        float angle = Angle(from, to);
        return angle * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    /// The part of `v` along `onNormal`; zero when the normal is zero.
    static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        float sqrMag = Dot(onNormal, onNormal);
        if (sqrMag < Mathf::Epsilon) return zero();
        float k = Dot(v, onNormal) / sqrMag;
        return {onNormal.x * k, onNormal.y * k, onNormal.z * k};
    }
    /// `v` with its part along the plane normal removed; `v` itself when the normal is zero.
    static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }
    /// Reflection off the surface with the given (unit) normal.
    static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
        float f = -2.0f * Dot(inNormal, inDirection);
        return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y,
                f * inNormal.z + inDirection.z};
    }
    /// Spring towards target (see Mathf::SmoothDamp); the speed limit applies to the whole vector.
    static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime) {
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float k = omega * deltaTime;
        float exp = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
        Vector3 change(current.x - target.x, current.y - target.y, current.z - target.z);
        Vector3 originalTo = target;
        change = ClampMagnitude(change, maxSpeed * smoothTime);
        target = Vector3(current.x - change.x, current.y - change.y, current.z - change.z);
        Vector3 temp((currentVelocity.x + omega * change.x) * deltaTime,
                     (currentVelocity.y + omega * change.y) * deltaTime,
                     (currentVelocity.z + omega * change.z) * deltaTime);
        currentVelocity =
            Vector3((currentVelocity.x - omega * temp.x) * exp, (currentVelocity.y - omega * temp.y) * exp,
                    (currentVelocity.z - omega * temp.z) * exp);
        Vector3 output(target.x + (change.x + temp.x) * exp, target.y + (change.y + temp.y) * exp,
                       target.z + (change.z + temp.z) * exp);
        Vector3 origMinusCurrent(originalTo.x - current.x, originalTo.y - current.y,
                                 originalTo.z - current.z);
        Vector3 outMinusOrig(output.x - originalTo.x, output.y - originalTo.y, output.z - originalTo.z);
        if (Dot(origMinusCurrent, outMinusOrig) > 0.0f) {
            // Overshot: land exactly and stop, as a real spring would settle.
            output = originalTo;
            currentVelocity = zero();
        }
        return output;
    }
    /// As above with no speed limit, stepping by the frame's delta time.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              float smoothTime) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, Mathf::DeltaTime());
    }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator*(const Vector3& v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator*(float s, const Vector3& v) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator/(const Vector3& v, float s) {
    return {v.x / s, v.y / s, v.z / s};
}
/// Approximate: equal when the difference is shorter than about 1e-5.
constexpr bool operator==(const Vector3& a, const Vector3& b) {
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) {
    return !(a == b);
}

} // namespace engine
