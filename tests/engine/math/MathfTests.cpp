/*
 * Pins down the scalar Mathf helpers where their behaviour is a choice: inverted or equal bounds,
 * ties, negative input, empty lists and values past the ends. Many of the tests walk a table of
 * hand-worked cases and name the current one with SCOPED_TRACE, so that a failure can be traced to
 * its row. Exact comparison is used where no rounding is expected, and a tolerance where
 * arithmetic may add some. SmoothDamp needs more care than the rest, because its caller keeps the
 * velocity and has to pass it back in on the next step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(Mathf, ClampTestsTheLowerBoundFirst) {
    struct Case {
        float value, min, max, expected;
    };
    const Case cases[] = {
        {5.0f, 0.0f, 10.0f, 5.0f},
        {-1.0f, 0.0f, 10.0f, 0.0f},
        {11.0f, 0.0f, 10.0f, 10.0f},
        {0.0f, 0.0f, 10.0f, 0.0f},
        {10.0f, 0.0f, 10.0f, 10.0f},
        // Inverted bounds: anything below min becomes min, even though it is above max.
        {5.0f, 10.0f, 0.0f, 10.0f},
        {-5.0f, 10.0f, 0.0f, 10.0f},
        {20.0f, 10.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Clamp(" << c.value << ", " << c.min << ", " << c.max << ")");
        // For 20 with bounds 10 and 0, the value is not below 10, so the upper test decides and
        // gives 0.
        EXPECT_EQ(Mathf::Clamp(c.value, c.min, c.max), c.expected);
        // The same rows serve the int overload because every number in them is whole, so the casts
        // lose nothing.
        EXPECT_EQ(Mathf::Clamp(static_cast<int>(c.value), static_cast<int>(c.min), static_cast<int>(c.max)),
                  static_cast<int>(c.expected));
    }
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
}

TEST(Mathf, LerpClampsTAndLerpUnclampedExtrapolates) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    // The ends may be in falling order: 10 + (0 - 10) * 0.25 = 7.5.
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 0.0f, 0.25f), 7.5f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, -0.5f), -5.0f);
}

TEST(Mathf, InverseLerp) {
    struct Case {
        float a, b, value, expected;
    };
    // With falling ends the sign cancels: (2.5 - 10) / (0 - 10) = 0.75. A value of 20 would give 2
    // and is clamped to 1.
    const Case cases[] = {
        {0.0f, 10.0f, 5.0f, 0.5f},
        {10.0f, 0.0f, 2.5f, 0.75f},
        {0.0f, 10.0f, 20.0f, 1.0f},
        {0.0f, 10.0f, -5.0f, 0.0f},
        // Equal ends: no range to be inside of.
        {3.0f, 3.0f, 3.0f, 0.0f},
        {3.0f, 3.0f, 100.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "InverseLerp(" << c.a << ", " << c.b << ", " << c.value << ")");
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.value), c.expected);
    }
}

TEST(Mathf, RepeatWrapsNegativesIntoRange) {
    struct Case {
        float t, length, expected;
    };
    // The length itself is outside the range, so 5 wraps to 0. For -7.5 the quotient -1.5 floors
    // to -2, giving -7.5 + 10 = 2.5, where a plain fmod would leave -2.5.
    const Case cases[] = {
        {7.0f, 5.0f, 2.0f},  {2.5f, 5.0f, 2.5f},  {5.0f, 5.0f, 0.0f},      {-1.0f, 5.0f, 4.0f},
        {-5.0f, 5.0f, 0.0f}, {-7.5f, 5.0f, 2.5f}, {370.0f, 360.0f, 10.0f}, {-10.0f, 360.0f, 350.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Repeat(" << c.t << ", " << c.length << ")");
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.expected, 1e-5f);
    }
}

TEST(Mathf, PingPongBouncesBetweenZeroAndLength) {
    struct Case {
        float t, expected;
    };
    // The pattern repeats every 6, twice the length: 4 is one past the top and returns to 2, and
    // -1 mirrors to 1.
    const Case cases[] = {{0.0f, 0.0f}, {2.0f, 2.0f}, {3.0f, 3.0f}, {4.0f, 2.0f},
                          {6.0f, 0.0f}, {7.0f, 1.0f}, {-1.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "PingPong(" << c.t << ", 3)");
        EXPECT_NEAR(Mathf::PingPong(c.t, 3.0f), c.expected, 1e-5f);
    }
}

TEST(Mathf, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float current, target, expected;
    };
    // From 10 to 350 is 340 forwards, so the answer is 340 - 360 = -20. An exact half turn is
    // reported as +180, also for 540, which is 180 after one full turn.
    const Case cases[] = {
        {0.0f, 90.0f, 90.0f},    {90.0f, 0.0f, -90.0f},     {10.0f, 350.0f, -20.0f},
        {350.0f, 10.0f, 20.0f},  {0.0f, 180.0f, 180.0f},    {0.0f, 540.0f, 180.0f},
        {1080.0f, 90.0f, 90.0f}, {-720.0f, -90.0f, -90.0f}, {45.0f, 45.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "DeltaAngle(" << c.current << ", " << c.target << ")");
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f);
    }
}

TEST(Mathf, AngleInterpolationGoesTheShortWayRound) {
    // 350 -> 10 crosses 0 and is not wrapped afterwards.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    // The short way from 0 to 270 is -90, so halfway is -45.
    EXPECT_NEAR(Mathf::LerpAngle(0.0f, 270.0f, 0.5f), -45.0f, 1e-4f);
    // t is clamped to 1, and the end is then -90: the same direction as 270 but not the same
    // number.
    EXPECT_NEAR(Mathf::LerpAngle(0.0f, 270.0f, 2.0f), -90.0f, 1e-4f);

    // The gap is 20 degrees through 0, so a step of 5 goes upwards from 350.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // A step of 30 covers the whole gap and returns the target as given, 10 and not 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(0.0f, 270.0f, 45.0f), -45.0f, 1e-4f);
}

TEST(Mathf, MoveTowardsStopsAtTarget) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    const Case cases[] = {
        {0.0f, 10.0f, 3.0f, 3.0f},   {10.0f, 0.0f, 3.0f, 7.0f},
        {0.0f, 10.0f, 20.0f, 10.0f},  // overshoot lands exactly on target
        {0.0f, 10.0f, 10.0f, 10.0f}, {0.0f, 10.0f, 0.0f, 0.0f},
        {5.0f, 5.0f, 1.0f, 5.0f},    {0.0f, 10.0f, -3.0f, -3.0f},  // negative delta backs away...
        {0.0f, 2.0f, -3.0f, -3.0f},                                // ...even from a target closer than |delta|
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "MoveTowards(" << c.current << ", " << c.target << ", " << c.maxDelta
                                        << ")");
        // In the last row the distance 2 is not within the signed limit of -3, so there is no snap
        // to the target and the result is 0 - 3 = -3. Comparing against the absolute delta would
        // wrongly land on 2.
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
    }
}

TEST(Mathf, ApproximatelyIsRelativeWithAFloorNearZero) {
    struct Case {
        float a, b;
        bool expected;
    };
    // At one million a gap of 0.5 passes and 2 fails, although 0.00001 is already too much at 1.
    // The tiny values near zero are subnormal floats, so a build that flushes those to zero would
    // fail the 1e-43 row.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false}, {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2.0f, false},
        {0.0f, 0.0f, true},         {0.0f, 1e-44f, true},    {0.0f, 1e-43f, false},     {-1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Approximately(" << c.a << ", " << c.b << ")");
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected);
        // The operands are swapped because the tolerance must not depend on which of them comes
        // first.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected);
    }
}

TEST(Mathf, RoundGoesHalfToEven) {
    struct Case {
        float value, expected;
    };
    // std::round would fail here, as it sends 0.5 to 1 and 2.5 to 3. Rounding -0.5 may give -0,
    // which compares equal to 0. 1e8 lies beyond 2^24, where floats have no fractional part.
    const Case cases[] = {
        {0.5f, 0.0f},   {1.5f, 2.0f}, {2.5f, 2.0f}, {3.5f, 4.0f},   {-0.5f, 0.0f}, {-1.5f, -2.0f},
        {-2.5f, -2.0f}, {2.4f, 2.0f}, {2.6f, 3.0f}, {-2.6f, -3.0f}, {7.0f, 7.0f},  {1e8f, 1e8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Round(" << c.value << ")");
        EXPECT_EQ(Mathf::Round(c.value), c.expected);
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.expected));
    }
}

TEST(Mathf, FloorAndCeilToInt) {
    EXPECT_EQ(Mathf::FloorToInt(2.7f), 2);
    // A plain cast to int would truncate -0.5 to 0; floor has to go down to -1.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(2.1f), 3);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(-3.0f), -3);
}

TEST(Mathf, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(5.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive; looking at the sign bit
    // instead would give -1.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(Mathf, MinMaxOfLists) {
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3.0f, -1.0f, 2.0f}), 3.0f);
    EXPECT_EQ(Mathf::Min({4, 9, 7}), 4);
    // With only negative numbers, a maximum that started from 0 would return 0 instead of -4.
    EXPECT_EQ(Mathf::Max({-4, -9, -7}), -4);
    // An empty list yields 0. The element type is spelled out because empty braces give the
    // compiler nothing to deduce it from.
    EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Max(std::initializer_list<int>{}), 0);
}

TEST(Mathf, SmoothStepEasesInAndOut) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // 3t^2 - 2t^3 at t = 1/4 is 0.15625.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    // Without clamping, the cubic at t = 2 would be 12 - 16 = -4 and the result -40.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, -1.0f), 0.0f);
}

// With smoothTime 1 and deltaTime 0.5: omega = 2, x = 1, decay = 1 / (1 + 1 + 0.48 + 0.235) = 1 / 2.715.
constexpr float kDecay = 1.0f / 2.715f;

TEST(Mathf, SmoothDampSingleSteps) {
    struct Case {
        const char* name;
        float current, target, velocity, maxSpeed;
        float expectedPosition, expectedVelocity;
    };
    // From rest, the step ends near position 2.63 with velocity 7.37. In the overshoot row the
    // plain formula would reach about 28.3, far past the target, so the result is set to 10 and
    // the velocity to 0.
    const Case cases[] = {
        // change = -10, temp = -10: v = 20 decay, x = 10 - 20 decay.
        {"from rest", 0.0f, 10.0f, 0.0f, Mathf::Infinity, 10.0f - 20.0f * kDecay, 20.0f * kDecay},
        // maxSpeed 2 limits the change to 2: temp = -2, v = 4 decay, x = 2 - 4 decay.
        {"speed limited", 0.0f, 10.0f, 0.0f, 2.0f, 2.0f - 4.0f * kDecay, 4.0f * kDecay},
        // Fast approach would pass 10: the guard lands on it and stops.
        {"overshoot guard", 9.9f, 10.0f, 100.0f, Mathf::Infinity, 10.0f, 0.0f},
        {"at rest on target", 10.0f, 10.0f, 0.0f, Mathf::Infinity, 10.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SmoothDamp writes the new velocity through this argument, so it needs a mutable copy of
        // the const case.
        float velocity = c.velocity;
        EXPECT_NEAR(Mathf::SmoothDamp(c.current, c.target, velocity, 1.0f, c.maxSpeed, 0.5f), c.expectedPosition,
                    1e-5f);
        EXPECT_NEAR(velocity, c.expectedVelocity, 1e-5f);
    }
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    float position = 0.0f;
    float velocity = 0.0f;
    float previous = position;
    for (int frame = 0; frame < 300; ++frame) {
        // Both position and velocity carry over from frame to frame. The 300 steps of 1/60 cover 5
        // seconds, many times the smoothTime of 0.3.
        position = Mathf::SmoothDamp(position, 5.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        // ASSERT ends the test at the first bad frame, since every later frame builds on it.
        ASSERT_LE(position, 5.0f);
        ASSERT_GE(position, previous);
        previous = position;
    }
    EXPECT_NEAR(position, 5.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(Mathf, PowersOfTwo) {
    // The usual n & (n - 1) trick also gives 0 for n = 0, so zero has to be ruled out separately.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(96));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(-4));

    struct Case {
        int value, next, closest;
    };
    // 90 is 26 above 64 but 38 below 128, so its closest power is 64 while the next one is 128.
    // Zero gives 1, the smallest power of two.
    const Case cases[] = {
        {0, 1, 1}, {1, 1, 1}, {2, 2, 2},     {5, 8, 4},       {6, 8, 8} /* tie goes up */,
        {7, 8, 8}, {8, 8, 8}, {90, 128, 64}, {100, 128, 128}, {1000, 1024, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next);
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest);
    }
}

