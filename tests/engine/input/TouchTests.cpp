/*
 * Checks how injected touch events become the list of touches that Input reports in each frame.
 * Most tests are tables of frames: RunFrames injects a frame's events, ticks once and lets
 * ExpectTouches compare the complete list, including its order. A touch shows Began for one full
 * frame, then Moved or Stationary, then Ended or Canceled for one frame before it disappears.
 * Events that would cut the Began or the final frame short are held over to the next Tick. The
 * closing tests look at timing, tap counting and indexes outside the list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine::testing {
namespace {

// The fields of a Touch that the tables compare; timing and tap count have tests of their own.
struct Seen {
    int32_t fingerId;
    TouchPhase phase;
    Vector2 position;
    // Motion within this frame, which is zero for a touch that has just begun.
    Vector2 delta;
};

// Compares the whole list, so a touch too many fails as surely as a missing one, and position in
// the list matters.
void ExpectTouches(const std::vector<Seen>& expected) {
    // Leaves this helper before any index is used if the count is wrong. It does not stop the
    // calling test, so RunFrames goes on to the later frames.
    ASSERT_EQ(Input::touchCount(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("touch " + std::to_string(i));
        const Touch touch = Input::GetTouch(static_cast<int>(i));
        EXPECT_EQ(touch.fingerId, expected[i].fingerId);
        EXPECT_EQ(touch.phase, expected[i].phase);
        EXPECT_EQ(touch.position, expected[i].position);
        EXPECT_EQ(touch.deltaPosition, expected[i].delta);
    }
}

// One step of a table: what to inject before the Tick and the touches expected after it.
struct Frame {
    // May be null for a frame without events.
    std::function<void(InputSystem&)> inject;
    std::vector<Seen> expected;
};

// Runs all frames in one context, so each row builds on the touches left by the rows before it.
// Frames are numbered from 1 in failure messages.
void RunFrames(TestContext& context, const std::vector<Frame>& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        // Calling an empty std::function would throw, hence the test.
        if (frames[i].inject) frames[i].inject(World::Current().GetOrAddSystem<InputSystem>());
        context.Tick();
        ExpectTouches(frames[i].expected);
    }
}

TEST(TouchTest, PhasesOverFrames) {
    TestContext context;
    RunFrames(context, {
                           {[](InputSystem& in) {
                                in.TouchBegan(0, {10, 20});
                            },
                            {{0, TouchPhase::Began, {10, 20}, {0, 0}}}},
                           {nullptr, {{0, TouchPhase::Stationary, {10, 20}, {0, 0}}}},
                           {[](InputSystem& in) {
                                // From (10, 20) to (14, 23) gives the delta (4, 3).
                                in.TouchMoved(0, {14, 23});
                            },
                            {{0, TouchPhase::Moved, {14, 23}, {4, 3}}}},
                           {[](InputSystem& in) {
                                // Two moves in one frame show as a single Moved touch at the last
                                // position, with the delta from the previous frame: (20, 30) -
                                // (14, 23) = (6, 7).
                                in.TouchMoved(0, {15, 25});
                                in.TouchMoved(0, {20, 30});
                            },
                            {{0, TouchPhase::Moved, {20, 30}, {6, 7}}}},
                           {nullptr, {{0, TouchPhase::Stationary, {20, 30}, {0, 0}}}},
                           {[](InputSystem& in) {
                                // Ending a touch leaves it in the list for this frame; the empty
                                // row after next event-free Tick shows it gone.
                                in.TouchEnded(0, {20, 30});
                            },
                            {{0, TouchPhase::Ended, {20, 30}, {0, 0}}}},
                           {nullptr, {}},
                       });
}

TEST(TouchTest, TwoFingersKeepTheirIdsAndOrder) {
    TestContext context;
    RunFrames(context,
              {
                  {[](InputSystem& in) {
                       // The higher id begins first on purpose: the list follows the order in
                       // which touches began, not the finger ids.
                       in.TouchBegan(7, {100, 100});
                       in.TouchBegan(2, {300, 100});
                   },
                   {{7, TouchPhase::Began, {100, 100}, {0, 0}}, {2, TouchPhase::Began, {300, 100}, {0, 0}}}},
                  {[](InputSystem& in) {
                       in.TouchMoved(2, {310, 100});
                   },
                   {{7, TouchPhase::Stationary, {100, 100}, {0, 0}}, {2, TouchPhase::Moved, {310, 100}, {10, 0}}}},
                  {[](InputSystem& in) {
                       // Finger 7 keeps index 0 while it reads Ended. Once it is gone finger 2
                       // moves up to index 0, so a finger must be followed by its id and not by
                       // its index.
                       in.TouchEnded(7, {100, 100});
                   },
                   {{7, TouchPhase::Ended, {100, 100}, {0, 0}}, {2, TouchPhase::Stationary, {310, 100}, {0, 0}}}},
                  {[](InputSystem& in) {
                       // A canceled touch is also shown for one frame before it is removed.
                       in.TouchCanceled(2, {310, 100});
                   },
                   {{2, TouchPhase::Canceled, {310, 100}, {0, 0}}}},
                  {nullptr, {}},
              });
}

// Every touch reads Began for a whole frame, so a tap shorter than a frame is never lost.
TEST(TouchTest, EventsAfterBeganInOneFrameWaitForTheNext) {
    TestContext context;
    RunFrames(context,
              {
                  {[](InputSystem& in) {
                       // Only the begin shows in this frame. The move and the end wait, and in the
                       // next frame give Ended at (8, 9) with the delta (3, 4).
                       in.TouchBegan(1, {5, 5});
                       in.TouchMoved(1, {8, 9});
                       in.TouchEnded(1, {8, 9});
                       // Holding back finger 1's events does not delay another finger's begin.
                       in.TouchBegan(4, {50, 50});
                   },
                   {{1, TouchPhase::Began, {5, 5}, {0, 0}}, {4, TouchPhase::Began, {50, 50}, {0, 0}}}},
                  // The held-over move and end of finger 1 arrive together: the end wins, motion adds up.
                  {nullptr, {{1, TouchPhase::Ended, {8, 9}, {3, 4}}, {4, TouchPhase::Stationary, {50, 50}, {0, 0}}}},
                  {[](InputSystem& in) {
                       // One id cannot stand for two touches in the same frame, so the new begin
                       // waits until the old touch has shown Ended.
                       in.TouchEnded(4, {50, 50});
                       in.TouchBegan(4, {60, 60});  // the same finger again, while its old touch ends
                   },
                   {{4, TouchPhase::Ended, {50, 50}, {0, 0}}}},
                  {nullptr, {{4, TouchPhase::Began, {60, 60}, {0, 0}}}},
              });
}

TEST(TouchTest, ImpossibleSequencesAreIgnoredWithAWarning) {
    TestContext context;
    RunFrames(context, {
                           {[](InputSystem& in) {
                                // Moving or ending a finger that is not down creates no touch; the
                                // valid begin that follows is still applied.
                                in.TouchMoved(3, {1, 1});
                                in.TouchEnded(5, {1, 1});
                                in.TouchBegan(6, {2, 2});
                            },
                            {{6, TouchPhase::Began, {2, 2}, {0, 0}}}},
                           {[](InputSystem& in) {
                                // Finger 6 is already down, so this begin changes neither its
                                // position nor its phase. With the two events of the first frame
                                // it makes the three warnings counted below.
                                in.TouchBegan(6, {9, 9});
                            },
                            {{6, TouchPhase::Stationary, {2, 2}, {0, 0}}}},
                       });
    EXPECT_EQ(context.log().Texts(LogLevel::Warning).size(), 3u);
}

// While a finger rests, deltaTime keeps growing: three idle frames give 0.06. The frame of a move
// still reports the time since the previous change, 4 x 0.02 = 0.08, and counting restarts after
// it, so a move in the next frame reads 0.02.
TEST(TouchTest, DeltaTimeCountsFromTheLastChange) {
    TestContext context;  // 0.02 s frames
    InputSystem& input = World::Current().GetOrAddSystem<InputSystem>();
    input.TouchBegan(0, {0, 0});
    context.Tick();
    EXPECT_EQ(Input::GetTouch(0).deltaTime, 0.0f);
    context.Tick(3);
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, 0.06f, 1e-6f);
    input.TouchMoved(0, {1, 0});
    context.Tick();
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, 0.08f, 1e-6f);
    input.TouchMoved(0, {2, 0});
    context.Tick();
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, 0.02f, 1e-6f);
}

TEST(TouchTest, QuickTapsOnOneSpotCountUp) {
    TestContext context;
    InputSystem& input = World::Current().GetOrAddSystem<InputSystem>();
    // Performs one complete tap of three frames. The count is read while the touch is in its Began
    // frame, because after the final Tick the touch has left the list.
    const auto tap = [&](Vector2 at) {
        input.TouchBegan(0, at);
        context.Tick();
        const int count = Input::GetTouch(0).tapCount;
        input.TouchEnded(0, at);
        context.Tick(2);
        return count;
    };
    EXPECT_EQ(tap({100, 100}), 1);
    // A shift of 10 still counts as the same spot, while the next tap, 290 away, starts again at
    // 1.
    EXPECT_EQ(tap({110, 100}), 2);
    EXPECT_EQ(tap({400, 100}), 1);  // too far away
    context.Tick(30);               // 0.6 s later: too late
    // Same place as the tap before, so the pause alone must reset the count.
    EXPECT_EQ(tap({400, 100}), 1);
}

TEST(TouchTest, IndexOutsideTheTouchesAnswersADefaultTouch) {
    TestContext context;
    context.Tick();
    // An index past the end gives a placeholder touch, recognisable by finger id -1, so callers
    // get a value to read even without touches. The two wrong indexes, 0 and -1, log one error
    // each.
    const Touch none = Input::GetTouch(0);
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_EQ(none.phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetTouch(-1).fingerId >= 0);
    EXPECT_EQ(context.log().Texts(LogLevel::Error).size(), 2u);
}

}  // namespace
}  // namespace engine::testing
