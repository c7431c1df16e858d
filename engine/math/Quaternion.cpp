/*
 * Creates, converts and interpolates rotations held as quaternions, working with half angles
 * internally and degrees at the interface. Direction-based construction builds orthonormal axes
 * and converts them through a matrix, or falls back to the shortest arc when the up vector gives
 * no usable side axis. Since q and -q are the same rotation, interpolation and angle measurement
 * both account for the sign of the dot product. Degenerate input such as a zero axis or a
 * near-zero quaternion yields identity instead of a division by zero.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// Keeps an angle in [0, 360); float rounding in the wrap can land exactly on 360.
float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}

// Rotation whose columns are the given orthonormal axes.
Quaternion FromAxes(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis) {
    float m00 = xAxis.x, m01 = yAxis.x, m02 = zAxis.x;
    float m10 = xAxis.y, m11 = yAxis.y, m12 = zAxis.y;
    float m20 = xAxis.z, m21 = yAxis.z, m22 = zAxis.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes a square root for one component, with s equal to four times it, and
    // divides by s for the rest. Picking a component known to be large keeps s away from zero. For
    // 180 degrees about X the diagonal is 1, -1, -1 and the trace -1: this formula would give s =
    // 0, while the next branch gives s = 4 and x = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
    Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    // The rightmost factor acts first, and eulerAngles depends on this exact order to undo it.
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // Rotation matrix entries of R = Ry * Rx * Rz; see Euler for the order.
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);

    // cos(pitch) from the untouched row keeps precision near +-90 where asin would not.
    float cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    // m12 is -sin(pitch) and cosPitch is never negative, so pitch lies within -90 to 90 before
    // wrapping; a pitch of -30 is reported as 330.
    float pitch = std::atan2(-m12, cosPitch);
    float yaw, roll;
    // The threshold is reached within about 0.06 degrees of straight up or down, where both
    // arguments of each atan2 shrink towards zero and their ratio becomes noise.
    if (cosPitch > 1e-3f) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Gimbal lock: yaw and roll turn about the same axis, so report it all as yaw.
        yaw = std::atan2(-m20, m00);
        roll = 0.0f;
    }
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
            WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    Vector3 unit = axis.normalized();
    if (unit.sqrMagnitude() == 0.0f) return identity();
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    // Rounding can push w slightly past 1, which would make acos and the square root below return
    // NaN.
    float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    // This is the sine of the half angle, the length of the vector part. Near zero the axis is
    // undefined, so a fixed one is reported.
    float s = std::sqrt(1.0f - w * w);
    if (s < 0.0001f) {
        axis = Vector3::right();
    } else {
        axis = Vector3(q.x / s, q.y / s, q.z / s);
    }
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    Vector3 zAxis = forward.normalized();
    if (zAxis.sqrMagnitude() == 0.0f) return identity();
    // The operand order sets the handedness: up (0, 1, 0) crossed with forward (0, 0, 1) gives
    // right (1, 0, 0). Swapping it would mirror the axes, and FromAxes needs a proper rotation.
    Vector3 xAxis = Vector3::Cross(upwards, zAxis).normalized();
    if (xAxis.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward(), zAxis);
    Vector3 yAxis = Vector3::Cross(zAxis, xAxis);
    return FromAxes(xAxis, yAxis, zAxis);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 f = from.normalized();
    Vector3 t = to.normalized();
    if (f.sqrMagnitude() == 0.0f || t.sqrMagnitude() == 0.0f) return identity();
    float d = Vector3::Dot(f, t);
    if (d >= 1.0f - 1e-6f) return identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: any perpendicular axis does; prefer one in a stable order.
        Vector3 axis = Vector3::Cross(Vector3::right(), f);
        // The first cross product vanishes when f lies along the X axis, so Y is used instead.
        // AngleAxis normalizes whichever is chosen.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), f);
        return AngleAxis(180.0f, axis);
    }
    // The cross product has length sin(angle) and 1 + d is 1 + cos(angle), which are in the ratio
    // of the half angle's sine to its cosine, so normalizing is enough. At 90 degrees both are 1
    // and become 0.7071. Near 180 both approach zero, hence the separate case above.
    Vector3 c = Vector3::Cross(f, t);
    return Normalize(Quaternion(c.x, c.y, c.z, 1.0f + d));
}

Quaternion Quaternion::Inverse(const Quaternion& rotation) {
    float n = Dot(rotation, rotation);
    if (n < Mathf::Epsilon) return identity();
    // Dividing by the squared norm makes the product with the original identity even when the
    // input is not unit length.
    return {-rotation.x / n, -rotation.y / n, -rotation.z / n, rotation.w / n};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float cosTheta = Dot(a, b);
    Quaternion end = b;
    // Negating one end keeps its rotation but picks the shorter arc.
    if (cosTheta < 0.0f) {
        cosTheta = -cosTheta;
        end = {-b.x, -b.y, -b.z, -b.w};
    }
    // For nearly equal rotations sinTheta approaches zero and the weights below become unstable,
    // while a straight blend is practically the same.
    if (cosTheta > 0.9995f) return LerpUnclamped(a, end, t);
    float theta = std::acos(Mathf::Clamp(cosTheta, -1.0f, 1.0f));
    float sinTheta = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return Normalize(Quaternion(a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb,
                                a.w * wa + end.w * wb));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float s = 1.0f - t;
    float u = t * sign;
    return Normalize(Quaternion(a.x * s + b.x * u, a.y * s + b.y * u, a.z * s + b.z * u, a.w * s + b.w * u));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Avoids dividing by zero and lands exactly on the target once Angle treats the two as equal.
    if (angle == 0.0f) return to;
    // With 90 degrees between them, a limit of 30 gives t = 1/3 and -30 gives -1/3. Only the upper
    // end is capped, so the unclamped version is needed for turning away.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q zero degrees apart, and the cap keeps acos in its domain.
    float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return a.IsEqualUsingDot(dot) ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float mag = std::sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon) return identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

} // namespace engine
