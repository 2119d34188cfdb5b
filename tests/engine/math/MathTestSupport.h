/*
 * Gives the math tests tolerant comparisons that explain themselves when they fail. Each
 * comparison returns an AssertionResult to be wrapped in EXPECT_TRUE, and most failure messages
 * format both operands with PrintToString. That call finds the PrintTo overloads through
 * argument-dependent lookup, which is why they live in namespace engine next to the types and not
 * in engine::test. Tolerances are absolute, apply to each component and include the limit itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Readable failure messages for the math types.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
// The scalar part w is printed last, in the same order as a Vector4.
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
// The RGBA prefix tells a colour apart from a Vector4, which also prints four numbers.
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace engine

namespace engine::test {

inline ::testing::AssertionResult Vec2Near(const Vector2& actual, const Vector2& expected, float eps) {
    // A NaN component makes <= false, so it ends in the failure branch.
    if (std::fabs(actual.x - expected.x) <= eps && std::fabs(actual.y - expected.y) <= eps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << eps << " of "
                                         << ::testing::PrintToString(expected);
}

inline ::testing::AssertionResult Vec3Near(const Vector3& actual, const Vector3& expected, float eps) {
    if (std::fabs(actual.x - expected.x) <= eps && std::fabs(actual.y - expected.y) <= eps &&
        std::fabs(actual.z - expected.z) <= eps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << eps << " of "
                                         << ::testing::PrintToString(expected);
}

inline ::testing::AssertionResult Vec4Near(const Vector4& actual, const Vector4& expected, float eps) {
    if (std::fabs(actual.x - expected.x) <= eps && std::fabs(actual.y - expected.y) <= eps &&
        std::fabs(actual.z - expected.z) <= eps && std::fabs(actual.w - expected.w) <= eps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << eps << " of "
                                         << ::testing::PrintToString(expected);
}

// Component-wise, after flipping expected's sign if needed: q and -q are the same rotation.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected, float eps) {
    // For (0, 0, 0, 1) against (0, 0, 0, -1) the dot product is -1, so expected is negated and the
    // two match. A dot product of 0 leaves the sign alone.
    const float sign = Quaternion::Dot(actual, expected) < 0.0f ? -1.0f : 1.0f;
    if (std::fabs(actual.x - sign * expected.x) <= eps && std::fabs(actual.y - sign * expected.y) <= eps &&
        std::fabs(actual.z - sign * expected.z) <= eps && std::fabs(actual.w - sign * expected.w) <= eps) {
        return ::testing::AssertionSuccess();
    }
    // Expected is printed as it was passed in, before any sign flip, so the numbers can look
    // negated next to actual.
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not the rotation "
                                         << ::testing::PrintToString(expected) << " (eps " << eps << ")";
}

inline ::testing::AssertionResult MatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float eps) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Written as a negated <= because NaN > eps is false and would let a NaN element
            // through.
            if (!(std::fabs(actual(row, column) - expected(row, column)) <= eps)) {
                // Stops at the first mismatch, going row by row, so later wrong elements are not
                // reported.
                return ::testing::AssertionFailure() << "element (" << row << ", " << column << ") is "
                                                     << actual(row, column) << ", expected " << expected(row, column);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The sine and cosine of 45 degrees, and so the non-zero components of a quaternion for a 90
// degree turn about an axis.
inline constexpr float kHalfSqrt2 = 0.70710678f;

}  // namespace engine::test
