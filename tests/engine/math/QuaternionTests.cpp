/*
 * Checks Quaternion against rotations worked out by hand, in a frame where a positive yaw turns
 * forward into right. The expected quaternions come mainly from small helpers that use nothing but
 * sine and cosine, so an error in Euler or AngleAxis cannot sit on both sides of a comparison.
 * Table-driven tests that map vectors run through ExpectMappings, while tests on whole rotations
 * compare with SameRotation, because a quaternion and its negation turn vectors alike. Each test
 * owns its data, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>

#include "MathTestSupport.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

using test::kHalfSqrt2;
using test::SameRotation;
using test::Vec3Near;

// Lets quaternions be copied as raw bytes. Adding a hand-written copy constructor or destructor to
// the class stops the build here.
static_assert(std::is_trivially_copyable_v<Quaternion>);
// A default quaternion has w = 0, so it is not the identity, which has w = 1. Being checked at
// compile time, the default constructor must also stay constexpr.
static_assert(Quaternion().x == 0.0f && Quaternion().w == 0.0f);

// Rotations about a principal axis written out by hand: (axis * sin(a/2), cos(a/2)).
Quaternion AboutY(float degrees) {
    // The angle is halved because rotating a vector multiplies by the quaternion on one side and
    // its inverse on the other, which applies the half angle twice. For 90 degrees the result is
    // (0, 0.7071, 0, 0.7071).
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    return {0.0f, std::sin(half), 0.0f, std::cos(half)};
}
Quaternion AboutX(float degrees) {
    // With this sign convention a positive turn takes up to forward and forward to down.
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    return {std::sin(half), 0.0f, 0.0f, std::cos(half)};
}
Quaternion AboutZ(float degrees) {
    // A positive turn takes right to up. For 60 degrees the half angle is 30, giving (0, 0, 0.5,
    // 0.866).
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    return {0.0f, 0.0f, std::sin(half), std::cos(half)};
}
// Both signs cancel when a vector is rotated, so the negated quaternion is the same rotation. The
// tests use it to check that angles and interpolation do not depend on which of the two they are
// handed.
Quaternion Negated(const Quaternion& q) { return {-q.x, -q.y, -q.z, -q.w}; }

// Distance between two angles on the circle, so that 0 and 359.99999 count as equal.
float AngularDistance(float a, float b) {
    // Taking the absolute value first keeps the remainder in [0, 360), since fmod carries the sign
    // of its first argument. For 350 and 10 the remainder is 340, and the smaller of 340 and 20 is
    // the distance, 20.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::fmin(d, 360.0f - d);
}

// One table row: the rotation, a vector to feed it and where that vector must land. Rows are
// brace-initialised by position, so reordering the members would break every table.
struct Mapping {
    const char* name;
    Quaternion rotation;
    Vector3 input, expected;
};

// Takes a half-open pointer range, so arrays of different lengths can share it without a template.
void ExpectMappings(const Mapping* begin, const Mapping* end) {
    for (const Mapping* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->name);
        // EXPECT rather than ASSERT, so a failing row does not hide the rows after it; the trace
        // names the row that failed.
        EXPECT_TRUE(Vec3Near(c->rotation * c->input, c->expected, 1e-5f));
    }
}

// Turns one axis at a time, which fixes the sign of each before they are combined. The quarter
// turns only swap axes, so the 45 degree row adds a blended result: forward becomes (sin 45, 0,
// cos 45).
TEST(Quaternion, SingleAxisEulerFollowsTheLeftHandRule) {
    const Mapping cases[] = {
        {"pitch 90: forward -> down", Quaternion::Euler(90, 0, 0), Vector3::forward(), Vector3::down()},
        {"pitch 90: up -> forward", Quaternion::Euler(90, 0, 0), Vector3::up(), Vector3::forward()},
        {"yaw 90: forward -> right", Quaternion::Euler(0, 90, 0), Vector3::forward(), Vector3::right()},
        {"yaw 90: right -> back", Quaternion::Euler(0, 90, 0), Vector3::right(), Vector3::back()},
        {"yaw -90: forward -> left", Quaternion::Euler(0, -90, 0), Vector3::forward(), Vector3::left()},
        {"roll 90: right -> up", Quaternion::Euler(0, 0, 90), Vector3::right(), Vector3::up()},
        {"roll 90: up -> left", Quaternion::Euler(0, 0, 90), Vector3::up(), Vector3::left()},
        {"yaw 45", Quaternion::Euler(0, 45, 0), Vector3::forward(), {kHalfSqrt2, 0.0f, kHalfSqrt2}},
        {"identity", Quaternion::identity(), {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
    };
    ExpectMappings(std::begin(cases), std::end(cases));
}

// Follows a vector through one quarter turn after another, with rows whose answer depends on the
// order. Up under (90, 90, 0) ends at right, but with Y first it would stay up and then end at
// forward. As a product this is Y * X * Z, since the right operand acts first.
TEST(Quaternion, EulerAppliesZThenXThenY) {
    const Mapping cases[] = {
        // X 90 sends forward to down, and Y leaves down alone.
        {"(90,90,0) forward", Quaternion::Euler(90, 90, 0), Vector3::forward(), Vector3::down()},
        // X 90: up -> forward; Y 90: forward -> right.
        {"(90,90,0) up", Quaternion::Euler(90, 90, 0), Vector3::up(), Vector3::right()},
        // X 90 leaves right alone; Y 90: right -> back.
        {"(90,90,0) right", Quaternion::Euler(90, 90, 0), Vector3::right(), Vector3::back()},
        // Z 90: up -> left; Y 90: left -> forward. (Y first would give left.)
        {"(0,90,90) up", Quaternion::Euler(0, 90, 90), Vector3::up(), Vector3::forward()},
        // Z 90: right -> up; X 90: up -> forward. (X first would give up.)
        {"(90,0,90) right", Quaternion::Euler(90, 0, 90), Vector3::right(), Vector3::forward()},
        {"vector overload", Quaternion::Euler(Vector3(90, 0, 90)), Vector3::right(), Vector3::forward()},
    };
    ExpectMappings(std::begin(cases), std::end(cases));
}

// The angles read back need not be the ones put in, only an equivalent triple wrapped into range:
// (-10, 370, 45) returns as (350, 10, 45).
TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 input, expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 90, 0}, {0, 90, 0}},
        {{-10, 370, 45}, {350, 10, 45}},
        {{30, 200, -30}, {30, 200, 330}},
        {{45, -45, 10}, {45, 315, 10}},
        // Pitch is read back within [-90, 90]: X 120 is the same rotation as Y 180 * X 60 * Z 180.
        {{120, 0, 0}, {60, 180, 180}},
        {{0, 0, 720}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // These rows have no name, so the input angles label a failure.
        SCOPED_TRACE(testing::PrintToString(c.input));
        const Quaternion q = Quaternion::Euler(c.input);
        const Vector3 angles = q.eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            // The range needs its own checks because AngularDistance wraps: it would accept -10
            // for 350, or 360 for 0. The upper bound is strict, so a tiny negative angle that
            // rounds up to 360 when wrapped fails.
            EXPECT_GE(angles[axis], 0.0f);
            EXPECT_LT(angles[axis], 360.0f);
            EXPECT_LT(AngularDistance(angles[axis], c.expected[axis]), 1e-4f)
                << "axis " << axis << ": " << angles[axis];
        }
        // Compared as rotations, not by component. Roll 330 has half angle 165 where roll -30 has
        // -15, and that alone flips the sign of the whole quaternion.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q, 1e-6f));
    }
}

// Only the sum or difference of yaw and roll survives at a pole, so the expected triple puts it
// all in yaw and leaves roll at 0. (90, 30, 20) gives 30 - 20 = 10, while (270, 100, 10) gives 100
// + 10 = 110.
TEST(Quaternion, EulerAnglesAtThePolesPutTheSharedTurnInY) {
    // At pitch 90 the roll axis has been turned onto down, so Y(y) X(90) Z(z) = Y(y - z) X(90);
    // at pitch -90 it lies on up and the turns add.
    struct Case {
        Vector3 input, expected;
    };
    const Case cases[] = {
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 0, 45}, {270, 45, 0}},
        {{270, 100, 10}, {270, 110, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.input));
        const Quaternion q = Quaternion::Euler(c.input);
        const Vector3 angles = q.eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            // Ten times looser than the test away from the poles. The sine of the pitch is flat
            // near 90 degrees, so a rounding error in it becomes a much larger error in the angle.
            EXPECT_LT(AngularDistance(angles[axis], c.expected[axis]), 1e-3f)
                << "axis " << axis << ": " << angles[axis];
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q, 1e-5f));
    }
}

TEST(Quaternion, EulerAnglesRoundTripNearThePoles) {
    // Just off the pole yaw and roll are ill conditioned individually, but must still rebuild q.
    const Vector3 inputs[] = {{89.999f, 30, 20}, {89.99f, -70, 150}, {-89.9999f, 10, 80}, {90.001f, 5, 5}};
    // The inputs approach both poles at different distances, so code that switches to a special
    // pole case must agree with the general case on either side of the switch. Pitch 90.001 lies
    // past the pole and has to come back as a different triple.
    for (const Vector3& input : inputs) {
        SCOPED_TRACE(testing::PrintToString(input));
        const Quaternion q = Quaternion::Euler(input);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 1e-5f));
    }
}

// The axis may have any length and is normalised first. For 120 degrees about (1, 1, 1) the half
// angle is 60, so each component is 0.866 / 1.732 = 0.5 and w is 0.5 too. A zero axis has no
// direction, so the angle is ignored.
TEST(Quaternion, AngleAxis) {
    const Mapping cases[] = {
        {"90 about up", Quaternion::AngleAxis(90, Vector3::up()), Vector3::forward(), Vector3::right()},
        {"axis length is ignored", Quaternion::AngleAxis(90, {0, 3, 0}), Vector3::forward(), Vector3::right()},
        {"90 about down", Quaternion::AngleAxis(90, Vector3::down()), Vector3::forward(), Vector3::left()},
        // 120 degrees about the diagonal cycles the axes: right -> up -> forward -> right.
        {"120 about diagonal: right", Quaternion::AngleAxis(120, {1, 1, 1}), Vector3::right(), Vector3::up()},
        {"120 about diagonal: up", Quaternion::AngleAxis(120, {1, 1, 1}), Vector3::up(), Vector3::forward()},
        {"zero axis is identity", Quaternion::AngleAxis(45, Vector3::zero()), {1, 2, 3}, {1, 2, 3}},
    };
    ExpectMappings(std::begin(cases), std::end(cases));
    // Ties the two constructors together: yaw in Euler and a turn about up must agree in sign as
    // well as size.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::Euler(0, 90, 0), 1e-6f));
}

// The reported angle stays within 180 degrees, and the axis flips when that is needed. AboutY(270)
// is (0, 0.7071, 0, -0.7071); negated, its w is positive and it reads as 90 about down. At exactly
// 180 w is 0 and both ways are equally long, so the stored axis is kept.
TEST(Quaternion, ToAngleAxisReportsTheShorterTurn) {
    struct Case {
        const char* name;
        Quaternion rotation;
        float angle;
        Vector3 axis;
    };
    const Case cases[] = {
        {"90 about up", AboutY(90), 90, Vector3::up()},
        {"-90 about up", AboutY(-90), 90, Vector3::down()},
        {"270 about up", AboutY(270), 90, Vector3::down()},
        {"half turn about right", {1, 0, 0, 0}, 180, Vector3::right()},
        {"negated quaternion", Negated(AboutZ(60)), 60, Vector3::forward()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No row expects a negative angle, so a call that leaves the output unwritten fails.
        float angle = -1.0f;
        Vector3 axis;
        c.rotation.ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, c.angle, 1e-4f);
        EXPECT_TRUE(Vec3Near(axis, c.axis, 1e-5f));
    }
    float angle = -1.0f;
    Vector3 axis;
    Quaternion::identity().ToAngleAxis(angle, axis);
    // The vector part of the identity is zero and holds no axis. Only the angle is fixed, while
    // the axis may point anywhere as long as it is a unit vector.
    EXPECT_EQ(angle, 0.0f);
    EXPECT_NEAR(axis.magnitude(), 1.0f, 1e-6f);
}

// Uses two quarter turns that do not commute: up ends at right in one order and at forward in the
// other, so swapped operands cannot pass.
TEST(Quaternion, CompositionAppliesTheRightOperandFirst) {
    const Quaternion yaw = AboutY(90);
    const Quaternion pitch = AboutX(90);
    // Pitch: up -> forward, then yaw: forward -> right.
    EXPECT_TRUE(Vec3Near((yaw * pitch) * Vector3::up(), Vector3::right(), 1e-5f));
    // Yaw leaves up alone, then pitch: up -> forward.
    EXPECT_TRUE(Vec3Near((pitch * yaw) * Vector3::up(), Vector3::forward(), 1e-5f));

    EXPECT_TRUE(Vec3Near(Quaternion::Inverse(yaw) * Vector3::right(), Vector3::forward(), 1e-5f));
    const Quaternion q = Quaternion::Euler(30, 40, 50);
    // An inverse must cancel from either side. The rotation mixes all three axes, so a wrong sign
    // in one component shows.
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity(), 1e-6f));
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::identity(), 1e-6f));
}

// Forward decides where the rotation looks and the up hint decides only the roll around it. When
// the hint gives no roll, being parallel or zero, the shortest arc from forward is expected.
TEST(Quaternion, LookRotation) {
    struct Case {
        const char* name;
        Vector3 forward, up;
        Quaternion expected;
    };
    const Case cases[] = {
        {"forward", Vector3::forward(), Vector3::up(), Quaternion::identity()},
        {"unnormalised inputs", {0, 0, 5}, {0, 3, 0}, Quaternion::identity()},
        {"right", Vector3::right(), Vector3::up(), AboutY(90)},
        {"left", Vector3::left(), Vector3::up(), AboutY(-90)},
        {"back", Vector3::back(), Vector3::up(), AboutY(180)},
        {"diagonal on the ground", {1, 0, 1}, Vector3::up(), AboutY(45)},
        // Looking 45 degrees up tilts up backwards: X -45.
        {"diagonal upwards", {0, 1, 1}, Vector3::up(), AboutX(-45)},
        // The hint leans towards forward; only its part perpendicular to forward counts.
        {"up hint not perpendicular", Vector3::right(), {1, 1, 0}, AboutY(90)},
        // Forward kept, up hint right: roll -90 (roll +90 would turn up to left).
        {"rolled", Vector3::forward(), Vector3::right(), AboutZ(-90)},
        // Parallel or missing up hint: the shortest arc from forward.
        {"straight up", Vector3::up(), Vector3::up(), AboutX(-90)},
        {"straight down", Vector3::down(), Vector3::up(), AboutX(90)},
        {"zero up hint", Vector3::right(), Vector3::zero(), AboutY(90)},
        {"zero forward", Vector3::zero(), Vector3::up(), Quaternion::identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(SameRotation(q, c.expected, 1e-5f));
        // The dot product with itself is the squared length, so the fallback rows must yield unit
        // quaternions too.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        // A zero forward has no direction to compare with. The other rows must carry forward onto
        // the requested direction, whatever its length.
        if (c.forward.sqrMagnitude() > 0.0f) {
            EXPECT_TRUE(Vec3Near(q * Vector3::forward(), c.forward.normalized(), 1e-5f));
        }
    }
    // Default up hint.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), AboutY(90), 1e-5f));
}

// Only the directions matter, so lengths differ in some rows. A zero vector has no direction and
// yields the identity.
TEST(Quaternion, FromToRotationTakesTheShortestArc) {
    struct Case {
        const char* name;
        Vector3 from, to;
        Quaternion expected;
    };
    const Case cases[] = {
        {"forward to right", Vector3::forward(), Vector3::right(), AboutY(90)},
        {"up to forward, unnormalised", {0, 2, 0}, {0, 0, 5}, AboutX(90)},
        {"right to up", Vector3::right(), Vector3::up(), AboutZ(90)},
        {"forward to diagonal", Vector3::forward(), {1, 0, 1}, AboutY(45)},
        {"same direction", Vector3::up(), {0, 3, 0}, Quaternion::identity()},
        {"zero from", Vector3::zero(), Vector3::up(), Quaternion::identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(c.from, c.to), c.expected, 1e-5f));
    }

    // Opposite vectors: a half turn about some axis perpendicular to from.
    const Vector3 opposites[][2] = {{Vector3::forward(), Vector3::back()},
                                    {Vector3::right(), Vector3::left()},
                                    {Vector3::up(), Vector3::down()},
                                    {{1, 2, 3}, {-2, -4, -6}}};
    for (const auto& pair : opposites) {
        SCOPED_TRACE(testing::PrintToString(pair[0]));
        // No expected quaternion is given, because many half turns fit: the cross product of
        // opposite vectors is zero and leaves the axis open. The checks ask for what they share:
        // from lands on to, w = cos(90) = 0, and unit length. The pair along (1, 2, 3) catches an
        // axis choice that works only for principal directions.
        const Quaternion q = Quaternion::FromToRotation(pair[0], pair[1]);
        EXPECT_TRUE(Vec3Near(q * pair[0].normalized(), pair[1].normalized(), 1e-5f));
        EXPECT_NEAR(q.w, 0.0f, 1e-6f);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

// The sign of the dot product must not count. Identity against AboutY(90) gives 0.7071 and twice
// its arc cosine is 90; the negated target gives -0.7071, which would read as 270. Very small
// angles are reported as exactly none: at 0.1 degrees the dot product is only about 4e-7 short of
// 1.
TEST(Quaternion, AngleBetweenRotations) {
    struct Case {
        const char* name;
        Quaternion a, b;
        float expected;
    };
    const Case cases[] = {
        {"quarter turn", Quaternion::identity(), AboutY(90), 90},
        {"negated quarter turn", Quaternion::identity(), Negated(AboutY(90)), 90},
        {"either side of identity", AboutY(30), AboutY(-30), 60},
        // Relative rotation has cos(half) = cos(45)^2 = 1/2.
        {"pitch vs yaw", AboutX(90), AboutY(90), 120},
        {"half turn", Quaternion::identity(), AboutY(180), 180},
        {"same", AboutZ(20), AboutZ(20), 0},
        {"below the resolution", Quaternion::identity(), AboutY(0.1f), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.expected, 1e-4f);
    }
}

TEST(Quaternion, EqualityIsTheSameRotationWithinATenthOfADegree) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(q == q);
    EXPECT_TRUE(q == Negated(q));
    EXPECT_TRUE(Quaternion::identity() == AboutY(0.1f));
    EXPECT_TRUE(Quaternion::identity() != AboutY(0.25f));
    EXPECT_TRUE(AboutY(90) != AboutX(90));
}

// Lengths of 2 divide without rounding, hence the zero tolerance on the first check. A zero
// quaternion cannot be rescaled and becomes the identity, which matters because that is what
// default construction gives.
TEST(Quaternion, NormalizeRescalesAndRescuesZero) {
    EXPECT_TRUE(SameRotation(Quaternion(0, 2, 0, 0).normalized(), {0, 1, 0, 0}, 0.0f));
    Quaternion q(1, 1, 1, 1);
    q.Normalize();
    EXPECT_TRUE(SameRotation(q, {0.5f, 0.5f, 0.5f, 0.5f}, 1e-7f));
    EXPECT_TRUE(SameRotation(Quaternion().normalized(), Quaternion::identity(), 0.0f));
}

// Blends components, then rescales, with t held to [0, 1]. A target on the far side, where the dot
// product is negative, is negated before blending.
TEST(Quaternion, LerpIsNormalisedAndTakesTheShortWay) {
    struct Case {
        const char* name;
        Quaternion a, b;
        float t;
        Quaternion expected;
    };
    const Case cases[] = {
        // The chord midpoint normalised is the arc midpoint.
        {"halfway", Quaternion::identity(), AboutY(90), 0.5f, AboutY(45)},
        {"halfway to the negated target", Quaternion::identity(), Negated(AboutY(90)), 0.5f, AboutY(45)},
        // Without the flip this would average to zero.
        {"towards minus identity", Quaternion::identity(), {0, 0, 0, -1}, 0.5f, Quaternion::identity()},
        {"t above 1", Quaternion::identity(), AboutY(90), 2.0f, AboutY(90)},
        {"t below 0", Quaternion::identity(), AboutY(90), -1.0f, Quaternion::identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion q = Quaternion::Lerp(c.a, c.b, c.t);
        EXPECT_TRUE(SameRotation(q, c.expected, 1e-5f));
        // The raw midpoint between identity and AboutY(90) is (0, 0.354, 0, 0.854), whose squared
        // length is 0.854, so a missing rescale shows up here.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Unclamped at t = 2: (0, 2 sin45, 0, 2 cos45 - 1) normalised; half angle atan(sqrt2 / (sqrt2 - 1)).
    const float half = std::atan2(std::sqrt(2.0f), std::sqrt(2.0f) - 1.0f);
    // The half angle is about 73.7 degrees, a turn of roughly 147 and not 180: blending along the
    // chord falls short when carried past the target. Slerp reaches 180 for the same t.
    EXPECT_TRUE(SameRotation(Quaternion::LerpUnclamped(Quaternion::identity(), AboutY(90), 2.0f),
                             {0, std::sin(half), 0, std::cos(half)}, 1e-5f));
}

// The angle turned is proportional to t. The wrap row has half angles 85 and -85, whose dot
// product is cos(170), so without the flip the midpoint would be 0 degrees instead of 180. The one
// degree row checks accuracy where the sines being divided are close to zero.
TEST(Quaternion, SlerpMovesAtConstantAngularSpeed) {
    struct Case {
        const char* name;
        Quaternion a, b;
        float t;
        Quaternion expected;
    };
    const Case cases[] = {
        {"halfway", Quaternion::identity(), AboutY(90), 0.5f, AboutY(45)},
        // A normalised chord would give about 21.6 degrees here.
        {"quarter way", Quaternion::identity(), AboutY(90), 0.25f, AboutY(22.5f)},
        {"between two turns", AboutX(20), AboutX(80), 0.5f, AboutX(50)},
        {"shorter way", Quaternion::identity(), Negated(AboutY(90)), 0.5f, AboutY(45)},
        {"across the wrap", AboutY(170), AboutY(-170), 0.5f, AboutY(180)},
        {"nearly equal", Quaternion::identity(), AboutY(1), 0.25f, AboutY(0.25f)},
        {"t above 1", Quaternion::identity(), AboutY(90), 1.5f, AboutY(90)},
        {"t below 0", Quaternion::identity(), AboutY(90), -0.5f, Quaternion::identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(c.a, c.b, c.t), c.expected, 1e-5f));
    }
    // Without clamping t carries on along the same arc in both directions: 2 doubles the quarter
    // turn and -1 reverses it.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity(), AboutY(90), 2.0f), AboutY(180), 1e-5f));
    EXPECT_TRUE(
        SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity(), AboutY(90), -1.0f), AboutY(-90), 1e-5f));
}

// The step is a limit in degrees, so 30 out of a 90 degree gap covers a third of the arc. When
// both rotations are equal the gap is zero and that fraction cannot be formed, so the target is
// returned. A negative step is not clamped and moves off the other way.
TEST(Quaternion, RotateTowardsStepsWithoutOvershooting) {
    struct Case {
        const char* name;
        Quaternion from, to;
        float maxDegrees;
        Quaternion expected;
    };
    const Case cases[] = {
        {"partial step", Quaternion::identity(), AboutY(90), 30, AboutY(30)},
        {"overshoot clamps to target", Quaternion::identity(), AboutY(90), 120, AboutY(90)},
        {"exact step", AboutX(10), AboutX(50), 40, AboutX(50)},
        {"zero step", Quaternion::identity(), AboutY(90), 0, Quaternion::identity()},
        {"already there", AboutZ(30), AboutZ(30), 10, AboutZ(30)},
        {"negative step turns away", Quaternion::identity(), AboutY(90), -30, AboutY(-30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(c.from, c.to, c.maxDegrees), c.expected, 1e-5f));
    }
}

}  // namespace
}  // namespace engine
