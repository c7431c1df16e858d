#pragma once
// 2D vector with the game code's semantics: approximate ==, angles in degrees, zero-safe normalize.

#include "engine/math/Mathf.h"

#include <cmath>
#include <glm/vec2.hpp>
#include <stdexcept>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    /// Below this length a vector counts as zero for Normalize.
    static constexpr float kEpsilon = 1e-5f;
    /// Squared form of the tolerance used by Angle.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    explicit constexpr Vector2(const glm::vec2& v) : x(v.x), y(v.y) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    glm::vec2 ToGlm() const { return {x, y}; }

    /// Component by index 0..1; other indices throw std::out_of_range.
    float& operator[](int index) {
        if (index == 0) return x;
        if (index == 1) return y;
        throw std::out_of_range("Vector2 index must be 0 or 1");
    }
    float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    /// Unit vector in the same direction, or zero when shorter than kEpsilon.
    Vector2 normalized() const { return Normalize(*this); }
    /// Normalizes in place (to zero when too short).
    void Normalize() { *this = Normalize(*this); }
    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    static Vector2 Normalize(const Vector2& v) {
        float mag = v.magnitude();
        return mag > kEpsilon ? Vector2(v.x / mag, v.y / mag) : zero();
    }
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) {
        return Vector2(a.x - b.x, a.y - b.y).magnitude();
    }
    /// Interpolation with `t` clamped to [0, 1].
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// Moves at most `maxDistanceDelta` towards target without overshooting.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        Vector2 to(target.x - current.x, target.y - current.y);
        float sqDist = to.sqrMagnitude();
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        float dist = std::sqrt(sqDist);
        return {current.x + to.x / dist * maxDistanceDelta, current.y + to.y / dist * maxDistanceDelta};
    }
    /// The vector shortened to `maxLength` when longer.
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        float sqr = v.sqrMagnitude();
        if (sqr > maxLength * maxLength) {
            float mag = std::sqrt(sqr);
            return {v.x / mag * maxLength, v.y / mag * maxLength};
        }
        return v;
    }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    /// Unsigned angle between the vectors in degrees, [0, 180]; 0 when either is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    /// Angle in degrees, positive when `to` is counter-clockwise of `from`.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * sign;
    }
    /// The vector turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    /// Reflection off the surface with the given (unit) normal.
    static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
        float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
    }
    /// Spring towards target (see Mathf::SmoothDamp); the speed limit applies to the whole vector.
    static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime) {
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float k = omega * deltaTime;
        float exp = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
        Vector2 change(current.x - target.x, current.y - target.y);
        Vector2 originalTo = target;
        float maxChange = maxSpeed * smoothTime;
        change = ClampMagnitude(change, maxChange);
        target = Vector2(current.x - change.x, current.y - change.y);
        Vector2 temp((currentVelocity.x + omega * change.x) * deltaTime,
                     (currentVelocity.y + omega * change.y) * deltaTime);
        currentVelocity =
            Vector2((currentVelocity.x - omega * temp.x) * exp, (currentVelocity.y - omega * temp.y) * exp);
        Vector2 output(target.x + (change.x + temp.x) * exp, target.y + (change.y + temp.y) * exp);
        Vector2 origMinusCurrent(originalTo.x - current.x, originalTo.y - current.y);
        Vector2 outMinusOrig(output.x - originalTo.x, output.y - originalTo.y);
        if (Dot(origMinusCurrent, outMinusOrig) > 0.0f) {
            // Overshot: land exactly and stop, as a real spring would settle.
            output = originalTo;
            currentVelocity = zero();
        }
        return output;
    }
    /// As above with no speed limit, stepping by the frame's delta time.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, Mathf::DeltaTime());
    }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
}
/// Component-wise product and quotient, as the game code uses them for 2D vectors.
constexpr Vector2 operator*(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
}
constexpr Vector2 operator/(const Vector2& a, const Vector2& b) {
    return {a.x / b.x, a.y / b.y};
}
constexpr Vector2 operator*(const Vector2& v, float s) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, const Vector2& v) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator/(const Vector2& v, float s) {
    return {v.x / s, v.y / s};
}
/// Approximate: equal when the difference is shorter than about 1e-5.
constexpr bool operator==(const Vector2& a, const Vector2& b) {
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}
constexpr bool operator!=(const Vector2& a, const Vector2& b) {
    return !(a == b);
}

} // namespace engine
