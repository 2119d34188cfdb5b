#pragma once

#include <cassert>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 matrix acting on column vectors (M * v), so in A * B the transform B applies first.
//
// Camera conventions: view space is left-handed like the world (+X right, +Y up, looking along
// +Z). Perspective() and Ortho() map it to OpenGL-style clip space where x, y and z all end up
// in [-1, 1] after the divide, with the near plane at z = -1 and the far plane at z = +1.
struct Matrix4x4 {
    // Column-major, m[column * 4 + row]: each basis vector and the translation are contiguous,
    // and the array can be uploaded to the GPU as is.
    float m[16]{};

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                        const Vector4& column3) {
        SetColumn(0, column0);
        SetColumn(1, column1);
        SetColumn(2, column2);
        SetColumn(3, column3);
    }

    constexpr float operator()(int row, int column) const {
        assert(row >= 0 && row < 4 && column >= 0 && column < 4);
        return m[column * 4 + row];
    }
    constexpr float& operator()(int row, int column) {
        assert(row >= 0 && row < 4 && column >= 0 && column < 4);
        return m[column * 4 + row];
    }

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 result;
        result.m[0] = result.m[5] = result.m[10] = result.m[15] = 1.0f;
        return result;
    }

    constexpr Vector4 GetColumn(int column) const {
        assert(column >= 0 && column < 4);
        return {m[column * 4], m[column * 4 + 1], m[column * 4 + 2], m[column * 4 + 3]};
    }
    constexpr Vector4 GetRow(int row) const {
        assert(row >= 0 && row < 4);
        return {m[row], m[4 + row], m[8 + row], m[12 + row]};
    }
    constexpr void SetColumn(int column, const Vector4& v) {
        assert(column >= 0 && column < 4);
        m[column * 4] = v.x;
        m[column * 4 + 1] = v.y;
        m[column * 4 + 2] = v.z;
        m[column * 4 + 3] = v.w;
    }
    constexpr void SetRow(int row, const Vector4& v) {
        assert(row >= 0 && row < 4);
        m[row] = v.x;
        m[4 + row] = v.y;
        m[8 + row] = v.z;
        m[12 + row] = v.w;
    }

    // Translation * Rotation * Scale: scales first, then rotates, then moves to position.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& translation);
    // rotation must be unit length.
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    // fieldOfView is the full vertical angle in degrees; aspect is width / height.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // The object-to-world matrix of an object at from whose forward points at to, with up as
    // its up hint (see Quaternion::LookRotation for the degenerate cases). Not a view matrix:
    // invert it for that.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    // A singular matrix (zero determinant) has no inverse and gives the zero matrix.
    Matrix4x4 inverse() const;
    constexpr Matrix4x4 transpose() const {
        Matrix4x4 result;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                result.m[row * 4 + column] = m[column * 4 + row];
            }
        }
        return result;
    }
    float determinant() const;
    // The rotation part of a TRS matrix with positive scale.
    Quaternion rotation() const;
    // Lengths of the basis columns: the scale of a TRS matrix, without the sign of negative scales.
    Vector3 lossyScale() const;

    // Full transform of a point, including the perspective divide.
    constexpr Vector3 MultiplyPoint(const Vector3& p) const {
        const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        return MultiplyPoint3x4(p) / w;
    }
    // Transform of a point by an affine matrix: the bottom row is ignored and w taken as 1.
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Transform of a direction: translation is ignored.
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    // Column by column with the Vector4 tolerance.
    constexpr bool operator==(const Matrix4x4& other) const {
        return GetColumn(0) == other.GetColumn(0) && GetColumn(1) == other.GetColumn(1) &&
               GetColumn(2) == other.GetColumn(2) && GetColumn(3) == other.GetColumn(3);
    }

    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 result;
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) {
                    sum += a.m[k * 4 + row] * b.m[column * 4 + k];
                }
                result.m[column * 4 + row] = sum;
            }
        }
        return result;
    }
    friend constexpr Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
        return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
                a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
                a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
                a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
    }
};

}  // namespace engine
