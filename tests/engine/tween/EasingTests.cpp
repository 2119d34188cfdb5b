/*
 * Checks the easing curves as plain functions of a progress from 0 to 1, with no scene or clock. A
 * parameterised table compares single points with known values, a walk over the reflected enum
 * values pins both ends of the curves, and a sampled sweep measures how far the back curve
 * overshoots. The table catches a wrong shape, while the walk catches a curve that would leave a
 * tween slightly off its target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/reflection/EnumInfo.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/Easing.h"

namespace engine::tween {
namespace {

struct EaseCase {
    EaseType ease;
    float t;
    float expected;
    // Lets GoogleTest show a failing case as a name and a progress. The looked-up name is
    // dereferenced, so each ease in the table must be a value the reflection data knows.
    friend void PrintTo(const EaseCase& c, std::ostream* out) {
        *out << *EnumInfoOf<EaseType>().NameOf(static_cast<int>(c.ease)) << "(" << c.t << ")";
    }
};

class EaseValueTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValueTest, MatchesTheHandComputedValue) {
    const EaseCase& c = GetParam();
    // The tolerance is absolute and leaves room for float rounding only. For easeOutBounce at 0.5,
    // u is 0.5 - 1.5 / 2.75 = -0.04545, and 7.5625 u^2 + 0.75 gives the 0.765625 in the table.
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 2e-6f);
}

// Worked out by hand from each curve's formula (the bounce pieces: 7.5625 u^2 + c).
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValueTest,
    ::testing::Values(
        EaseCase{EaseType::linear, 0.3f, 0.3f}, EaseCase{EaseType::easeInQuad, 0.5f, 0.25f},
        EaseCase{EaseType::easeOutQuad, 0.5f, 0.75f}, EaseCase{EaseType::easeInOutQuad, 0.25f, 0.125f},
        EaseCase{EaseType::easeInOutQuad, 0.75f, 0.875f}, EaseCase{EaseType::easeInCubic, 0.5f, 0.125f},
        EaseCase{EaseType::easeOutCubic, 0.5f, 0.875f}, EaseCase{EaseType::easeInOutCubic, 0.25f, 0.0625f},
        EaseCase{EaseType::easeInQuart, 0.5f, 0.0625f}, EaseCase{EaseType::easeOutQuart, 0.5f, 0.9375f},
        EaseCase{EaseType::easeInOutQuart, 0.25f, 0.03125f}, EaseCase{EaseType::easeInQuint, 0.5f, 0.03125f},
        EaseCase{EaseType::easeOutQuint, 0.5f, 0.96875f}, EaseCase{EaseType::easeInOutQuint, 0.25f, 0.015625f},
        EaseCase{EaseType::easeInSine, 0.5f, 0.29289322f}, EaseCase{EaseType::easeOutSine, 0.5f, 0.70710678f},
        EaseCase{EaseType::easeInOutSine, 0.25f, 0.14644661f}, EaseCase{EaseType::easeInOutSine, 0.5f, 0.5f},
        EaseCase{EaseType::easeInExpo, 0.5f, 0.03125f}, EaseCase{EaseType::easeOutExpo, 0.5f, 0.96875f},
        EaseCase{EaseType::easeInOutExpo, 0.25f, 0.015625f}, EaseCase{EaseType::easeInCirc, 0.5f, 0.13397460f},
        EaseCase{EaseType::easeOutCirc, 0.5f, 0.86602540f}, EaseCase{EaseType::easeInOutCirc, 0.25f, 0.06698730f},
        // back: dips below 0 on the way in and overshoots 1 on the way out
        EaseCase{EaseType::easeInBack, 0.5f, -0.0876975f}, EaseCase{EaseType::easeOutBack, 0.5f, 1.0876975f},
        EaseCase{EaseType::easeInOutBack, 0.25f, -0.09968184f}, EaseCase{EaseType::easeOutBounce, 0.2f, 0.3025f},
        EaseCase{EaseType::easeOutBounce, 0.5f, 0.765625f}, EaseCase{EaseType::easeOutBounce, 0.8f, 0.94f},
        EaseCase{EaseType::easeOutBounce, 0.95f, 0.98453125f}, EaseCase{EaseType::easeInBounce, 0.5f, 0.234375f},
        EaseCase{EaseType::easeInOutBounce, 0.5f, 0.5f}, EaseCase{EaseType::easeInElastic, 0.5f, -0.015625f},
        EaseCase{EaseType::easeOutElastic, 0.5f, 1.015625f}, EaseCase{EaseType::easeInOutElastic, 0.75f, 0.98803056f},
        EaseCase{EaseType::spring, 0.5f, 1.0510158f}, EaseCase{EaseType::punch, 0.075f, 0.59460356f}));

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsExactly) {
    // Walking the reflected values brings a newly reflected curve under test without a change
    // here.
    for (const auto& [name, number] : EnumInfoOf<EaseType>().values) {
        const auto ease = static_cast<EaseType>(number);
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << name;
        // Punch swings out and comes back, so it ends where it began, at 0.
        const float end = ease == EaseType::punch ? 0.0f : 1.0f;
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), end) << name;
        EXPECT_EQ(Easing::EndValue(ease), end) << name;
        // Continuous into the end: writing the exact end value is no visible jump.
        EXPECT_NEAR(Easing::Evaluate(ease, 0.99999f), end, 0.01f) << name;
    }
}

TEST(EasingTest, BackOvershootsByAboutTenPercent) {
    float highest = 0.0f;
    // A thousand steps are fine enough: the curve is flat around its peak, so missing the true top
    // by half a step barely changes the reading.
    for (int i = 0; i <= 1000; ++i) highest = std::fmax(highest, Easing::Evaluate(EaseType::easeOutBack, i / 1000.0f));
    EXPECT_NEAR(highest, 1.1f, 1e-3f);
}

}  // namespace
}  // namespace engine::tween
