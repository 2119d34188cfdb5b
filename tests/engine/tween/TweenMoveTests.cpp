/*
 * Runs move tweens frame by frame and checks where the object is, how many tweens are left and
 * which completions were heard. The cases go from timing (duration, speed, delay, time scale,
 * loops) through curved paths and facing along them to relative moves, completion calls and what
 * ends a tween early. Expected positions follow from frames times frame length, mostly with linear
 * easing so that progress equals elapsed time over duration. The path curve is also tested alone,
 * and the tests that use it through a tween then build the same curve to get their expected
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "TestContext.h"
#include "TweenTestSupport.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenSystem.h"

namespace engine::tween {
namespace {

using engine::testing::TestContext;
using testing::CompletionReceiver;
using testing::ExpectExactly;
using testing::ExpectNear;
using testing::MakeAt;

TEST(TweenMoveTest, MovesFromTheNextFrameAndEndsExactlyOnTheTarget) {
    TestContext context;  // 0.02 s frames
    GameObject* mover = MakeAt("mover", Vector3(0.1f, 0, 0));
    const Vector3 target(3.3f, -1.7f, 0.7f);
    ASSERT_TRUE(Tween::MoveTo(mover, Tween::Hash("position", target, "time", 1.0f, "easetype", EaseType::linear)));
    EXPECT_EQ(Tween::Count(mover), 1u);

    // Ten frames are 0.2 s of a 1 s move, so a fifth of the way.
    context.Tick(10);
    ExpectNear(mover->transform()->position(), Vector3::Lerp(Vector3(0.1f, 0, 0), target, 0.2f));
    context.Tick(39);
    EXPECT_FALSE(mover->transform()->position() == target) << "49 frames are not yet a second";
    context.Tick(1);
    // Compared exactly: these coordinates have no exact float form, so a last step that only came
    // close would show here.
    ExpectExactly(mover->transform()->position(), target);
    EXPECT_EQ(Tween::Count(mover), 0u);
    context.Tick(5);
    ExpectExactly(mover->transform()->position(), target);
}

TEST(TweenMoveTest, AMoveStartedInsideAFrameFirstMovesInTheNext) {
    TestContext context;
    GameObject* mover = MakeAt("mover", Vector3::zero());
    // Starts the move from inside a component's Update, and on its first frame only. Starting it
    // again on later frames would keep replacing the move.
    struct Starter : Behaviour {
        GameObject* mover = nullptr;
        int frames = 0;
        void Update() override {
            if (++frames == 1)
                Tween::MoveTo(mover, Tween::Hash("position", Vector3(1, 0, 0), "time", 0.1f, "easetype", "linear"));
        }
    };
    GameObject::Create("starter")->AddComponent<Starter>()->mover = mover;
    context.Tick(1);  // the starter's first Update starts the move
    ExpectExactly(mover->transform()->position(), Vector3::zero());
    // The first moving frame covers a full 0.02 s of the 0.1 s, which is 0.2 units.
    context.Tick(1);
    ExpectNear(mover->transform()->position(), Vector3(0.2f, 0, 0));
    // Four more make five moving frames. The frame in which the move was started does not count
    // towards its time.
    context.Tick(4);
    ExpectExactly(mover->transform()->position(), Vector3(1, 0, 0));
}

TEST(TweenMoveTest, SpeedSetsTheDurationFromTheDistanceAndWinsOverTime) {
    TestContext context;
    GameObject* mover = MakeAt("mover", Vector3::zero());
    // 10 units at 5 units per second: 2 s, whatever "time" says.
    Tween::MoveTo(mover, Tween::Hash("position", Vector3(10, 0, 0), "speed", 5.0f, "time", 0.5f, "easetype", "linear"));
    // One second at 5 units per second. Had the time of 0.5 s been used, the object would already
    // be at 10.
    context.Tick(50);
    ExpectNear(mover->transform()->position(), Vector3(5, 0, 0));
    // One frame short of 2 s, so the tween must still be running.
    context.Tick(49);
    EXPECT_EQ(Tween::Count(mover), 1u);
    context.Tick(1);
    ExpectExactly(mover->transform()->position(), Vector3(10, 0, 0));
    EXPECT_EQ(Tween::Count(mover), 0u);
}

TEST(TweenMoveTest, DelayHoldsStillThenRunsTheWholeTime) {
    TestContext context;
    GameObject* mover = MakeAt("mover", Vector3::zero());
    Tween::MoveTo(mover, Tween::Hash("position", Vector3(0, 4, 0), "time", 1.0f, "delay", 0.5f, "easetype", "linear"));
    // The delay lasts 25 frames, so after 20 the object is still waiting.
    context.Tick(20);
    ExpectExactly(mover->transform()->position(), Vector3::zero());
    // Moved while waiting: the move starts from where the object is when the delay ends.
    mover->transform()->position(Vector3(2, 0, 0));
    // The 25th frame uses up the delay. The object is still where it was put by hand.
    context.Tick(5);
    ExpectExactly(mover->transform()->position(), Vector3(2, 0, 0));
    // Half of the move from (2, 0, 0) to (0, 4, 0) is (1, 2, 0). A start remembered from the call
    // would give (0, 2, 0).
    context.Tick(25);
    ExpectNear(mover->transform()->position(), Vector3(1, 2, 0));
    context.Tick(25);
    ExpectExactly(mover->transform()->position(), Vector3(0, 4, 0));
}

TEST(TweenMoveTest, FrameTimeIsScaled) {
    TestContext context;
    GameObject* mover = MakeAt("mover", Vector3::zero());
    Time::timeScale(0.5f);
    Tween::MoveTo(mover, Tween::Hash("position", Vector3(1, 0, 0), "time", 1.0f, "easetype", "linear"));
    // At half speed 50 frames pass only 0.5 s of game time, so the 1 s move needs 100 frames.
    context.Tick(50);
    ExpectNear(mover->transform()->position(), Vector3(0.5f, 0, 0));
    context.Tick(50);
    ExpectExactly(mover->transform()->position(), Vector3(1, 0, 0));
}

// One loop type with the x values expected from it, one per frame, so the length of the list also
// sets how long the case runs.
struct LoopCase {
    LoopType loop;
    std::vector<float> positions;  // x after each frame of 0.25 s, for a 1 s move from 0 to 1
    friend void PrintTo(const LoopCase& c, std::ostream* out) { *out << static_cast<int>(c.loop); }
};

class TweenLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoopTest, PositionsAtKnownTimesAndNoCompletion) {
    const LoopCase& c = GetParam();
    TestContext context(0.25f);
    GameObject* mover = MakeAt("mover", Vector3::zero());
    // Listens on the moved object so the test can prove that reaching an end of the loop is not
    // reported as completion.
    CompletionReceiver* receiver = CompletionReceiver::AddTo(mover);
    Tween::MoveTo(mover, Tween::Hash("position", Vector3(1, 0, 0), "time", 1.0f, "easetype", EaseType::linear,
                                     "looptype", c.loop, "oncomplete", "_onComplete"));
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
        context.Tick(1);
        EXPECT_NEAR(mover->transform()->position().x, c.positions[i], 1e-5f) << "frame " << i + 1;
    }
    EXPECT_EQ(Tween::Count(mover), 1u) << "a looping tween never ends";
    EXPECT_EQ(receiver->calls, 0);
}

// Both lists show the end value for one frame before the loop turns. After 1.25 s the plain loop
// is at 0.25 of a new run, while ping-pong is a quarter of the way back, at 0.75. Each case runs
// past 2 s to cover the second turn as well.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{LoopType::loop, {0.25f, 0.5f, 0.75f, 1.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.25f}},
                      LoopCase{LoopType::pingPong, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f}}));

TEST(TweenPathTest, TheCurvePassesEveryPointAndEndsExactlyOnTheLast) {
    const std::vector<Vector3> points{{0, 0, 0}, {2, 0, 0}, {4, 2, 1}, {6, 0, 0}, {6, -3, 0}};
    TweenPath path;
    path.Build(points);
    // The ends are compared exactly, as a move along the path has to finish on its last point; the
    // points between get a small tolerance.
    ExpectExactly(path.Evaluate(0.0f), points.front());
    ExpectExactly(path.Evaluate(1.0f), points.back());
    // Evaluate takes a share of the whole length, so a point's distance along the curve is divided
    // by the total to find it.
    for (std::size_t i = 0; i < points.size(); ++i)
        ExpectNear(path.Evaluate(path.LengthAtPoint(i) / path.length()), points[i], 1e-4f);
    // Longer than the straight legs between the points, but not by much: a curve, not a detour.
    float legs = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) legs += Vector3::Distance(points[i - 1], points[i]);
    EXPECT_GT(path.length(), legs);
    EXPECT_LT(path.length(), legs * 1.15f);
    // Walked by distance: equal steps of s are equal steps along the curve.
    std::vector<float> steps;
    // Measures 100 steps of one hundredth of the length each. The straight distance between
    // neighbours stands in for the arc, which is close enough for steps this short.
    for (int i = 1; i <= 100; ++i)
        steps.push_back(Vector3::Distance(path.Evaluate((i - 1) / 100.0f), path.Evaluate(i / 100.0f)));
    const auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
    const float mean = path.length() / 100.0f;
    // If the curve were walked by its raw parameter, long and short legs would give steps of
    // clearly different size and break this limit.
    EXPECT_LT(*longest - *shortest, 0.02f * mean);
}

TEST(TweenPathTest, APathMoveGoesThroughEveryPointAtTheGivenSpeed) {
    // Short frames keep the samples close together: at 4 units per second the object moves 0.04
    // units per frame.
    TestContext context(0.01f);
    GameObject* mover = MakeAt("mover", Vector3(0, 0, 0));
    const std::vector<Vector3> points{{2, 0, 0}, {4, 2, 0}, {6, 0, 0}, {8, 2, 0}};
    ASSERT_TRUE(Tween::MoveTo(mover, Tween::Hash("path", points, "speed", 4.0f, "easetype", "linear")));
    std::vector<float> closest(points.size(), 1e9f);
    int frames = 0;
    Vector3 previous = mover->transform()->position();
    float fastest = 0.0f;
    // The frame limit ends the loop after 20 s of game time if the tween never finishes, and the
    // checks below then fail.
    while (Tween::Count(mover) > 0 && frames < 2000) {
        context.Tick(1);
        ++frames;
        const Vector3 at = mover->transform()->position();
        // Distance over one frame divided by its 0.01 s gives the speed, and the highest value is
        // kept to catch a jump anywhere along the path.
        fastest = std::max(fastest, Vector3::Distance(previous, at) / 0.01f);
        previous = at;
        for (std::size_t i = 0; i < points.size(); ++i)
            closest[i] = std::min(closest[i], Vector3::Distance(at, points[i]));
    }
    // Samples 0.04 apart leave a point on the curve at most 0.02 from the nearest one; the rest is
    // rounding.
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_LT(closest[i], 0.021f) << "point " << i;
    ExpectExactly(mover->transform()->position(), points.back());
    // movetopath is on by default: the curve starts where the object stood.
    TweenPath path;
    path.Build({{0, 0, 0}, {2, 0, 0}, {4, 2, 0}, {6, 0, 0}, {8, 2, 0}});
    // The run ends on the first frame at or past the exact duration, so the count may be up to one
    // frame of 0.01 s too long.
    EXPECT_NEAR(frames * 0.01f, path.length() / 4.0f, 0.011f);
    EXPECT_LT(fastest, 4.0f * 1.02f);
}

TEST(TweenPathTest, MoveToPathDecidesWhereThePathStarts) {
    // The object stands 5 units before the first point, so the two settings give paths of 10 and 5
    // units and different positions after one frame.
    for (const bool moveToPath : {true, false}) {
        TestContext context;
        GameObject* mover = MakeAt("mover", Vector3(-5, 0, 0));
        Tween::MoveTo(mover, Tween::Hash("path", std::vector<Vector3>{{0, 0, 0}, {5, 0, 0}}, "movetopath", moveToPath,
                                         "time", 1.0f, "easetype", "linear"));
        context.Tick(1);
        const float x = mover->transform()->position().x;
        if (moveToPath)
            EXPECT_NEAR(x, -5.0f + 0.2f, 1e-3f) << "runs from where it stands, 10 units in a second";
        else
            EXPECT_NEAR(x, 0.1f, 1e-3f) << "starts at the path's first point, 5 units in a second";
        // Frame 50 completes the second, and both variants must finish on the same last point.
        context.Tick(49);
        ExpectExactly(mover->transform()->position(), Vector3(5, 0, 0));
    }
}

TEST(TweenPathTest, PathOfTransformsReadsTheirPositions) {
    TestContext context;
    GameObject* mover = MakeAt("mover", Vector3::zero());
    // The waypoints are handed over as transforms, and the move has to end at the position of the
    // last one.
    std::vector<Transform*> waypoints{MakeAt("a", Vector3(1, 0, 0))->transform(),
                                      MakeAt("b", Vector3(1, 0, 3))->transform()};
    ASSERT_TRUE(Tween::MoveTo(mover, Tween::Hash("path", waypoints, "time", 0.5f)));
    context.Tick(25);
    ExpectExactly(mover->transform()->position(), Vector3(1, 0, 3));
}

TEST(TweenOrientTest, OrientToPathFacesWhereTheObjectWillBeLookTimeLater) {
    // An L: along +X to the corner at (10, 0, 0), then along +Z.
    const std::vector<Vector3> corner{{5, 0, 0}, {10, 0, 0}, {10, 0, 5}, {10, 0, 10}};
    // The same corner with the object's start in front, since the move begins its curve where the
    // object stands. It serves as the reference for the directions expected below.
    TweenPath curve;
    curve.Build({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 0, 5}, {10, 0, 10}});
    const float duration = curve.length() / 5.0f;
    // Runs the move in a fresh context for the given number of frames and returns the direction
    // the object then faces.
    auto forwardAt = [&corner](float lookTime, int frames) {
        TestContext context;
        GameObject* mover = MakeAt("mover", Vector3::zero());
        Tween::MoveTo(mover, Tween::Hash("path", corner, "speed", 5.0f, "easetype", "linear", "orienttopath", true,
                                         "looktime", lookTime));
        context.Tick(frames);
        return mover->transform()->forward();
    };
    // Direction from the curve's position at one time to its position at another. Dividing by the
    // duration turns seconds into a share of the length, which holds because the speed is
    // constant.
    auto heading = [&](float from, float to) {
        return (curve.Evaluate(to / duration) - curve.Evaluate(from / duration)).normalized();
    };
    // At the first path point the curve runs straight along +X; on the second leg along +Z.
    EXPECT_LT(Vector3::Angle(forwardAt(0.0f, 50), Vector3::right()), 0.5f);
    // 150 frames are 3 s, or 15 units: about 5 units past the corner, on the leg along +Z.
    EXPECT_LT(Vector3::Angle(forwardAt(0.0f, 150), Vector3::forward()), 3.0f);
    // 1.4 s in, 0.6 s before the corner: without a look time it faces along the curve; with
    // 0.8 s it faces the point it will pass 0.8 s later, round the corner.
    EXPECT_LT(Vector3::Angle(forwardAt(0.0f, 70), heading(1.4f, 1.401f)), 0.5f);
    // 70 frames are 1.4 s, about 7 units along. Looking 0.8 s ahead means 2.2 s, or 11 units, just
    // round the corner at 10.
    const Vector3 ahead = forwardAt(0.8f, 70);
    EXPECT_LT(Vector3::Angle(ahead, heading(1.4f, 2.2f)), 0.5f);
    // Shows that the look time has a real effect: facing along the curve at this moment would also
    // be nearly straight on.
    EXPECT_GT(Vector3::Angle(ahead, heading(1.4f, 1.401f)), 5.0f);
}

TEST(TweenOrientTest, WithoutOrientToPathTheRotationStays) {
    TestContext context;
    GameObject* mover = MakeAt("mover", Vector3::zero());
    mover->transform()->rotation(Quaternion::Euler(0, 45, 0));
    // Moves backwards and to one side of the current heading, so turning towards the motion would
    // be noticed.
    Tween::MoveTo(mover, Vector3(0, 0, -5), 1.0f);
    context.Tick(25);
    EXPECT_TRUE(mover->transform()->rotation() == Quaternion::Euler(0, 45, 0));
}

TEST(TweenMoveByTest, SelfSpaceUsesTheObjectsAxesWhenItBegins) {
    // A space and the world position that a move of 2 units along z must reach in it.
    struct Case {
        Space space;
        Vector3 expected;
    };
    for (const Case& c : {Case{Space::Self, Vector3(2, 0, 0)}, Case{Space::World, Vector3(0, 0, 2)}}) {
        TestContext context;
        GameObject* mover = MakeAt("mover", Vector3::zero());
        mover->transform()->rotation(Quaternion::Euler(0, 90, 0));  // forward is now +X
        // With the yaw of 90 degrees, 2 units along the object's own z end at x = 2, while in
        // world space they stay on z.
        ASSERT_TRUE(Tween::MoveBy(mover, Tween::Hash("amount", Vector3(0, 0, 2), "space", c.space, "time", 0.5f)));
        context.Tick(10);
        // Turned after 10 of 25 frames. If the direction were worked out anew on each frame, the
        // Self case would bend away from x = 2.
        mover->transform()->rotation(Quaternion::identity());  // turning later changes nothing
        context.Tick(15);
        ExpectNear(mover->transform()->position(), c.expected, 1e-5f);
    }
}

TEST(TweenMoveByTest, LoopingMoveByRestartsFromItsStart) {
    TestContext context(0.25f);
    GameObject* mover = MakeAt("mover", Vector3(1, 0, 0));
    Tween::MoveBy(mover, Tween::Hash("amount", Vector3(1, 0, 0), "space", "world", "time", 1.0f, "easetype", "linear",
                                     "looptype", "loop"));
    // Five frames are 1.25 s: one full run from 1 to 2 and a quarter of the next. Beginning again
    // at 1 gives 1.25; adding up the runs would give 2.25.
    context.Tick(5);
    EXPECT_NEAR(mover->transform()->position().x, 1.25f, 1e-5f);
}

TEST(TweenCompletionTest, OnCompleteIsCalledOnceOnItsTarget) {
    TestContext context;
    GameObject* mover = MakeAt("mover", Vector3::zero());
    GameObject* listener = MakeAt("listener", Vector3::zero());
    // Receivers sit on both objects so the test can see who was called and also who was not.
    CompletionReceiver* onMover = CompletionReceiver::AddTo(mover);
    CompletionReceiver* onListener = CompletionReceiver::AddTo(listener);
    Tween::MoveTo(mover, Tween::Hash("position", Vector3(1, 0, 0), "time", 0.2f, "oncomplete", "_onComplete",
                                     "oncompletetarget", listener));
    // The move takes 10 frames, so nothing may be heard after 9.
    context.Tick(9);
    EXPECT_EQ(onListener->calls, 0);
    context.Tick(1);
    EXPECT_EQ(onListener->calls, 1);
    // Long after the end the count must still be 1.
    context.Tick(20);
    EXPECT_EQ(onListener->calls, 1);
    EXPECT_EQ(onMover->calls, 0);

    // Without a target the tweened object hears it.
    Tween::ScaleTo(mover, Tween::Hash("scale", Vector3(2, 2, 2), "time", 0.1f, "oncomplete", "_onComplete"));
    // Twice the 5 frames the scaling needs, so a repeated call would be counted too.
    context.Tick(10);
    EXPECT_EQ(onMover->calls, 1);
    EXPECT_EQ(onListener->calls, 1);
}

TEST(TweenCompletionTest, AStoppedOrReplacedTweenIsNotCompleted) {
    TestContext context;
    GameObject* mover = MakeAt("mover", Vector3::zero());
    CompletionReceiver* receiver = CompletionReceiver::AddTo(mover);
    Tween::MoveTo(mover, Tween::Hash("position", Vector3(1, 0, 0), "time", 0.2f, "oncomplete", "_onComplete"));
    context.Tick(5);
    // Without a kind, whatever runs on the object is stopped and it stays where it is, halfway
    // through the move.
    Tween::Stop(mover);
    const Vector3 stoppedAt = mover->transform()->position();
    EXPECT_EQ(Tween::Count(mover), 0u);
    context.Tick(20);
    EXPECT_EQ(receiver->calls, 0);
    ExpectExactly(mover->transform()->position(), stoppedAt);

    // A new move while one runs takes over from where the object is.
    Tween::MoveTo(mover, Tween::Hash("position", Vector3(5, 0, 0), "time", 0.2f, "oncomplete", "_onComplete"));
    // Half of the move to (5, 0, 0), so the next call replaces a tween that is still running.
    context.Tick(5);
    Tween::MoveTo(mover, Tween::Hash("position", Vector3(0, 5, 0), "time", 0.2f, "oncomplete", "_onComplete"));
    // Two moves on one object would fight over its position, so the old one is gone as soon as the
    // new one starts.
    EXPECT_EQ(Tween::Count(mover), 1u);
    context.Tick(10);
    ExpectExactly(mover->transform()->position(), Vector3(0, 5, 0));
    // Three moves asked for a completion, but only the last reached its end: the first was stopped
    // and the second replaced.
    EXPECT_EQ(receiver->calls, 1);
}

TEST(TweenCompletionTest, ACompletionMayStartTheNextTweenAndMissingMethodsAreReported) {
    TestContext context;
    GameObject* mover = MakeAt("mover", Vector3::zero());
    CompletionReceiver* receiver = CompletionReceiver::AddTo(mover);
    // Runs when the receiver is called. The check on the count matters, because the second move
    // reports to the same method and would otherwise start a third.
    receiver->then = [mover, receiver] {
        if (receiver->calls == 1)
            Tween::MoveTo(mover, Tween::Hash("position", Vector3(0, 0, 0), "time", 0.1f, "oncomplete", "_onComplete"));
    };
    Tween::MoveTo(mover, Tween::Hash("position", Vector3(1, 0, 0), "time", 0.1f, "oncomplete", "_onComplete"));
    context.Tick(5);
    ExpectExactly(mover->transform()->position(), Vector3(1, 0, 0));
    // The second move was started during the frame that ended the first. It first moves in the
    // next one, so five more frames finish it.
    context.Tick(5);
    ExpectExactly(mover->transform()->position(), Vector3(0, 0, 0));
    EXPECT_EQ(receiver->calls, 2);

    // A method name that nothing on the object answers to must not pass silently: the warning
    // names both the object and the method.
    Tween::MoveTo(mover, Tween::Hash("position", Vector3(1, 0, 0), "time", 0.1f, "oncomplete", "NoSuchMethod"));
    context.Tick(5);
    EXPECT_TRUE(context.log().Contains("no component on 'mover' has a method 'NoSuchMethod'"));
}

TEST(TweenLifetimeTest, DeactivatingOrDestroyingTheObjectStopsItsTweens) {
    TestContext context;
    GameObject* parent = MakeAt("parent", Vector3::zero());
    GameObject* child = MakeAt("child", Vector3::zero());
    // The tween belongs to the child, but it is the parent that gets switched off, so the child is
    // affected only through the hierarchy.
    child->transform()->SetParent(parent->transform());
    CompletionReceiver* receiver = CompletionReceiver::AddTo(child);
    Tween::MoveTo(child, Tween::Hash("position", Vector3(1, 0, 0), "time", 0.2f, "oncomplete", "_onComplete"));
    context.Tick(2);
    parent->SetActive(false);
    // The count is read after one more frame, which gives the tweens a chance to notice the
    // change.
    context.Tick(1);
    EXPECT_EQ(Tween::Count(child), 0u);
    const Vector3 stoppedAt = child->transform()->position();
    // Switching the parent back on must not resume the old move or report it as complete.
    parent->SetActive(true);
    context.Tick(20);
    ExpectExactly(child->transform()->position(), stoppedAt);
    EXPECT_EQ(receiver->calls, 0);
    GameObject* inactive = MakeAt("inactive", Vector3::zero());
    inactive->SetActive(false);
    // An object that is already inactive is refused at the start, with no tween left waiting for
    // it to wake.
    EXPECT_FALSE(Tween::MoveTo(inactive, Vector3::one(), 1.0f));

    GameObject* doomed = MakeAt("doomed", Vector3::zero());
    Tween::MoveTo(doomed, Vector3::one(), 0.2f);
    // A second kind beside the move, so that destroying the object has more than one tween to
    // clear.
    Tween::ShakePosition(doomed, Vector3::one(), 0.2f);
    context.Tick(2);
    Object::Destroy(doomed);
    context.Tick(20);
    // Asks the system for the total over the whole world, since the destroyed object can no longer
    // be used to count its own tweens.
    EXPECT_EQ(World::Current().GetOrAddSystem<TweenSystem>().Count(), 0u);
}

}  // namespace
}  // namespace engine::tween
