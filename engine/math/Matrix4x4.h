#pragma once
// 4x4 matrix acting on column vectors, stored column-major (element (row, col) at col * 4 + row),
// laid out like glm::mat4 so it can be handed to GL uniforms as is. Projection helpers produce
// OpenGL clip space: camera space looks down -Z and depth maps to [-1, 1].

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <glm/mat4x4.hpp>

namespace engine {

struct Matrix4x4 {
    /// Column-major elements; all zero for a default-constructed matrix.
    float values[16] = {};

    constexpr Matrix4x4() = default;
    /// From four columns.
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                        const Vector4& column3)
        : values{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y, column1.z, column1.w,
                 column2.x, column2.y, column2.z, column2.w, column3.x, column3.y, column3.z, column3.w} {}
    explicit Matrix4x4(const glm::mat4& m);

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        return {{1.0f, 0.0f, 0.0f, 0.0f},
                {0.0f, 1.0f, 0.0f, 0.0f},
                {0.0f, 0.0f, 1.0f, 0.0f},
                {0.0f, 0.0f, 0.0f, 1.0f}};
    }

    glm::mat4 ToGlm() const;

    /// Element at (row, col), both 0..3; out-of-range indices throw std::out_of_range.
    float& m(int row, int col);
    float m(int row, int col) const;
    /// Element by column-major index 0..15; out-of-range throws std::out_of_range.
    float& operator[](int index);
    float operator[](int index) const;

    /// Column 0..3 (columns 0-2 are the basis axes, 3 the translation for affine matrices).
    Vector4 GetColumn(int index) const;
    void SetColumn(int index, const Vector4& column);
    Vector4 GetRow(int index) const;
    void SetRow(int index, const Vector4& row);
    /// Translation part (column 3).
    Vector3 GetPosition() const { return GetColumn(3).ToVector3(); }

    /// Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& position);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    /// GL-style perspective projection. `fov` is the vertical field of view in degrees; a point at
    /// camera-space z = -zNear maps to depth -1 and z = -zFar to +1 after the divide.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    /// GL-style orthographic projection; z = -zNear maps to depth -1, z = -zFar to +1.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// Object-to-world placement at `from` with +Z facing `to` and +Y as close to `up` as possible
    /// (not a view matrix: invert it for that).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    /// Inverse; the zero matrix when this one is singular (so callers see no NaNs).
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    /// Rotation of the upper 3x3 part (scale removed); meaningful for TRS-like matrices.
    Quaternion rotation() const;
    /// Lengths of the basis columns (signs of negative scale are not recovered).
    Vector3 lossyScale() const;
    /// True when this is (exactly) the identity.
    bool isIdentity() const;

    /// Full projective transform of a point, including the divide by w (w = 0 leaves it undivided).
    Vector3 MultiplyPoint(const Vector3& point) const;
    /// Affine transform of a point (ignores the bottom row); faster than MultiplyPoint.
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    /// Transforms a direction: rotation and scale, no translation.
    Vector3 MultiplyVector(const Vector3& vector) const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, const Vector4& v);
/// Exact element-wise comparison.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

} // namespace engine
