/*
 * Checks in which frames Timer raises its start and end events. Make activates a fully set up
 * timer, and Frames ticks the world and returns one entry per frame, so an expected list reads as
 * a timeline. The cases cover repeating, a zero duration, frames of no time and a restart in the
 * middle of a run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogicTest.h"
#include "kit/logic/Timer.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;

class TimerTest : public LogicTest {
protected:
    Timer* Make(float seconds, bool repeat) {
        auto* timer = MakeInactive<Timer>();
        timer->_StartOnEnable = true;
        timer->_Time.FloatValue = seconds;
        timer->Repeat = repeat;
        Watch(timer->StartCallBack, "start");
        Watch(timer->EndCallBack, "end");
        // Activation comes last because _StartOnEnable starts the run then, so the settings and
        // listeners must already be in place.
        timer->gameObject()->SetActive(true);
        return timer;
    }
    // Each frame's events, "-" for a frame without any.
    Lines Frames(int count) {
        Lines frames;
        for (int i = 0; i < count; ++i) {
            lines.clear();
            context.Tick();
            std::string frame;
            // Two events in one frame would read "start+end", so the expected lists also prove
            // that start and end fall in separate frames.
            for (const std::string& line : lines) frame += (frame.empty() ? "" : "+") + line;
            frames.push_back(frame.empty() ? "-" : frame);
        }
        return frames;
    }
};

// 0.3 s at 0.1 s a frame: the start in the first frame, the end in the frame after 0.3 s, so
// one run per duration plus a frame.
TEST_F(TimerTest, ARepeatingTimerAlternatesStartAndEndOneRunPerDurationPlusAFrame) {
    Make(0.3f, true);
    EXPECT_THAT(Frames(10), ElementsAre("start", "-", "-", "end", "start", "-", "-", "end", "start", "-"));
}

TEST_F(TimerTest, ARunOfZeroSecondsEndsInItsFirstFrameWithoutAStart) {
    Timer* timer = Make(0.0f, false);
    EXPECT_THAT(Frames(3), ElementsAre("end", "-", "-"));
    EXPECT_FALSE(timer->_start);
}

TEST_F(TimerTest, StartedWhileTheFrameTimeIsZeroItRaisesTheStartEveryFrame) {
    context.frameTime = 0.0f;
    Make(1.0f, false);
    // The start belongs to a count of 0, and a frame of no time leaves the count there, so it is
    // raised again. At 0.25 s a frame the count then reaches 1 after four frames and the fifth
    // raises the end.
    EXPECT_THAT(Frames(3), ElementsAre("start", "start", "start"));
    context.frameTime = 0.25f;
    EXPECT_THAT(Frames(6), ElementsAre("start", "-", "-", "-", "end", "-"));
}

TEST_F(TimerTest, StartTimerRestartsARunningTimerWithTheNewDuration) {
    Timer* timer = Make(10.0f, false);
    Frames(3);
    timer->_StartTimer(0.1f);
    EXPECT_EQ(timer->_tang, 0.0f);
    EXPECT_THAT(Frames(3), ElementsAre("start", "end", "-"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