TEST(Mathf, PerlinNoiseMatchesHandComputedSamples) {
    // At lattice points every gradient is dotted with a zero offset.
    EXPECT_EQ(Mathf::PerlinNoise(0.0f, 0.0f), 0.5f);
    // A raw noise of 0 maps to (0 + 1) * 0.5, which a float holds exactly, so no tolerance is
    // needed.
    EXPECT_EQ(Mathf::PerlinNoise(3.0f, 7.0f), 0.5f);
    EXPECT_EQ(Mathf::PerlinNoise(-2.0f, -5.0f), 0.5f);
    // (0.25, 0): hashes p[p[151]] = 36 (gradient +x) and p[p[160]] = 86 (gradient +x); fade(0.25) =
    // 0.103515625, so noise = 0.25 + (-0.75 - 0.25) * 0.103515625 = 0.146484375.
    EXPECT_NEAR(Mathf::PerlinNoise(0.25f, 0.0f), (1.0f + 0.146484375f) * 0.5f, 1e-6f);
    // (0, 0.25): the lower corner's gradient (+x) sees zero; the upper one, p[p[152]] = 108 (+y), sees -0.75.
    EXPECT_NEAR(Mathf::PerlinNoise(0.0f, 0.25f), (1.0f - 0.75f * 0.103515625f) * 0.5f, 1e-6f);
}

