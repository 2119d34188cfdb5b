/*
 * Checks a scale pulse that goes wide and flat, then narrow and tall, then back to the recorded
 * scale. The first test calls the pure scale function with chosen progress values; the others run
 * whole pulses on an object and sample its scale frame by frame. The pulse steers x and y and
 * takes z as it finds it, but its end writes all three axes. Destroying the component in mid-pulse
 * and giving it unusable settings are covered as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "MotionTest.h"
#include "kit/motion/LocalScaleSquashAndStretchAnimation.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::HasSubstr;
using Squash = LocalScaleSquashAndStretchAnimation;

TEST(LocalScaleSquashAndStretchAnimationPulse, EachThirdMovesTowardsItsShapeFromTheScaleItNames) {
    const engine::Vector3 o(2.0f, 4.0f, 5.0f);
    struct Case {
        float T;
        engine::Vector3 current;
        engine::Vector3 expected;
    };
    // With 0.1 the wide shape is (2.2, 3.6) and the tall one (1.8, 4.4). The thirds meet at 0.33
    // and 0.66, so 0.165 and 0.495 lie half way through the first two. Only the first third starts
    // from the recorded x and y, which is why its current values of 9 leave no trace; z is the
    // current 7 throughout.
    const Case cases[] = {
        {0.0f, {9.0f, 9.0f, 7.0f}, {2.0f, 4.0f, 7.0f}},    // from the recorded scale, not the current
        {0.165f, {9.0f, 9.0f, 7.0f}, {2.1f, 3.8f, 7.0f}},  // half way to wide and flat
        {0.495f, {2.2f, 3.6f, 7.0f}, {2.0f, 4.0f, 7.0f}},  // half way from the current to narrow and tall
        {0.83f, {1.8f, 4.4f, 7.0f}, {1.9f, 4.2f, 7.0f}},   // half way back
        {1.0f, {1.8f, 4.4f, 7.0f}, {2.0f, 4.0f, 7.0f}},    // on the recorded scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.T);
        EXPECT_TRUE(Near(Squash::PulseScale(c.T, o, c.current, 0.1f), c.expected));
    }
}

class LocalScaleSquashAndStretchAnimationTest : public MotionTest {
protected:
    // Short steps, so that some frame falls close to each extreme of the pulse; the checks on the
    // extremes allow just 0.01.
    LocalScaleSquashAndStretchAnimationTest() : MotionTest(0.005f) {}

    Squash* MakeSquash(const std::function<void(Squash&)>& more = {}) {
        return Make<Squash>("Jelly", [&](Squash& s) {
            s.transform()->localScale({2.0f, 4.0f, 5.0f});
            if (more) more(s);
        });
    }
};

TEST_F(LocalScaleSquashAndStretchAnimationTest, APulseGoesWideThenTallThenEndsExactlyOnTheRecordedScale) {
    Squash* squash = MakeSquash();
    squash->SquashAndStretch();
    // Starting values outside the expected range, so the first sample in each third replaces them.
    float widest = 0, flattest = 10, narrowest = 10, tallest = 0;
    for (int frame = 0; frame < 100; ++frame) {
        context.Tick();
        const engine::Vector3 s = squash->transform()->localScale();
        const float x = s.x / 2.0f, y = s.y / 4.0f;
        EXPECT_FLOAT_EQ(s.z, 5.0f);
        // The pulse is counted as 60 frames, 0.3 s at this step. Integer division puts the borders
        // at frames 19 and 39, and the samples after that only matter for z and the final scale.
        if (frame < 60 * 33 / 100) {
            widest = std::max(widest, x);
            flattest = std::min(flattest, y);
        } else if (frame < 60 * 66 / 100) {
            narrowest = std::min(narrowest, x);
            tallest = std::max(tallest, y);
        }
    }
    EXPECT_NEAR(widest, 1.1f, 0.01f);
    EXPECT_NEAR(flattest, 0.9f, 0.01f);
    EXPECT_NEAR(narrowest, 0.9f, 0.01f);
    EXPECT_NEAR(tallest, 1.1f, 0.01f);
    EXPECT_EQ(squash->transform()->localScale(), engine::Vector3(2.0f, 4.0f, 5.0f));
    // A plain float comparison, which admits no tolerance.
    EXPECT_EQ(squash->transform()->localScale().x, 2.0f) << "exactly, not approximately";
}

TEST_F(LocalScaleSquashAndStretchAnimationTest, TheBaseMomentsStartPulsesAndTheEndRestoresAllThreeAxes) {
    Squash* squash = MakeSquash([](Squash& s) { s._OnEnable = true; });
    context.Tick(20);
    EXPECT_GT(squash->transform()->localScale().x, 2.05f) << "the activation started a pulse";
    // Sets z off its recorded 5 in mid-pulse. The pulse carries the current z along, so only a
    // final write of the whole recorded scale can bring the 5 back.
    squash->transform()->localScale({2.0f, 4.0f, 9.0f});
    context.Tick(80);
    EXPECT_EQ(squash->transform()->localScale(), engine::Vector3(2.0f, 4.0f, 5.0f));
}

TEST_F(LocalScaleSquashAndStretchAnimationTest, APulseOutlivingItsComponentDoesNothing) {
    Squash* squash = MakeSquash();
    // Fetched while the component exists, because only the component is destroyed below and its
    // object stays.
    engine::Transform* transform = squash->transform();
    squash->SquashAndStretch();
    // 0.05 s is about half of the first third, so the scale is visibly off the recorded one and a
    // late write or a reset would show.
    context.Tick(10);
    const engine::Vector3 left = transform->localScale();
    engine::Object::DestroyImmediate(squash);
    context.Tick(80);
    EXPECT_EQ(transform->localScale(), left);
}

TEST_F(LocalScaleSquashAndStretchAnimationTest, BrokenSettingsWarnAndNeverWriteNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float time : {-1.0f, nan}) {
        Squash* squash = MakeSquash([&](Squash& s) { s._Time = time; });
        EXPECT_THAT(::testing::PrintToString(Warnings(*squash)), HasSubstr("_Time must be 0 or more seconds"));
        squash->SquashAndStretch();
        context.Tick(2);
        EXPECT_EQ(squash->transform()->localScale(), engine::Vector3(2.0f, 4.0f, 5.0f)) << "times out at once";
        engine::Object::DestroyImmediate(squash->gameObject());
    }
    Squash* squash = MakeSquash([&](Squash& s) { s._Value = nan; });
    EXPECT_THAT(::testing::PrintToString(Warnings(*squash)), HasSubstr("_Value must be a finite number"));
    squash->SquashAndStretch();
    // 70 frames outlast the 60 of the pulse, so each third and the end are run through with the
    // NaN value.
    for (int frame = 0; frame < 70; ++frame) {
        context.Tick();
        ASSERT_TRUE(IsFinite(squash->transform()->localScale()));
    }
    EXPECT_TRUE(Warnings(*MakeSquash()).empty());
}

}  // namespace
}  // namespace QuorvelGameKit::testing
