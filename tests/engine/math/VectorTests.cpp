/*
 * Checks the arithmetic, tolerances and movement helpers of Vector2, Vector3 and Vector4 against
 * values worked out by hand. The last argument of the Near helpers is the allowed error: zero
 * where floats are exact or a result must be the target itself, and about 1e-6 to 1e-5 where
 * rounding enters. Vector3 is covered in depth, and the other two repeat the shared rules more
 * briefly. The tests hold their own state and need no order; the two SmoothDamp checks share one
 * decay constant.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "MathTestSupport.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

using test::kHalfSqrt2;
using test::Vec2Near;
using test::Vec3Near;
using test::Vec4Near;

// Keeps all three types copyable as raw bytes; a hand-written copy constructor or destructor would
// stop the build.
static_assert(std::is_trivially_copyable_v<Vector2> && std::is_trivially_copyable_v<Vector3> &&
              std::is_trivially_copyable_v<Vector4>);
// Default construction clears the vector, which later tests rely on when they declare a velocity
// without a value. It must also stay constexpr.
static_assert(Vector3().x == 0.0f && Vector3().y == 0.0f && Vector3().z == 0.0f);
// Leaving out the third argument puts the vector in the z = 0 plane.
static_assert(Vector3(1.0f, 2.0f).z == 0.0f);

// The named axes settle the handedness: right x up must be forward, and swapping operands flips
// the sign. The general row works out as (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    struct Case {
        const char* name;
        Vector3 a, b, expected;
    };
    const Case cases[] = {
        {"right x up", Vector3::right(), Vector3::up(), Vector3::forward()},
        {"up x forward", Vector3::up(), Vector3::forward(), Vector3::right()},
        {"forward x right", Vector3::forward(), Vector3::right(), Vector3::up()},
        {"up x right", Vector3::up(), Vector3::right(), Vector3::back()},
        {"general", {1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, {-3.0f, 6.0f, -3.0f}},
        {"parallel", {1.0f, 2.0f, 3.0f}, {2.0f, 4.0f, 6.0f}, Vector3::zero()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Vec3Near(Vector3::Cross(c.a, c.b), c.expected, 1e-6f));
    }
    // 4 - 10 + 18 = 12; the negative term exposes a dropped sign.
    EXPECT_FLOAT_EQ(Vector3::Dot({1.0f, 2.0f, 3.0f}, {4.0f, -5.0f, 6.0f}), 12.0f);
}

// These inputs and results are exact in float, so the operators are held to zero tolerance.
TEST(Vector3, ArithmeticAndIndexing) {
    const Vector3 a(1.0f, 2.0f, 3.0f);
    const Vector3 b(4.0f, 5.0f, 6.0f);
    EXPECT_TRUE(Vec3Near(a + b, {5.0f, 7.0f, 9.0f}, 0.0f));
    EXPECT_TRUE(Vec3Near(b - a, {3.0f, 3.0f, 3.0f}, 0.0f));
    EXPECT_TRUE(Vec3Near(-a, {-1.0f, -2.0f, -3.0f}, 0.0f));
    EXPECT_TRUE(Vec3Near(a * 2.0f, {2.0f, 4.0f, 6.0f}, 0.0f));
    EXPECT_TRUE(Vec3Near(2.0f * a, {2.0f, 4.0f, 6.0f}, 0.0f));
    EXPECT_TRUE(Vec3Near(b / 2.0f, {2.0f, 2.5f, 3.0f}, 0.0f));
    EXPECT_TRUE(Vec3Near(Vector3::Scale(a, b), {4.0f, 10.0f, 18.0f}, 0.0f));
    EXPECT_TRUE(Vec3Near(Vector3::Min({1.0f, 5.0f, -2.0f}, {3.0f, 0.0f, -1.0f}), {1.0f, 0.0f, -2.0f}, 0.0f));
    EXPECT_TRUE(Vec3Near(Vector3::Max({1.0f, 5.0f, -2.0f}, {3.0f, 0.0f, -1.0f}), {3.0f, 5.0f, -1.0f}, 0.0f));

    // The compound operators run as one chain: (5, 7, 9), then (4, 6, 8), then (8, 12, 16), then
    // (2, 3, 4).
    Vector3 v = a;
    v += b;
    v -= Vector3::one();
    v *= 2.0f;
    v /= 4.0f;
    EXPECT_TRUE(Vec3Near(v, {2.0f, 3.0f, 4.0f}, 0.0f));

    EXPECT_EQ(a[0], 1.0f);
    EXPECT_EQ(a[1], 2.0f);
    EXPECT_EQ(a[2], 3.0f);
    // Writing through the index must change the named member, so the non-const operator has to
    // return a reference.
    v[1] = 9.0f;
    EXPECT_EQ(v.y, 9.0f);
    v.Set(7.0f, 8.0f, 9.0f);
    EXPECT_TRUE(Vec3Near(v, {7.0f, 8.0f, 9.0f}, 0.0f));

    // 4 + 9 + 36 = 49, a perfect square. The distance below comes from the difference (3, 4, 0).
    EXPECT_FLOAT_EQ(Vector3(2.0f, 3.0f, 6.0f).magnitude(), 7.0f);
    EXPECT_FLOAT_EQ(Vector3(2.0f, 3.0f, 6.0f).sqrMagnitude(), 49.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1.0f, 2.0f, 3.0f}, {4.0f, 6.0f, 3.0f}), 5.0f);
}

TEST(Vector3, ConvertsToAndFromVector2) {
    const Vector3 fromFlat(Vector2(1.0f, 2.0f));
    EXPECT_TRUE(Vec3Near(fromFlat, {1.0f, 2.0f, 0.0f}, 0.0f));
    const Vector2 flattened = static_cast<Vector2>(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(Vec2Near(flattened, {1.0f, 2.0f}, 0.0f));
    // is_convertible looks only at implicit conversions, so the constructor and cast used above
    // remain allowed while a silent change of dimension fails to compile.
    static_assert(!std::is_convertible_v<Vector3, Vector2> && !std::is_convertible_v<Vector2, Vector3>,
                  "dropping or inventing z must be spelled out");
}

// Equality looks at the squared length of the whole difference, not at each axis. With 0.6e-5 on
// every axis no single one passes 1e-5, yet the sum 1.08e-10 is over the limit. The rows around 3
// repeat this away from zero, where floats are about 2.4e-7 apart.
TEST(Vector3, EqualityToleratesSquaredDistanceBelow1e10) {
    struct Case {
        Vector3 a, b;
        bool equal;
    };
    const Case cases[] = {
        {Vector3::zero(), Vector3::zero(), true},
        {Vector3::zero(), {0.9e-5f, 0.0f, 0.0f}, true},   // 8.1e-11
        {Vector3::zero(), {1.1e-5f, 0.0f, 0.0f}, false},  // 1.21e-10
        {Vector3::zero(), {0.0f, 0.0f, -1.1e-5f}, false},
        {Vector3::zero(), {0.5e-5f, 0.5e-5f, 0.5e-5f}, true},   // 7.5e-11
        {Vector3::zero(), {0.6e-5f, 0.6e-5f, 0.6e-5f}, false},  // 1.08e-10
        {{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.000009f}, true},
        {{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.000012f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.b));
        // Both operators are asked, so that one cannot drift from the other.
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

// The limit itself counts as too short: length 1e-5 gives zero, while 2e-5 still gives a unit
// vector. Callers can therefore get a zero vector back and must not assume unit length.
TEST(Vector3, NormalizedGivesZeroAtOrBelowLength1e5) {
    struct Case {
        Vector3 v, expected;
    };
    const Case cases[] = {
        {{0.0f, 3.0f, 4.0f}, {0.0f, 0.6f, 0.8f}}, {{-2e-5f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
        {{1e-5f, 0.0f, 0.0f}, Vector3::zero()},   {{0.0f, 0.0f, 5e-6f}, Vector3::zero()},
        {Vector3::zero(), Vector3::zero()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.v));
        EXPECT_TRUE(Vec3Near(c.v.normalized(), c.expected, 1e-6f));
        // The in-place form must apply the same cut-off as the one that returns a copy.
        Vector3 inPlace = c.v;
        inPlace.Normalize();
        EXPECT_TRUE(Vec3Near(inPlace, c.expected, 1e-6f));
    }
}

TEST(Vector3, LerpClampsT) {
    const Vector3 a(0.0f, 10.0f, -4.0f);
    const Vector3 b(10.0f, 20.0f, 4.0f);
    // A quarter of the way: 0 + 2.5, 10 + 2.5 and -4 + 2.
    EXPECT_TRUE(Vec3Near(Vector3::Lerp(a, b, 0.25f), {2.5f, 12.5f, -2.0f}, 1e-6f));
    // Clamped ends must be the end points themselves, hence zero tolerance here and on the next
    // line.
    EXPECT_TRUE(Vec3Near(Vector3::Lerp(a, b, 1.5f), b, 0.0f));
    EXPECT_TRUE(Vec3Near(Vector3::Lerp(a, b, -1.0f), a, 0.0f));
    // Unclamped 1.5 goes half the distance past b: z is -4 + 1.5 * 8 = 8.
    EXPECT_TRUE(Vec3Near(Vector3::LerpUnclamped(a, b, 1.5f), {15.0f, 25.0f, 8.0f}, 1e-5f));
}

// The cosine is the dot product over the product of lengths; for the 3D diagonal that is 1 / 2, so
// 60 degrees. When a vector is too short to have a direction the answer is 0 rather than a
// division by almost nothing.
TEST(Vector3, AngleInDegrees) {
    struct Case {
        const char* name;
        Vector3 from, to;
        float expected;
    };
    const Case cases[] = {
        {"perpendicular", Vector3::right(), Vector3::up(), 90.0f},
        {"opposite", Vector3::right(), Vector3::left(), 180.0f},
        {"same direction, different length", Vector3::right(), {5.0f, 0.0f, 0.0f}, 0.0f},
        {"diagonal", Vector3::right(), {1.0f, 1.0f, 0.0f}, 45.0f},
        {"diagonal in 3D", {1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 1.0f}, 60.0f},
        {"zero from", Vector3::zero(), Vector3::up(), 0.0f},
        {"zero to", Vector3::forward(), Vector3::zero(), 0.0f},
        // sqrt(sqrMag(a) * sqrMag(b)) = 1e-16: too short to have a direction.
        {"tiny", {1e-8f, 0.0f, 0.0f}, {0.0f, 1e-8f, 0.0f}, 0.0f},
        // 1e-14 is above the cut-off.
        {"small but measurable", {1e-7f, 0.0f, 0.0f}, {0.0f, 1e-7f, 0.0f}, 90.0f},
        // The float cosine of these (anti)parallel pairs rounds to +-1.00000012.
        {"cosine just above 1", {0.7f, 0.1f, 0.9f}, Vector3(0.7f, 0.1f, 0.9f) * 3.0f, 0.0f},
        {"cosine just below -1", {0.7f, 0.1f, 0.9f}, Vector3(0.7f, 0.1f, 0.9f) * -3.0f, 180.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float angle = Vector3::Angle(c.from, c.to);
        // The arc cosine of a value just outside [-1, 1] is NaN, and a NaN fails this comparison,
        // so the last two rows pass only if the cosine is clamped first.
        EXPECT_NEAR(angle, c.expected, 1e-4f);
    }
}

// The size is the plain angle and the sign comes from the dot product of the axis with from x to.
// Forward x right is up, so up gives +90 and down gives -90. The tilted axis (1, 2, 0) still has a
// positive part along up, so it gives +90 as well.
TEST(Vector3, SignedAngleTakesItsSignFromTheAxis) {
    struct Case {
        Vector3 from, to, axis;
        float expected;
    };
    const Case cases[] = {
        // +90 about up turns forward into right, so that turn is positive seen along up.
        {Vector3::forward(), Vector3::right(), Vector3::up(), 90.0f},
        {Vector3::forward(), Vector3::right(), Vector3::down(), -90.0f},
        {Vector3::right(), Vector3::forward(), Vector3::up(), -90.0f},
        {Vector3::up(), Vector3::forward(), Vector3::right(), 90.0f},
        {Vector3::up(), {0.0f, 1.0f, 1.0f}, Vector3::right(), 45.0f},
        // The axis need not be perpendicular; only the side it is on matters.
        {Vector3::forward(), Vector3::right(), {1.0f, 2.0f, 0.0f}, 90.0f},
        // Axis in the plane of the turn: the sign of 0 is +.
        {Vector3::right(), Vector3::forward(), Vector3::right(), 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.from) + " -> " + testing::PrintToString(c.to) + " about " +
                     testing::PrintToString(c.axis));
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.expected, 1e-4f);
    }
}

// The step is a distance, so 5 out of the 10 between the origin and (0, 6, 8) lands halfway. A
// target within reach is returned as it is, and equal points, with no direction between them, must
// not cause a division by zero.
TEST(Vector3, MoveTowards) {
    struct Case {
        const char* name;
        Vector3 current, target;
        float maxDelta;
        Vector3 expected;
    };
    const Case cases[] = {
        {"partial step", Vector3::zero(), {0.0f, 6.0f, 8.0f}, 5.0f, {0.0f, 3.0f, 4.0f}},
        {"overshoot lands on target", Vector3::zero(), {0.0f, 6.0f, 8.0f}, 20.0f, {0.0f, 6.0f, 8.0f}},
        {"exact distance", {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 4.0f}, 3.0f, {1.0f, 1.0f, 4.0f}},
        {"zero delta", {1.0f, 2.0f, 3.0f}, {5.0f, 5.0f, 5.0f}, 0.0f, {1.0f, 2.0f, 3.0f}},
        {"already there", {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}, 1.0f, {1.0f, 2.0f, 3.0f}},
        // Even when the target is closer than |delta|, a negative delta never snaps onto it.
        {"negative delta backs away", Vector3::zero(), {2.0f, 0.0f, 0.0f}, -3.0f, {-3.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Vec3Near(Vector3::MoveTowards(c.current, c.target, c.maxDelta), c.expected, 1e-5f));
    }
}

TEST(Vector3, ProjectionsAndReflection) {
    // The vector projected onto need not be a unit vector, since the result is divided by its
    // squared length. In the second check that is 3 / 2 of (1, 1, 0).
    EXPECT_TRUE(Vec3Near(Vector3::Project({1.0f, 1.0f, 0.0f}, {0.0f, 5.0f, 0.0f}), {0.0f, 1.0f, 0.0f}, 1e-6f));
    EXPECT_TRUE(Vec3Near(Vector3::Project({3.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}), {1.5f, 1.5f, 0.0f}, 1e-6f));
    // A zero direction would divide by zero, so the result is defined as zero.
    EXPECT_TRUE(Vec3Near(Vector3::Project({1.0f, 2.0f, 3.0f}, Vector3::zero()), Vector3::zero(), 0.0f));
    // Removes the part along the normal, here (0, 1, 0), and again the normal may have any length.
    EXPECT_TRUE(Vec3Near(Vector3::ProjectOnPlane({1.0f, 1.0f, 2.0f}, {0.0f, 3.0f, 0.0f}), {1.0f, 0.0f, 2.0f}, 1e-6f));
    // Subtracts twice the part along a unit normal: the dot product is -1, so 2 * up is added. The
    // next line has the vector facing against the normal, and the reflection still reverses it.
    EXPECT_TRUE(Vec3Near(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::up()), {1.0f, 1.0f, 0.0f}, 1e-6f));
    EXPECT_TRUE(Vec3Near(Vector3::Reflect({0.0f, 0.0f, 2.0f}, Vector3::back()), {0.0f, 0.0f, -2.0f}, 1e-6f));

    // Length 5 is scaled by 2 / 5, which keeps the direction. A vector already under the limit
    // comes back untouched, hence the zero tolerance on the next line.
    EXPECT_TRUE(Vec3Near(Vector3::ClampMagnitude({3.0f, 4.0f, 0.0f}, 2.0f), {1.2f, 1.6f, 0.0f}, 1e-6f));
    EXPECT_TRUE(Vec3Near(Vector3::ClampMagnitude({3.0f, 4.0f, 0.0f}, 10.0f), {3.0f, 4.0f, 0.0f}, 0.0f));
}

// With smoothTime 1 and deltaTime 0.5: omega = 2, x = 1, decay = 1 / 2.715 (see the Mathf tests).
constexpr float kDecay = 1.0f / 2.715f;

TEST(Vector3, SmoothDampStepsLikeTheScalarSpring) {
    // Velocity is both input and output: it carries the motion from one call to the next, so a
    // caller must keep it between steps. Here it starts at rest.
    Vector3 velocity;
    const Vector3 step =
        Vector3::SmoothDamp(Vector3::zero(), {10.0f, 0.0f, 0.0f}, velocity, 1.0f, Mathf::Infinity, 0.5f);
    // The offset from the target is -10 and the spring term is (0 + 2 * -10) * 0.5 = -10, so the
    // new position is 10 - 20 * decay, about 2.63. The velocity is 20 * decay, about 7.37.
    EXPECT_TRUE(Vec3Near(step, {10.0f - 20.0f * kDecay, 0.0f, 0.0f}, 1e-5f));
    EXPECT_TRUE(Vec3Near(velocity, {20.0f * kDecay, 0.0f, 0.0f}, 1e-5f));

    // maxSpeed caps the length of the change (2 along (0.6, 0.8)), not each axis.
    velocity = Vector3::zero();
    // The reset above is needed because the first step left a velocity behind. The distance 10 is
    // cut to maxSpeed * smoothTime = 2, giving 2 - 4 * decay, about 0.53 along the path.
    const Vector3 limited = Vector3::SmoothDamp(Vector3::zero(), {6.0f, 8.0f, 0.0f}, velocity, 1.0f, 2.0f, 0.5f);
    EXPECT_TRUE(Vec3Near(limited, Vector3(0.6f, 0.8f, 0.0f) * (2.0f - 4.0f * kDecay), 1e-5f));
    EXPECT_TRUE(Vec3Near(velocity, Vector3(0.6f, 0.8f, 0.0f) * (4.0f * kDecay), 1e-5f));

    // Moving fast just short of the target: the guard lands on it and stops.
    velocity = {0.0f, 0.0f, 100.0f};
    const Vector3 guarded =
        Vector3::SmoothDamp({0.0f, 0.0f, 9.9f}, {0.0f, 0.0f, 10.0f}, velocity, 1.0f, Mathf::Infinity, 0.5f);
    // Unguarded, the step would reach about 28.3, far beyond 10. The velocity must be cleared as
    // well, or the next step would carry the point past the target.
    EXPECT_TRUE(Vec3Near(guarded, {0.0f, 0.0f, 10.0f}, 0.0f));
    EXPECT_TRUE(Vec3Near(velocity, Vector3::zero(), 0.0f));
}

// Direction and length have separate limits. In the row from length 2 to length 4 the turn
// completes while the length moves by only 1, to 3. A zero vector has no direction to turn, so it
// moves straight towards the target even with no turn allowed.
TEST(Vector3, RotateTowardsTurnsAndResizes) {
    struct Case {
        const char* name;
        Vector3 current, target;
        float maxRadians, maxMagnitude;
        Vector3 expected;
    };
    // The turn limit is in radians here, whereas Quaternion::RotateTowards takes degrees.
    const float quarterTurn = Mathf::PI / 2.0f;
    const Case cases[] = {
        {"partial turn",
         Vector3::right(),
         Vector3::forward(),
         quarterTurn / 2.0f,
         0.0f,
         {kHalfSqrt2, 0.0f, kHalfSqrt2}},
        {"overshoot clamps to target", Vector3::right(), Vector3::forward(), Mathf::PI, 0.0f, Vector3::forward()},
        {"length moves too", Vector3::right() * 2.0f, Vector3::forward() * 4.0f, Mathf::PI, 1.0f,
         Vector3::forward() * 3.0f},
        {"length alone", Vector3::up(), Vector3::up() * 5.0f, 0.1f, 2.0f, Vector3::up() * 3.0f},
        {"no turn allowed", Vector3::right(), Vector3::forward(), 0.0f, 0.0f, Vector3::right()},
        {"zero current moves in a line", Vector3::zero(), {0.0f, 0.0f, 4.0f}, 0.0f, 1.0f, {0.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(
            Vec3Near(Vector3::RotateTowards(c.current, c.target, c.maxRadians, c.maxMagnitude), c.expected, 1e-5f));
    }

    // Opposite vectors: any perpendicular plane will do, but the turn is still a quarter turn.
    const Vector3 turned = Vector3::RotateTowards(Vector3::right(), Vector3::left(), quarterTurn, 0.0f);
    // A zero dot product proves the quarter turn without naming the plane, which is free to vary
    // when the vectors are opposite.
    EXPECT_NEAR(Vector3::Dot(turned, Vector3::right()), 0.0f, 1e-5f);
    // A straight blend between opposite vectors would shrink through the origin; the turn must
    // keep the length.
    EXPECT_NEAR(turned.magnitude(), 1.0f, 1e-5f);
}

// Direction follows the arc while length is interpolated on its own. Halfway along the straight
// line the length would be only 0.707, but the arc keeps it at 1.
TEST(Vector3, SlerpFollowsTheArcAndLerpsLength) {
    EXPECT_TRUE(
        Vec3Near(Vector3::Slerp(Vector3::right(), Vector3::forward(), 0.5f), {kHalfSqrt2, 0.0f, kHalfSqrt2}, 1e-5f));
    // Halfway between lengths 2 and 4 is 3, along the same 45 degree direction.
    EXPECT_TRUE(Vec3Near(Vector3::Slerp(Vector3::right() * 2.0f, Vector3::forward() * 4.0f, 0.5f),
                         Vector3(kHalfSqrt2, 0.0f, kHalfSqrt2) * 3.0f, 1e-5f));
    EXPECT_TRUE(Vec3Near(Vector3::Slerp(Vector3::right(), Vector3::forward(), 2.0f), Vector3::forward(), 1e-5f));
    // Unclamped keeps turning: twice the quarter turn from right lands on left.
    EXPECT_TRUE(Vec3Near(Vector3::SlerpUnclamped(Vector3::right(), Vector3::forward(), 2.0f), Vector3::left(), 1e-5f));
}

// Perpendicular maps (x, y) to (-y, x), a quarter turn counter-clockwise, and signed angles count
// the same way. Right to up is +90 and up to right is -90. Opposite vectors could carry either
// sign, and the table fixes +180.
TEST(Vector2, AnglesArePositiveCounterClockwise) {
    EXPECT_TRUE(Vec2Near(Vector2::Perpendicular(Vector2::right()), Vector2::up(), 0.0f));
    EXPECT_TRUE(Vec2Near(Vector2::Perpendicular({2.0f, 3.0f}), {-3.0f, 2.0f}, 0.0f));

    struct Case {
        Vector2 from, to;
        float unsignedAngle, signedAngle;
    };
    const Case cases[] = {
        {Vector2::right(), Vector2::up(), 90.0f, 90.0f},  {Vector2::up(), Vector2::right(), 90.0f, -90.0f},
        {Vector2::right(), {1.0f, -1.0f}, 45.0f, -45.0f}, {Vector2::right(), Vector2::left(), 180.0f, 180.0f},
        {Vector2::zero(), Vector2::up(), 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.from) + " -> " + testing::PrintToString(c.to));
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.unsignedAngle, 1e-4f);
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-4f);
    }
}

// Repeats the Vector3 rules in two dimensions: the same inclusive 1e-5 cut-off for normalising,
// the same equality tolerance, and t clamped so that 3 lands on the end point.
TEST(Vector2, SharedOperations) {
    EXPECT_FLOAT_EQ(Vector2(3.0f, 4.0f).magnitude(), 5.0f);
    EXPECT_TRUE(Vec2Near(Vector2(3.0f, 4.0f).normalized(), {0.6f, 0.8f}, 1e-6f));
    EXPECT_TRUE(Vec2Near(Vector2(1e-5f, 0.0f).normalized(), Vector2::zero(), 0.0f));
    EXPECT_TRUE(Vector2(1.0f, 2.0f) == Vector2(1.0f, 2.000009f));
    EXPECT_TRUE(Vector2(1.0f, 2.0f) != Vector2(1.0f, 2.000012f));
    EXPECT_TRUE(Vec2Near(Vector2::MoveTowards(Vector2::zero(), {6.0f, 8.0f}, 5.0f), {3.0f, 4.0f}, 1e-6f));
    EXPECT_TRUE(Vec2Near(Vector2::MoveTowards(Vector2::zero(), {6.0f, 8.0f}, 50.0f), {6.0f, 8.0f}, 0.0f));
    EXPECT_TRUE(Vec2Near(Vector2::ClampMagnitude({6.0f, 8.0f}, 5.0f), {3.0f, 4.0f}, 1e-6f));
    EXPECT_TRUE(Vec2Near(Vector2::Reflect({1.0f, -1.0f}, Vector2::up()), {1.0f, 1.0f}, 1e-6f));
    EXPECT_TRUE(Vec2Near(Vector2::Lerp({0.0f, 0.0f}, {4.0f, 8.0f}, 3.0f), {4.0f, 8.0f}, 0.0f));

    Vector2 velocity;
    // The same spring step as the first one in the Vector3 test, this time along y, so the same
    // numbers are expected.
    const Vector2 step = Vector2::SmoothDamp(Vector2::zero(), {0.0f, 10.0f}, velocity, 1.0f, Mathf::Infinity, 0.5f);
    EXPECT_TRUE(Vec2Near(step, {0.0f, 10.0f - 20.0f * kDecay}, 1e-5f));
    EXPECT_TRUE(Vec2Near(velocity, {0.0f, 20.0f * kDecay}, 1e-5f));
}

TEST(Vector4, BasicOperations) {
    const Vector4 a(1.0f, 2.0f, 3.0f, 4.0f);
    const Vector4 b(5.0f, 6.0f, 7.0f, 8.0f);
    // 5 + 12 + 21 + 32 = 70, so all four components take part.
    EXPECT_FLOAT_EQ(Vector4::Dot(a, b), 70.0f);
    EXPECT_TRUE(Vec4Near(a + b, {6.0f, 8.0f, 10.0f, 12.0f}, 0.0f));
    EXPECT_TRUE(Vec4Near(b - a, {4.0f, 4.0f, 4.0f, 4.0f}, 0.0f));
    EXPECT_TRUE(Vec4Near(a * 2.0f, {2.0f, 4.0f, 6.0f, 8.0f}, 0.0f));
    EXPECT_TRUE(Vec4Near(-a / 2.0f, {-0.5f, -1.0f, -1.5f, -2.0f}, 0.0f));
    EXPECT_EQ(a[3], 4.0f);
    EXPECT_FLOAT_EQ(Vector4(1.0f, 1.0f, 1.0f, 1.0f).magnitude(), 2.0f);
    EXPECT_TRUE(Vec4Near(Vector4(0.0f, 0.0f, 3.0f, 4.0f).normalized(), {0.0f, 0.0f, 0.6f, 0.8f}, 1e-6f));
    EXPECT_TRUE(Vec4Near(Vector4::Lerp(a, b, 0.5f), {3.0f, 4.0f, 5.0f, 6.0f}, 1e-6f));
    // Only w differs between the two points, so this fails if w is left out of the distance.
    EXPECT_TRUE(Vec4Near(Vector4::MoveTowards(Vector4::zero(), {0.0f, 0.0f, 0.0f, 10.0f}, 4.0f),
                         {0.0f, 0.0f, 0.0f, 4.0f}, 1e-6f));
    // The difference is again in w alone, just inside and then just outside the tolerance.
    EXPECT_TRUE(a == Vector4(1.0f, 2.0f, 3.0f, 4.000009f));
    EXPECT_TRUE(a != Vector4(1.0f, 2.0f, 3.0f, 4.000012f));

    // A Vector3 becomes a direction (w = 0) unless w is given.
    EXPECT_TRUE(Vec4Near(Vector4(Vector3(1.0f, 2.0f, 3.0f)), {1.0f, 2.0f, 3.0f, 0.0f}, 0.0f));
    // With w = 1 the vector stands for a position, which a 4x4 transform can move; with w = 0
    // translation has no effect.
    EXPECT_TRUE(Vec4Near(Vector4(Vector3(1.0f, 2.0f, 3.0f), 1.0f), {1.0f, 2.0f, 3.0f, 1.0f}, 0.0f));
    // The cast simply drops w: with w = 4 the result is still (1, 2, 3), not divided by 4.
    EXPECT_TRUE(Vec3Near(static_cast<Vector3>(a), {1.0f, 2.0f, 3.0f}, 0.0f));
}

}  // namespace
}  // namespace engine