TEST(Mathf, PerlinNoiseIsBoundedSmoothAndPeriodic) {
    // The extremes start at the opposite ends of the allowed range, so that samples can only move
    // them inwards to real values.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 64; ++i) {
        for (int j = 0; j < 64; ++j) {
            // The grid crosses zero on both axes, and its uneven steps keep most samples off the
            // lattice points, where the noise is a flat 0.5.
            const float x = -8.0f + static_cast<float>(i) * 0.27f;
            const float y = -8.0f + static_cast<float>(j) * 0.31f;
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            // A jump at a cell border would show up as a large change over this tiny step.
            ASSERT_NEAR(Mathf::PerlinNoise(x + 0.001f, y), n, 0.01f);
            // The axes shift in opposite directions, so the period is checked both ways. The
            // tolerance allows for fraction bits lost at the larger coordinate.
            ASSERT_NEAR(Mathf::PerlinNoise(x + 256.0f, y - 256.0f), n, 1e-4f);
            lowest = Mathf::Min(lowest, n);
            highest = Mathf::Max(highest, n);
        }
    }
    // A function that returned 0.5 everywhere would pass all the checks in the loop; these two
    // require real variation.
    EXPECT_LT(lowest, 0.3f);
    EXPECT_GT(highest, 0.7f);
}

}  // namespace
}  // namespace engine
