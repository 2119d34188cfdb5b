/*
 * Builds 4x4 transform and projection matrices and takes them apart again. TRS() starts from
 * Rotate(), scales its columns and adds the position, and LookAt() passes a look rotation on to
 * TRS(). In the other direction, rotation() and lossyScale() read the basis columns back.
 * determinant() and inverse() share ComputeMinors(), so both work from the same double-precision
 * value.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The 2x2 minors shared by the determinant and the adjugate (Laplace expansion along the first
// two rows and the last two rows), in double so that the inverse of a well-conditioned float
// matrix is accurate to float precision.
struct Minors {
    // Column pairs run in the order 01, 02, 03, 12, 13, 23 for s0 to s5, and likewise for c0 to
    // c5.
    double s0, s1, s2, s3, s4, s5;  // from rows 0 and 1
    double c0, c1, c2, c3, c4, c5;  // from rows 2 and 3
    double determinant;
};

Minors ComputeMinors(const Matrix4x4& matrix) {
    // Widening before the multiplication keeps the products and their differences in double;
    // converting the finished result would be too late.
    auto a = [&matrix](int row, int column) { return static_cast<double>(matrix(row, column)); };
    Minors n{};
    n.s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    n.s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    n.s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    n.s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    n.s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    n.s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    n.c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    n.c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    n.c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    n.c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    n.c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    n.c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    // Each s minor meets the c minor of the two columns it leaves out, with alternating cofactor
    // signs. For Scale(2, 3, 4), s0 = 6 and c5 = 4 are the only pair that counts, giving 24.
    n.determinant = n.s0 * n.c5 - n.s1 * n.c4 + n.s2 * n.c3 + n.s3 * n.c2 - n.s4 * n.c1 + n.s5 * n.c0;
    return n;
}

}  // namespace

Matrix4x4 Matrix4x4::Translate(const Vector3& translation) {
    Matrix4x4 result = identity();
    result.SetColumn(3, Vector4(translation, 1.0f));
    return result;
}

// A 90 degree turn about up has y = w = 0.7071, so yy = wy = 0.5: column 0 becomes (0, 0, -1) and
// column 2 becomes (1, 0, 0), which is forward turned into right.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 result;
    result.SetColumn(0, {1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy), 0.0f});
    result.SetColumn(1, {2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx), 0.0f});
    result.SetColumn(2, {2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy), 0.0f});
    result.SetColumn(3, {0.0f, 0.0f, 0.0f, 1.0f});
    return result;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    // Starts from all zeros, so only the diagonal needs writing. A zero scale component makes the
    // matrix singular, and inverse() then returns zero.
    Matrix4x4 result;
    result.m[0] = scale.x;
    result.m[5] = scale.y;
    result.m[10] = scale.z;
    result.m[15] = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Scaling the columns of the rotation equals Rotate * Scale without a matrix product. Scaling
    // the rows instead would apply the scale after the rotation.
    Matrix4x4 result = Rotate(rotation);
    result.SetColumn(0, result.GetColumn(0) * scale.x);
    result.SetColumn(1, result.GetColumn(1) * scale.y);
    result.SetColumn(2, result.GetColumn(2) * scale.z);
    result.SetColumn(3, Vector4(position, 1.0f));
    return result;
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar) {
    // Half the vertical angle sets the focal factor: at 90 degrees it is 1, so a point with y = z
    // lands on the top edge of clip space.
    const float focal = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float depth = zFar - zNear;
    Matrix4x4 result;
    result(0, 0) = focal / aspect;
    result(1, 1) = focal;
    // z_clip = A z + B with w_clip = z: A near + B = -near and A far + B = far.
    result(2, 2) = (zFar + zNear) / depth;
    // With near 1 and far 3, A = 2 and B = -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
    result(2, 3) = -2.0f * zFar * zNear / depth;
    // Copies view z into w for the later divide. Element (3, 3) must stay 0 for this, which is why
    // the matrix starts from zero and not from identity.
    result(3, 2) = 1.0f;
    return result;
}

// Each axis is scaled to a length of 2 and then shifted to centre on 0. For left 0 and right 800
// the scale is 0.0025 and the offset -1, so x = 800 maps to 1. The identity's bottom row keeps w
// at 1. The two bounds of each axis must differ.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 result = identity();
    result(0, 0) = 2.0f / (right - left);
    result(1, 1) = 2.0f / (top - bottom);
    result(2, 2) = 2.0f / (zFar - zNear);
    result(0, 3) = -(right + left) / (right - left);
    result(1, 3) = -(top + bottom) / (top - bottom);
    result(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return result;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // When from and to coincide, LookRotation() gives identity and only the translation remains.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

// Narrowing to float can turn a tiny determinant into 0 although inverse() still succeeds, since
// that tests the double: a uniform scale of 1e-16 has determinant 1e-48.
float Matrix4x4::determinant() const { return static_cast<float>(ComputeMinors(*this).determinant); }

Matrix4x4 Matrix4x4::inverse() const {
    const Minors n = ComputeMinors(*this);
    // Only an exact zero counts as singular, so a nearly singular matrix still yields an inverse
    // with very large entries. The second test also sends NaN and infinite determinants to the
    // zero matrix.
    if (n.determinant == 0.0 || !std::isfinite(n.determinant)) {
        return zero();
    }
    auto a = [this](int row, int column) { return static_cast<double>((*this)(row, column)); };
    // Columns 0 and 1 of the inverse use the c minors, columns 2 and 3 the s minors. For Scale(2,
    // 3, 4) the first entry is 3 * 4 / 24 = 0.5.
    const double k = 1.0 / n.determinant;
    // Adjugate (transposed cofactors) divided by the determinant.
    const double inv[4][4] = {
        {(a(1, 1) * n.c5 - a(1, 2) * n.c4 + a(1, 3) * n.c3) * k,
         (-a(0, 1) * n.c5 + a(0, 2) * n.c4 - a(0, 3) * n.c3) * k,
         (a(3, 1) * n.s5 - a(3, 2) * n.s4 + a(3, 3) * n.s3) * k,
         (-a(2, 1) * n.s5 + a(2, 2) * n.s4 - a(2, 3) * n.s3) * k},
        {(-a(1, 0) * n.c5 + a(1, 2) * n.c2 - a(1, 3) * n.c1) * k,
         (a(0, 0) * n.c5 - a(0, 2) * n.c2 + a(0, 3) * n.c1) * k,
         (-a(3, 0) * n.s5 + a(3, 2) * n.s2 - a(3, 3) * n.s1) * k,
         (a(2, 0) * n.s5 - a(2, 2) * n.s2 + a(2, 3) * n.s1) * k},
        {(a(1, 0) * n.c4 - a(1, 1) * n.c2 + a(1, 3) * n.c0) * k,
         (-a(0, 0) * n.c4 + a(0, 1) * n.c2 - a(0, 3) * n.c0) * k,
         (a(3, 0) * n.s4 - a(3, 1) * n.s2 + a(3, 3) * n.s0) * k,
         (-a(2, 0) * n.s4 + a(2, 1) * n.s2 - a(2, 3) * n.s0) * k},
        {(-a(1, 0) * n.c3 + a(1, 1) * n.c1 - a(1, 2) * n.c0) * k,
         (a(0, 0) * n.c3 - a(0, 1) * n.c1 + a(0, 2) * n.c0) * k,
         (-a(3, 0) * n.s3 + a(3, 1) * n.s1 - a(3, 2) * n.s0) * k,
         (a(2, 0) * n.s3 - a(2, 1) * n.s1 + a(2, 2) * n.s0) * k},
    };
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result(row, column) = static_cast<float>(inv[row][column]);
        }
    }
    return result;
}

Quaternion Matrix4x4::rotation() const {
    // Column 2 is forward and column 1 is up. LookRotation() normalizes both, which removes
    // positive scale, and rebuilds right from their cross product, so column 0 is not read.
    return Quaternion::LookRotation(static_cast<Vector3>(GetColumn(2)), static_cast<Vector3>(GetColumn(1)));
}

Vector3 Matrix4x4::lossyScale() const {
    // A length has no sign, so a scale of (-2, 3, 4) reads back as (2, 3, 4).
    return {static_cast<Vector3>(GetColumn(0)).magnitude(), static_cast<Vector3>(GetColumn(1)).magnitude(),
            static_cast<Vector3>(GetColumn(2)).magnitude()};
}

}  // namespace engine
