/*
 * Tests Matrix4x4 as a transform of column vectors, from its memory layout up to inverses,
 * projections and decomposition. Most tests build a matrix, send points or directions through it
 * and compare the outcome with hand-worked values or with the same transform done by a Quaternion.
 * Many of them build their input with TRS, Translate or Scale, so when several fail together, the
 * layout and TRS tests are the ones to look at first. Tolerances are 0 where the arithmetic is
 * exact and grow where trigonometry or division is involved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "MathTestSupport.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

using test::MatrixNear;
using test::SameRotation;
using test::Vec3Near;
using test::Vec4Near;

static_assert(std::is_trivially_copyable_v<Matrix4x4>);
// A default matrix is all zeros, not the identity, and can be built at compile time. Tests below
// that fill only some rows or columns rely on this.
static_assert(Matrix4x4().m[0] == 0.0f && Matrix4x4().m[15] == 0.0f);

TEST(Matrix4x4, StorageIsColumnMajor) {
    const Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(m(0, 3), 1.0f);
    EXPECT_EQ(m(1, 3), 2.0f);
    EXPECT_EQ(m(2, 3), 3.0f);
    // Element (row, column) sits at index row + 4 * column, so (0, 3) is index 12.
    EXPECT_EQ(m.m[12], 1.0f);
    EXPECT_EQ(m.m[13], 2.0f);
    EXPECT_EQ(m.m[14], 3.0f);
    EXPECT_EQ(m.m[3], 0.0f);  // bottom row of column 0, not the translation

    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(Matrix4x4::identity()(row, column), row == column ? 1.0f : 0.0f);
            EXPECT_EQ(Matrix4x4::zero()(row, column), 0.0f);
        }
    }
}

TEST(Matrix4x4, RowAndColumnAccess) {
    Matrix4x4 m;
    m.SetColumn(1, {1, 2, 3, 4});
    EXPECT_EQ(m(2, 1), 3.0f);
    EXPECT_TRUE(Vec4Near(m.GetColumn(1), {1, 2, 3, 4}, 0.0f));
    // Only column 1 has been set, so the last row holds its 4 and zeros elsewhere.
    EXPECT_TRUE(Vec4Near(m.GetRow(3), {0, 4, 0, 0}, 0.0f));
    m.SetRow(0, {5, 6, 7, 8});
    EXPECT_EQ(m(0, 2), 7.0f);
    EXPECT_TRUE(Vec4Near(m.GetRow(0), {5, 6, 7, 8}, 0.0f));
    // Setting row 0 replaced the top element of this column, 1, with 6.
    EXPECT_TRUE(Vec4Near(m.GetColumn(1), {6, 2, 3, 4}, 0.0f));

    // The constructor takes columns, so the translation is the fourth argument; read as rows, it
    // would end up in the bottom row.
    const Matrix4x4 fromColumns({1, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 3, 0}, {4, 5, 6, 1});
    EXPECT_TRUE(MatrixNear(fromColumns, Matrix4x4::TRS({4, 5, 6}, Quaternion::identity(), {1, 2, 3}), 0.0f));
}

TEST(Matrix4x4, TRSScalesThenRotatesThenTranslates) {
    // Yaw 90 sends forward to right and right to back.
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved to (3, 2, 3).
    EXPECT_TRUE(Vec3Near(m.MultiplyPoint3x4(Vector3::forward()), {3, 2, 3}, 1e-5f));
    EXPECT_TRUE(Vec3Near(m.MultiplyPoint3x4(Vector3::right()), {1, 2, 1}, 1e-5f));
    EXPECT_TRUE(Vec3Near(m.MultiplyPoint3x4(Vector3::zero()), {1, 2, 3}, 1e-6f));
    // A direction is scaled and rotated but not moved, so the translation must not appear.
    EXPECT_TRUE(Vec3Near(m.MultiplyVector(Vector3::forward()), {2, 0, 0}, 1e-5f));
    // MultiplyPoint also divides by w, which is 1 for an affine matrix, so both point methods must
    // agree.
    EXPECT_TRUE(Vec3Near(m.MultiplyPoint(Vector3::forward()), {3, 2, 3}, 1e-5f));
}

TEST(Matrix4x4, TRSAgreesWithRotatingByTheQuaternion) {
    const Vector3 position(-4, 0.5f, 7);
    const Quaternion rotation = Quaternion::Euler(30, 40, 50);
    // Uneven factors expose a swapped order of scale and rotation, which a uniform scale would
    // hide. The negative one adds a mirror.
    const Vector3 scale(2, 3, -4);
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 points[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1.5f, -2, 0.25f}, {-3, 4, 5}};
    for (const Vector3& p : points) {
        SCOPED_TRACE(testing::PrintToString(p));
        const Vector3 expected = position + rotation * Vector3::Scale(scale, p);
        EXPECT_TRUE(Vec3Near(m.MultiplyPoint3x4(p), expected, 1e-5f));
        EXPECT_TRUE(Vec3Near(m.MultiplyPoint(p), expected, 1e-5f));
        EXPECT_TRUE(Vec3Near(m.MultiplyVector(p), rotation * Vector3::Scale(scale, p), 1e-5f));
        // A w of 1 picks up the translation column, and a w of 0 in the next check cancels it.
        EXPECT_TRUE(Vec4Near(m * Vector4(p, 1), Vector4(expected, 1), 1e-5f));
        EXPECT_TRUE(Vec4Near(m * Vector4(p, 0), Vector4(rotation * Vector3::Scale(scale, p), 0), 1e-5f));
    }
}

TEST(Matrix4x4, ProductAppliesTheRightOperandFirst) {
    const Matrix4x4 translate = Matrix4x4::Translate({1, 0, 0});
    const Matrix4x4 scale = Matrix4x4::Scale({2, 2, 2});
    // Scaling first gives (2, 2, 2) and then (3, 2, 2). In the other order the translation is
    // doubled as well: (2, 1, 1) becomes (4, 2, 2).
    EXPECT_TRUE(Vec3Near((translate * scale).MultiplyPoint3x4({1, 1, 1}), {3, 2, 2}, 1e-6f));
    EXPECT_TRUE(Vec3Near((scale * translate).MultiplyPoint3x4({1, 1, 1}), {4, 2, 2}, 1e-6f));

    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 50, 60);
    // Matrix and quaternion products have to compose in the same order, or code that mixes the two
    // would turn things differently.
    EXPECT_TRUE(MatrixNear(Matrix4x4::Rotate(a) * Matrix4x4::Rotate(b), Matrix4x4::Rotate(a * b), 1e-5f));
    EXPECT_TRUE(MatrixNear(Matrix4x4::identity() * translate, translate, 0.0f));
}

TEST(Matrix4x4, InverseUndoesTRS) {
    struct Case {
        const char* name;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // The mirrored case has determinant -1 * 0.1 * 5 = -0.5, so a negative determinant must not be
    // mistaken for a singular one.
    const Case cases[] = {
        {"rotation only", Vector3::zero(), Quaternion::Euler(0, 90, 0), Vector3::one()},
        {"general", {1, -2, 3}, Quaternion::Euler(30, 40, 50), {2, 3, 4}},
        {"mirrored and small", {10, 0, -5}, Quaternion::Euler(-80, 10, 170), {-1, 0.1f, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Matrix4x4 m = Matrix4x4::TRS(c.position, c.rotation, c.scale);
        // Both orders are checked, which also catches errors that happen to cancel on one side.
        EXPECT_TRUE(MatrixNear(m.inverse() * m, Matrix4x4::identity(), 1e-4f));
        EXPECT_TRUE(MatrixNear(m * m.inverse(), Matrix4x4::identity(), 1e-4f));
    }

    EXPECT_TRUE(MatrixNear(Matrix4x4::Translate({1, 2, 3}).inverse(), Matrix4x4::Translate({-1, -2, -3}), 1e-6f));
    EXPECT_TRUE(MatrixNear(Matrix4x4::Scale({2, 4, 8}).inverse(), Matrix4x4::Scale({0.5f, 0.25f, 0.125f}), 1e-6f));
    EXPECT_TRUE(MatrixNear(Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)).inverse(),
                           Matrix4x4::Rotate(Quaternion::Euler(0, -90, 0)), 1e-6f));

    // Not affine: the bottom row matters.
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.5f, 100);
    EXPECT_TRUE(MatrixNear(projection.inverse() * projection, Matrix4x4::identity(), 1e-4f));
}

TEST(Matrix4x4, SingularMatricesInvertToZero) {
    Matrix4x4 repeatedRow = Matrix4x4::identity();
    // Two equal rows make the matrix singular although none of its rows is zero.
    repeatedRow.SetRow(2, repeatedRow.GetRow(1));
    const Matrix4x4 singular[] = {Matrix4x4::Scale({0, 1, 1}), repeatedRow, Matrix4x4::zero()};
    for (const Matrix4x4& m : singular) {
        EXPECT_EQ(m.determinant(), 0.0f);
        // There is no inverse to return, so callers get the zero matrix and can recognise the case
        // by it.
        EXPECT_TRUE(MatrixNear(m.inverse(), Matrix4x4::zero(), 0.0f));
    }
}

TEST(Matrix4x4, Determinant) {
    Matrix4x4 swapXY;
    // Column 0 is where the x axis goes, here y, and column 1 sends y to x. Swapping one pair of
    // columns flips the determinant from 1 to -1.
    swapXY.SetColumn(0, {0, 1, 0, 0});
    swapXY.SetColumn(1, {1, 0, 0, 0});
    swapXY.SetColumn(2, {0, 0, 1, 0});
    swapXY.SetColumn(3, {0, 0, 0, 1});
    // Triangular: the determinant is the product of the diagonal, whatever lies above it.
    Matrix4x4 triangular;
    // The diagonal gives 1 * 2 * 3 * 4 = 24.
    triangular.SetRow(0, {1, 7, -3, 9});
    triangular.SetRow(1, {0, 2, 5, -1});
    triangular.SetRow(2, {0, 0, 3, 4});
    triangular.SetRow(3, {0, 0, 0, 4});

    struct Case {
        const char* name;
        Matrix4x4 m;
        float expected;
    };
    // Rotation contributes a factor of 1 and translation nothing, so the uniform scale of 2 leaves
    // 2 * 2 * 2 = 8.
    const Case cases[] = {
        {"identity", Matrix4x4::identity(), 1},
        {"scale", Matrix4x4::Scale({2, 3, 4}), 24},
        {"rotation and uniform scale", Matrix4x4::TRS({5, 6, 7}, Quaternion::Euler(30, 40, 50), {2, 2, 2}), 8},
        {"mirror", Matrix4x4::Scale({-1, 1, 1}), -1},
        {"axis swap", swapXY, -1},
        {"triangular", triangular, 24},
        {"lower triangular", triangular.transpose(), 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.m.determinant(), c.expected, 1e-4f);
    }
}

TEST(Matrix4x4, TransposeSwapsRowsAndColumns) {
    Matrix4x4 m;
    for (int i = 0; i < 16; ++i) {
        // Every element gets a different value, so any misplaced one is noticed.
        m.m[i] = static_cast<float>(i);
    }
    const Matrix4x4 t = m.transpose();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(t(row, column), m(column, row));
        }
    }
    // For a pure rotation the transpose is the inverse.
    const Quaternion q = Quaternion::Euler(20, -70, 110);
    EXPECT_TRUE(MatrixNear(Matrix4x4::Rotate(q).transpose(), Matrix4x4::Rotate(Quaternion::Inverse(q)), 1e-6f));
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToMinusOneAndOne) {
    struct Case {
        const char* name;
        float fov, aspect, zNear, zFar;
        Vector3 point, expected;
    };
    // tan(30) = 1 / sqrt(3), so a 60 degree field of view has focal length sqrt(3).
    const float sqrt3 = std::sqrt(3.0f);
    // With near 1 and far 10, depth z maps to (11 - 20 / z) / 9, which is -1 at z = 1 and 1 at z =
    // 10. An aspect of 2 halves x, so x = 2 at depth 1 lands on the edge at 1.
    const Case cases[] = {
        {"near centre", 90, 1, 1, 10, {0, 0, 1}, {0, 0, -1}},
        {"far centre", 90, 1, 1, 10, {0, 0, 10}, {0, 0, 1}},
        {"near corner", 90, 1, 1, 10, {1, 1, 1}, {1, 1, -1}},
        {"far corner", 90, 1, 1, 10, {-10, 10, 10}, {-1, 1, 1}},
        {"wide aspect", 90, 2, 1, 10, {2, 1, 1}, {1, 1, -1}},
        {"top edge at 60 degrees", 60, 1, 1, 10, {0, 1, sqrt3}, {0, 1, (11.0f - 20.0f / sqrt3) / 9.0f}},
        {"typical near", 60, 1.5f, 0.3f, 1000, {0, 0, 0.3f}, {0, 0, -1}},
        {"typical far", 60, 1.5f, 0.3f, 1000, {0, 0, 1000}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Matrix4x4 p = Matrix4x4::Perspective(c.fov, c.aspect, c.zNear, c.zFar);
        // The division by w in MultiplyPoint is what makes distant points shrink: the far corner
        // at (-10, 10) comes back to (-1, 1).
        EXPECT_TRUE(Vec3Near(p.MultiplyPoint(c.point), c.expected, 1e-4f));
        // Clip w is the view-space depth.
        EXPECT_NEAR((p * Vector4(c.point, 1)).w, c.point.z, 1e-5f);
    }
}

TEST(Matrix4x4, OrthoMapsTheBoxToTheCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 10);
    EXPECT_TRUE(Vec3Near(o.MultiplyPoint({2, 1, 0.5f}), {1, 1, -1}, 1e-6f));
    EXPECT_TRUE(Vec3Near(o.MultiplyPoint({-2, -1, 10}), {-1, -1, 1}, 1e-6f));
    // 5.25 is midway between 0.5 and 10. Unlike in the perspective case, depth maps linearly, so
    // it lands on 0.
    EXPECT_TRUE(Vec3Near(o.MultiplyPoint({0, 0, 5.25f}), {0, 0, 0}, 1e-6f));
    const Matrix4x4 offCentre = Matrix4x4::Ortho(0, 800, 0, 600, -1, 1);
    // The box need not be centred on the origin: y = 150 of 600 gives 2 * 150 / 600 - 1 = -0.5.
    EXPECT_TRUE(Vec3Near(offCentre.MultiplyPoint({400, 150, 0}), {0, -0.5f, 0}, 1e-6f));
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget) {
    struct Case {
        const char* name;
        Vector3 from, to, up;
        Vector3 expectedForward, expectedRight, expectedUp;
    };
    // The expected vectors are the object's own axes in world space. In the last row the direction
    // is parallel to up, so up cannot settle the roll.
    const Case cases[] = {
        {"straight ahead", {1, 2, 3}, {1, 2, 10}, Vector3::up(), Vector3::forward(), Vector3::right(), Vector3::up()},
        {"to the right", Vector3::zero(), {5, 0, 0}, Vector3::up(), Vector3::right(), Vector3::back(), Vector3::up()},
        // Target straight above: the shortest arc from forward, so up ends up pointing back.
        {"straight up", {1, 1, 1}, {1, 6, 1}, Vector3::up(), Vector3::up(), Vector3::right(), Vector3::back()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Matrix4x4 m = Matrix4x4::LookAt(c.from, c.to, c.up);
        // The local origin lands on the from point, so this matrix places an object in the world;
        // a view matrix would be its inverse.
        EXPECT_TRUE(Vec3Near(m.MultiplyPoint3x4(Vector3::zero()), c.from, 1e-6f));
        EXPECT_TRUE(Vec3Near(m.MultiplyVector(Vector3::forward()), c.expectedForward, 1e-5f));
        EXPECT_TRUE(Vec3Near(m.MultiplyVector(Vector3::right()), c.expectedRight, 1e-5f));
        EXPECT_TRUE(Vec3Near(m.MultiplyVector(Vector3::up()), c.expectedUp, 1e-5f));
    }
}

TEST(Matrix4x4, RotationAndScaleComeBackOutOfTRS) {
    const Quaternion rotation = Quaternion::Euler(15, 250, -35);
    // Three different scale factors have to be divided out before the rotation can be read,
    // otherwise the axes would be skewed.
    const Matrix4x4 m = Matrix4x4::TRS({3, 2, 1}, rotation, {0.5f, 2, 7});
    // The extracted quaternion may come back negated, which is still the same rotation, hence
    // SameRotation.
    EXPECT_TRUE(SameRotation(m.rotation(), rotation, 1e-5f));
    // The factors are all positive because signs cannot be recovered uniquely: negating two axes
    // equals a half turn about the third.
    EXPECT_TRUE(Vec3Near(m.lossyScale(), {0.5f, 2, 7}, 1e-5f));
    EXPECT_TRUE(SameRotation(Matrix4x4::identity().rotation(), Quaternion::identity(), 0.0f));
}

TEST(Matrix4x4, EqualityUsesTheVectorTolerance) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 30, 0), Vector3::one());
    Matrix4x4 nudged = m;
    // Element (1, 3) is the y translation, 2 here, so the nudge is small but still representable.
    nudged(1, 3) += 5e-6f;
    EXPECT_TRUE(m == nudged);
    // This adds to the earlier nudge, for a total of about 0.000105.
    nudged(1, 3) += 1e-4f;
    EXPECT_TRUE(m != nudged);
}

}  // namespace
}  // namespace engine
