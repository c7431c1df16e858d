#pragma once
// Rotation as a unit quaternion (x, y, z imaginary, w real). Angles are degrees; positive angles turn
// clockwise when looking along the axis, as befits the left-handed world (Y up, Z forward).
// Euler angles apply Z first, then X, then Y (about the fixed world axes).

#include "engine/math/Vector3.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    /// Dot products above 1 - kEpsilon count as the same rotation.
    static constexpr float kEpsilon = 0.000001f;

    /// The identity rotation (unlike a zeroed quaternion, which rotates nothing sensibly).
    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    explicit Quaternion(const glm::quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    glm::quat ToGlm() const { return glm::quat(w, x, y, z); }

    /// Rotation by z degrees about Z, then x about X, then y about Y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    /// Euler angles in degrees, each in [0, 360), such that Euler(eulerAngles()) gives this rotation.
    /// At a pitch of +-90 degrees the roll (z) is reported as 0 and folded into the yaw.
    Vector3 eulerAngles() const;
    /// Replaces this rotation by Euler(angles).
    void SetEulerAngles(const Vector3& angles) { *this = Euler(angles); }

    /// Rotation of `angle` degrees about `axis` (need not be unit); identity for a zero axis.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    /// The angle in degrees [0, 360] and unit axis of this rotation (axis right for no rotation).
    void ToAngleAxis(float& angle, Vector3& axis) const;
    /// Rotation whose forward (+Z) is `forward` and whose up is as close to `upwards` as possible.
    /// A zero forward gives identity; an up parallel to forward turns forward the shortest way.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
    /// Shortest rotation taking direction `from` to direction `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    /// The opposite rotation (conjugate over squared norm).
    static Quaternion Inverse(const Quaternion& rotation);
    /// Spherical interpolation the short way, `t` clamped to [0, 1]; result normalized.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Normalized linear interpolation the short way, `t` clamped to [0, 1]; cheaper than Slerp.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Turns `from` towards `to` by at most `maxDegreesDelta` (negative turns away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    /// Angle in degrees [0, 180] between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Unit-length copy; identity for a (nearly) zero quaternion.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    constexpr bool IsEqualUsingDot(float dot) const { return dot > 1.0f - kEpsilon; }
};

/// Composition: (a * b) rotates by b first, then by a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
/// Rotates a direction or point about the origin.
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part.
    Vector3 u(q.x, q.y, q.z);
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}
/// Nearly the same quaternion (dot above 1 - kEpsilon); note q and -q compare unequal though they
/// rotate alike, so compare rotations with Angle when the sign may differ.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return a.IsEqualUsingDot(Quaternion::Dot(a, b));
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}

} // namespace engine
