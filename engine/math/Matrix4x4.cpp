/*
 * Builds, reads and applies 4x4 transforms straight on the column-major float array, handing
 * determinant, inverse and transpose to GLM through a copy. Placement builders write basis columns
 * and a translation column, while the projection builders fill single elements by row and column.
 * Products chain right to left, so in a * b the transform b reaches the vector first. Indexed
 * access is range-checked; the arithmetic indexes the array directly.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

void CheckIndex(int index, int count, const char* what) {
    if (index < 0 || index >= count)
        throw std::out_of_range(std::string("Matrix4x4 ") + what + " out of range");
}

} // namespace

// The raw copy relies on glm::mat4 holding 16 contiguous floats in the same column order, so no
// transposition is needed.
Matrix4x4::Matrix4x4(const glm::mat4& m) {
    std::memcpy(values, glm::value_ptr(m), sizeof(values));
}

glm::mat4 Matrix4x4::ToGlm() const {
    return glm::make_mat4(values);
}

float& Matrix4x4::m(int row, int col) {
    CheckIndex(row, 4, "row");
    CheckIndex(col, 4, "column");
    return values[col * 4 + row];
}

float Matrix4x4::m(int row, int col) const {
    // Casting away const lets both overloads share one checked lookup; the element is only read
    // here.
    return const_cast<Matrix4x4&>(*this).m(row, col);
}

float& Matrix4x4::operator[](int index) {
    CheckIndex(index, 16, "index");
    return values[index];
}

float Matrix4x4::operator[](int index) const {
    return const_cast<Matrix4x4&>(*this)[index];
}

Vector4 Matrix4x4::GetColumn(int index) const {
    CheckIndex(index, 4, "column");
    const float* c = values + index * 4;
    return {c[0], c[1], c[2], c[3]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    CheckIndex(index, 4, "column");
    float* c = values + index * 4;
    c[0] = column.x;
    c[1] = column.y;
    c[2] = column.z;
    c[3] = column.w;
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckIndex(index, 4, "row");
    // Elements of one row lie 4 apart: row 1 is values 1, 5, 9 and 13.
    return {values[index], values[4 + index], values[8 + index], values[12 + index]};
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    CheckIndex(index, 4, "row");
    values[index] = row.x;
    values[4 + index] = row.y;
    values[8 + index] = row.z;
    values[12 + index] = row.w;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 r = Rotate(rotation);
    // Multiplying whole columns of the rotation equals rotation * scale, so scaling happens along
    // the object's own axes. Scaling rows instead would scale after rotating.
    for (int row = 0; row < 3; ++row) {
        r.values[0 + row] *= scale.x;
        r.values[4 + row] *= scale.y;
        r.values[8 + row] *= scale.z;
    }
    // Written after the scaling and into column 3, so neither scale nor rotation affects the
    // position.
    r.values[12] = position.x;
    r.values[13] = position.y;
    r.values[14] = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& position) {
    Matrix4x4 r = identity();
    r.values[12] = position.x;
    r.values[13] = position.y;
    r.values[14] = position.z;
    return r;
}

// Expects a unit quaternion, since nothing is normalized here; another length would add scale or
// skew. For 90 degrees about Y, y = w = 0.7071, so yy and wy are 1: column 0 becomes (0, 0, -1)
// and column 2 becomes (1, 0, 0), turning +Z to +X.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {{1.0f - (yy + zz), xy + wz, xz - wy, 0.0f},
            {xy - wz, 1.0f - (xx + zz), yz + wx, 0.0f},
            {xz + wy, yz - wx, 1.0f - (xx + yy), 0.0f},
            {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    return {{scale.x, 0.0f, 0.0f, 0.0f},
            {0.0f, scale.y, 0.0f, 0.0f},
            {0.0f, 0.0f, scale.z, 0.0f},
            {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    float depth = zNear - zFar;
    // Starts from all zeros, not identity, because element (3, 3) must stay 0 for w to become
    // exactly -z.
    Matrix4x4 r;
    r.m(0, 0) = f / aspect;
    r.m(1, 1) = f;
    // With zNear = 1 and zFar = 3 these two elements are -2 and -3. A point at z = -1 gets 2 - 3 =
    // -1 over w = 1, depth -1; z = -3 gets 6 - 3 = 3 over w = 3, depth 1. Equal planes would
    // divide by zero.
    r.m(2, 2) = (zFar + zNear) / depth;
    r.m(2, 3) = 2.0f * zFar * zNear / depth;
    r.m(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // The identity's bottom row keeps w at 1, so the depth needs no perspective divide. Each pair
    // of opposite bounds must differ, as their difference is a divisor.
    Matrix4x4 r = identity();
    r.m(0, 0) = 2.0f / (right - left);
    r.m(1, 1) = 2.0f / (top - bottom);
    r.m(2, 2) = -2.0f / (zFar - zNear);
    r.m(0, 3) = -(right + left) / (right - left);
    r.m(1, 3) = -(top + bottom) / (top - bottom);
    r.m(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // When both points coincide the direction is zero, LookRotation yields identity, and the
    // result is a plain translation.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::inverse() const {
    glm::mat4 g = ToGlm();
    float det = glm::determinant(g);
    // Only an exactly zero or non-finite determinant is caught; a tiny one still goes to GLM and
    // can give very large elements.
    if (det == 0.0f || !std::isfinite(det)) return zero();
    return Matrix4x4(glm::inverse(g));
}

Matrix4x4 Matrix4x4::transpose() const {
    return Matrix4x4(glm::transpose(ToGlm()));
}

float Matrix4x4::determinant() const {
    return glm::determinant(ToGlm());
}

Quaternion Matrix4x4::rotation() const {
    // Column 0 is never read, so a mirrored X axis leaves no trace in the result. LookRotation
    // normalizes its axes, which drops the scale.
    Vector3 forward = GetColumn(2).ToVector3();
    Vector3 up = GetColumn(1).ToVector3();
    return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::lossyScale() const {
    return {GetColumn(0).ToVector3().magnitude(), GetColumn(1).ToVector3().magnitude(),
            GetColumn(2).ToVector3().magnitude()};
}

bool Matrix4x4::isIdentity() const {
    return *this == identity();
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    // For an affine matrix w comes out as 1 and the divide changes nothing; with Perspective it is
    // -z, which produces the foreshortening.
    Vector4 r = *this * Vector4(p, 1.0f);
    if (r.w == 0.0f) return r.ToVector3();
    float inv = 1.0f / r.w;
    return {r.x * inv, r.y * inv, r.z * inv};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    const float* v = values;
    return {v[0] * p.x + v[4] * p.y + v[8] * p.z + v[12], v[1] * p.x + v[5] * p.y + v[9] * p.z + v[13],
            v[2] * p.x + v[6] * p.y + v[10] * p.z + v[14]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& d) const {
    const float* v = values;
    return {v[0] * d.x + v[4] * d.y + v[8] * d.z, v[1] * d.x + v[5] * d.y + v[9] * d.z,
            v[2] * d.x + v[6] * d.y + v[10] * d.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Summing into a separate matrix keeps both operands intact, so a = a * b works. Each result
    // column is a applied to the matching column of b.
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.values[k * 4 + row] * b.values[col * 4 + k];
            r.values[col * 4 + row] = sum;
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    const float* e = m.values;
    return {e[0] * v.x + e[4] * v.y + e[8] * v.z + e[12] * v.w,
            e[1] * v.x + e[5] * v.y + e[9] * v.z + e[13] * v.w,
            e[2] * v.x + e[6] * v.y + e[10] * v.z + e[14] * v.w,
            e[3] * v.x + e[7] * v.y + e[11] * v.z + e[15] * v.w};
}

// A NaN element makes a matrix unequal even to itself, while 0 and -0 match. Rounding counts as a
// difference, which also makes isIdentity strict.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a.values[i] != b.values[i]) return false;
    return true;
}

} // namespace engine
