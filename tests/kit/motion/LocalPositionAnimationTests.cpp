/*
 * Checks an animation that adds a curve-scaled offset to a start position. The fixture builds a
 * run that starts on activation, and the tests tick it and read the position together with the
 * component's _playing, _currentTime and _startPos. Starting, replaying and reactivating are kept
 * apart, because they treat the clock and the start position differently. The last test feeds in
 * unusable settings and expects a warning before the first frame and a finite position after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "MotionTest.h"
#include "kit/motion/LocalPositionAnimation.h"
#include "kit/variables/FloatVariable.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::HasSubstr;

// Quarter-second frames: a run of 1 s ends in its fourth frame with exact times.
class LocalPositionAnimationTest : public MotionTest {
protected:
    // 0.25 has an exact binary form, so four steps add up to exactly 1 and the end falls in the
    // fourth frame without rounding.
    LocalPositionAnimationTest() : MotionTest(0.25f) {}

    LocalPositionAnimation* MakeRun(float time, bool loop,
                                    const std::function<void(LocalPositionAnimation&)>& more = {}) {
        return Make<LocalPositionAnimation>("Pickup", [&](LocalPositionAnimation& a) {
            a.transform()->localPosition({1.0f, 2.0f, 3.0f});
            a._StartOnEnable = true;
            a._IsLoop = loop;
            a._Value.Constance = {4.0f, 0.0f, -8.0f};
            a._Time.FloatValue = time;
            a._Curve = Ramp();
            // Runs after the defaults so that a test can replace any of them. An empty function,
            // the default argument, has to be skipped, as calling it would throw.
            if (more) more(a);
        });
    }
};

TEST_F(LocalPositionAnimationTest, OffsetsFromTheStartByTheCurveAndStopsOrLoopsAtTheEnd) {
    struct Case {
        const char* name;
        float time;
        bool loop;
        int frames;
        float expectedX;  // start 1 + 4 x curve
        float expectedZ;  // start 3 - 8 x curve
        bool playing;
        float currentTime;
    };
    // One frame of a 1 s run is a quarter of the curve: x = 1 + 4 x 0.25 = 2 and z = 3 - 8 x 0.25
    // = 1. A loop's fourth frame shows the end position although its clock is already back at 0.
    // In the 0.6 s run the third frame would reach 0.75, so the clock is held at 0.6 and the full
    // offset applies.
    const Case cases[] = {
        {"one frame in", 1.0f, false, 1, 2.0f, 1.0f, true, 0.25f},
        {"last frame reaches the end", 1.0f, false, 4, 5.0f, -5.0f, false, 1.0f},
        {"after the end it stays", 1.0f, false, 7, 5.0f, -5.0f, false, 1.0f},
        {"a loop shows the end, then starts over", 1.0f, true, 4, 5.0f, -5.0f, true, 0.0f},
        {"a loop continues from the curve's start", 1.0f, true, 5, 2.0f, 1.0f, true, 0.25f},
        {"the time is clamped to the run", 0.6f, false, 3, 5.0f, -5.0f, false, 0.6f},
        {"time 0 applies the curve at 0 and ends", 0.0f, false, 1, 1.0f, 3.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalPositionAnimation* a = MakeRun(c.time, c.loop);
        context.Tick(c.frames);
        EXPECT_TRUE(Near(a->transform()->localPosition(), {c.expectedX, 2.0f, c.expectedZ}));
        EXPECT_EQ(a->_playing, c.playing);
        EXPECT_FLOAT_EQ(a->_currentTime, c.currentTime);
        engine::Object::DestroyImmediate(a->gameObject());
    }
}

// The ramp's offset at 0 is nothing, so it cannot tell a written start value from no write at all.
// A curve that begins at 0.5 can: x = 1 + 4 x 0.5 = 3 and z = 3 - 8 x 0.5 = -1.
TEST_F(LocalPositionAnimationTest, ZeroTimeUsesTheCurvesStartValue) {
    LocalPositionAnimation* a = MakeRun(
        0.0f, false, [](LocalPositionAnimation& r) { r._Curve = engine::AnimationCurve::Linear(0, 0.5f, 1, 1); });
    context.Tick();
    EXPECT_TRUE(Near(a->transform()->localPosition(), {3.0f, 2.0f, -1.0f}));
    EXPECT_FALSE(a->_playing);
}

TEST_F(LocalPositionAnimationTest, PlayDuringARunChangesNothingAndAfterItStartsFromTheStartPosition) {
    LocalPositionAnimation* a = MakeRun(1.0f, false);
    context.Tick(2);
    a->Play();
    EXPECT_FLOAT_EQ(a->_currentTime, 0.5f) << "a running animation is not restarted";
    // These two frames complete the second only if the call above left the clock at 0.5; a
    // restarted run would still be playing.
    context.Tick(2);
    ASSERT_FALSE(a->_playing);

    a->Play();
    context.Tick();
    // A run that began at the end position, (5, 2, -5), would stand at (6, 2, -7) here.
    EXPECT_TRUE(Near(a->transform()->localPosition(), {2.0f, 2.0f, 1.0f})) << "from _startPos, not from the end";
}

TEST_F(LocalPositionAnimationTest, ReactivationTakesTheStartWhereTheObjectStandsOrAtZero) {
    for (const bool startAtZero : {false, true}) {
        SCOPED_TRACE(startAtZero ? "_StartPosIsZero" : "current position");
        LocalPositionAnimation* a =
            MakeRun(1.0f, false, [&](LocalPositionAnimation& r) { r._StartPosIsZero = startAtZero; });
        context.Tick(2);
        const engine::Vector3 midRun = a->transform()->localPosition();
        a->gameObject()->SetActive(false);
        a->gameObject()->SetActive(true);
        EXPECT_FLOAT_EQ(a->_currentTime, 0.5f) << "Play does not restart the run in progress";
        // The clock is kept but the start is taken anew: half way through, the object stands at
        // (3, 2, -1), and that becomes _startPos unless the zero option is set.
        EXPECT_TRUE(Near(a->_startPos, startAtZero ? engine::Vector3::zero() : midRun));
        engine::Object::DestroyImmediate(a->gameObject());
    }
}

// Settings that cannot work are listed before the scene runs, and at run time leave the
// transform finite: a duration that is not positive ends the run at once, a value that is not a
// number is not written, a shared value that is not set is not read.
TEST_F(LocalPositionAnimationTest, BrokenSettingsWarnAndNeverWriteNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(LocalPositionAnimation&)> setup;
        const char* warning;
        // Whether the run is over after one frame. A broken duration ends it, while a broken value
        // only prevents the write and the clock runs on, so that run is still playing at 0.25 s.
        bool ends;
    };
    const Case cases[] = {
        {"negative time", [](LocalPositionAnimation& a) { a._Time.FloatValue = -1.0f; }, "_Time must be 0 or more",
         true},
        {"NaN time", [&](LocalPositionAnimation& a) { a._Time.FloatValue = nan; }, "_Time must be 0 or more", true},
        {"NaN value", [&](LocalPositionAnimation& a) { a._Value.Constance.x = nan; }, "_Value must hold finite", false},
        {"missing variable", [](LocalPositionAnimation& a) { a._Time.Mode = 1; }, "_Time reads a FloatVariable", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 1 s passed here is valid, so what goes wrong comes from the case's setup alone.
        LocalPositionAnimation* a = MakeRun(1.0f, false, c.setup);
        EXPECT_THAT(::testing::PrintToString(Warnings(*a)), HasSubstr(c.warning));
        context.Tick();
        EXPECT_TRUE(IsFinite(a->transform()->localPosition()));
        EXPECT_EQ(a->_playing, !c.ends);
        engine::Object::DestroyImmediate(a->gameObject());
    }
    EXPECT_TRUE(Warnings(*MakeRun(0.0f, false)).empty()) << "a time of 0 is a valid setting";
}

}  // namespace
}  // namespace QuorvelGameKit::testing
