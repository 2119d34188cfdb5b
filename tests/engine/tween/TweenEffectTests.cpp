/*
 * Tests the tweens that are more than a plain move: shakes, punches, scaling, stopping by kind,
 * and turning towards a target. Most of them start a tween, step a fixed number of frames and
 * compare the transform, often one frame before the end and again on it. Shakes and punches must
 * give back the state from before the first of them, even when they interrupt each other. The look
 * calls differ: they act at once, so their result is read right after the call with no frame in
 * between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TestContext.h"
#include "TweenTestSupport.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tween.h"

namespace engine::tween {
namespace {

using engine::testing::TestContext;
using testing::CompletionReceiver;
using testing::ExpectExactly;
using testing::ExpectNear;
using testing::MakeAt;

TEST(TweenShakeTest, ShakesWithinTheAmountAndEndsExactlyAtTheStart) {
    TestContext context;
    const Vector3 start(1.3f, 2.1f, -0.7f);
    GameObject* shaken = MakeAt("shaken", start);
    ASSERT_TRUE(Tween::ShakePosition(shaken, Vector3(0.5f, 0, 0.5f), 0.5f));
    float widest = 0.0f;
    // At 0.02 s a frame, 0.5 s takes 25 frames. The loop covers the first 24, and the last one is
    // stepped separately below to check the landing.
    for (int frame = 0; frame < 24; ++frame) {
        context.Tick(1);
        const Vector3 offset = shaken->transform()->position() - start;
        // The small extra allows for rounding, as the offset is found by subtracting the start
        // from a larger sum.
        EXPECT_LE(std::fabs(offset.x), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(offset.z), 0.5f + 1e-5f);
        EXPECT_EQ(offset.y, 0.0f) << "no amount on y";
        widest = std::max(widest, std::fabs(offset.x));
    }
    // Without this check a shake that never moved the object would pass the limits above.
    EXPECT_GT(widest, 0.1f) << "it did shake";
    context.Tick(1);
    ExpectExactly(shaken->transform()->position(), start);
    EXPECT_EQ(Tween::Count(shaken), 0u);
}

TEST(TweenShakeTest, AShakeCutShortByAnotherStillEndsAtTheOriginalStart) {
    TestContext context;
    const Vector3 start(0, 1, 0);
    GameObject* shaken = MakeAt("shaken", start);
    Tween::ShakePosition(shaken, Vector3::one(), 0.5f);
    context.Tick(5);
    // The second shake must begin while the object is displaced, or the test would not show
    // whether that displacement is mistaken for the start.
    ASSERT_FALSE(shaken->transform()->position() == start);
    Tween::ShakePosition(shaken, Vector3::one(), 0.5f);  // the second hit of a combo
    // A full 25 frames from the second call, so the first shake's remaining time plays no part.
    context.Tick(25);
    ExpectExactly(shaken->transform()->position(), start);
}

TEST(TweenShakeTest, MovementByOthersDuringAShakeIsKept) {
    TestContext context;
    GameObject* shaken = MakeAt("shaken", Vector3::zero());
    Tween::ShakePosition(shaken, Vector3::one(), 0.2f);
    context.Tick(3);
    shaken->transform()->Translate(Vector3(2, 0, 0), Space::World);  // a walker moved it on
    // The shake lasts 10 frames and 3 have run, so it ends within these. It may take back only its
    // own offset: restoring the starting position would lose the 2 units walked in between.
    context.Tick(10);
    ExpectNear(shaken->transform()->position(), Vector3(2, 0, 0), 1e-5f);
}

TEST(TweenPunchTest, OvershootsThenRingsBackToTheOriginalScale) {
    TestContext context;
    GameObject* button = MakeAt("button", Vector3::zero());
    // An uneven scale other than 1 shows that the punch is added to the existing scale and that
    // this scale comes back on each axis.
    const Vector3 original(1.5f, 1.5f, 1.0f);
    button->transform()->localScale(original);
    CompletionReceiver* receiver = CompletionReceiver::AddTo(button);
    ASSERT_TRUE(Tween::PunchScale(
        button, Tween::Hash("amount", Vector3(0.5f, 0.5f, 0.5f), "time", 1.0f, "oncomplete", "_onComplete")));
    float largest = 0.0f, smallest = 10.0f;
    // Stops one frame short of the 50 that make up 1 s, so the completion count can be checked
    // just before and just after the end.
    for (int frame = 0; frame < 49; ++frame) {
        context.Tick(1);
        largest = std::max(largest, button->transform()->localScale().x);
        smallest = std::min(smallest, button->transform()->localScale().x);
    }
    // The kick reaches about 0.59 of the amount early on, then swings below the original.
    EXPECT_NEAR(largest, 1.5f + 0.5f * 0.59f, 0.02f);
    // A curve that only rose and fell back would never go below 1.5; the dip proves the ringing.
    EXPECT_LT(smallest, 1.5f - 0.05f);
    EXPECT_EQ(receiver->calls, 0);
    context.Tick(1);
    ExpectExactly(button->transform()->localScale(), original);
    EXPECT_EQ(receiver->calls, 1);
}

TEST(TweenPunchTest, PunchesInQuickSuccessionReturnToTheScaleBeforeTheFirst) {
    TestContext context;
    GameObject* button = MakeAt("button", Vector3::zero());
    for (int click = 0; click < 3; ++click) {
        // Each punch needs 5 frames but gets 2 before the next click. If a punch took the current
        // scale as its base, the button would end larger than it began.
        Tween::PunchScale(button, Tween::Hash("amount", Vector3(0.5f, 0.5f, 0.5f), "time", 0.1f));
        context.Tick(2);
        ASSERT_FALSE(button->transform()->localScale() == Vector3::one());
    }
    context.Tick(5);
    ExpectExactly(button->transform()->localScale(), Vector3::one());
}

TEST(TweenScaleTest, GrowsFromNothingToTheGivenScale) {
    TestContext context;
    GameObject* panel = MakeAt("panel", Vector3::zero());
    const Vector3 size(0.8f, 1.2f, 1.0f);
    panel->transform()->localScale(Vector3::zero());
    ASSERT_TRUE(Tween::ScaleTo(panel, size, 0.1f));
    // One of 5 frames: the panel must already be visible but not yet at its full size.
    context.Tick(1);
    const Vector3 first = panel->transform()->localScale();
    EXPECT_GT(first.x, 0.0f);
    EXPECT_LT(first.x, size.x);
    context.Tick(4);
    ExpectExactly(panel->transform()->localScale(), size);
}

TEST(TweenStopTest, StopByKindLeavesTheOtherKinds) {
    TestContext context;
    GameObject* object = MakeAt("object", Vector3::zero());
    Tween::MoveTo(object, Vector3(1, 0, 0), 0.2f);
    Tween::ScaleTo(object, Vector3(2, 2, 2), 0.2f);
    EXPECT_EQ(Tween::Count(object), 2u) << "different kinds run side by side";
    context.Tick(2);
    // Stopping leaves the scale where it is, neither finishing it nor undoing it, while the move
    // goes on to its target.
    Tween::Stop(object, TweenKind::ScaleTo);
    const Vector3 scale = object->transform()->localScale();
    context.Tick(10);
    ExpectExactly(object->transform()->position(), Vector3(1, 0, 0));
    ExpectExactly(object->transform()->localScale(), scale);
}

TEST(TweenLookTest, EachCallClosesItsShareOfTheTurn) {
    TestContext context;  // 0.02 s frames
    GameObject* turret = MakeAt("turret", Vector3::zero());
    GameObject* target = MakeAt("target", Vector3(5, 0, 0));  // 90 degrees to the right
    context.Tick(1);
    // 0.02 s of a 0.1 s smoothing: a fifth of the remaining 90 degrees per call.
    ASSERT_TRUE(Tween::LookUpdate(turret, Tween::Hash("looktarget", target->transform(), "time", 0.1f)));
    EXPECT_NEAR(turret->transform()->eulerAngles().y, 18.0f, 1e-3f);
    // The share applies to what is left, not to the first angle: 90 - 18 = 72 degrees remain, a
    // fifth of that is 14.4, and the yaw becomes 32.4.
    Tween::LookUpdate(turret, Tween::Hash("looktarget", target->transform(), "time", 0.1f));
    EXPECT_NEAR(turret->transform()->eulerAngles().y, 18.0f + 72.0f * 0.2f, 1e-3f);
    // Time 0 turns at once; a point works as well as a transform.
    Tween::LookUpdate(turret, Tween::Hash("looktarget", Vector3(0, 0, -5), "time", 0.0f));
    EXPECT_NEAR(turret->transform()->eulerAngles().y, 180.0f, 1e-3f);
}

TEST(TweenLookTest, AnAxisLimitsTheTurnToThatAngle) {
    TestContext context;
    GameObject* turret = MakeAt("turret", Vector3::zero());
    const Vector3 aboveRight(5, 5, 0);  // yaw 90, pitch -45
    context.Tick(1);
    // The target is up and to the right, but with the axis set to y the pitch has to stay at 0.
    Tween::LookUpdate(turret, Tween::Hash("looktarget", aboveRight, "time", 0.0f, "axis", "y"));
    EXPECT_NEAR(turret->transform()->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(turret->transform()->eulerAngles().x, 0.0f, 1e-3f);
    // Back to no rotation, so the yaw from the call above cannot leak into the pitch check.
    turret->transform()->rotation(Quaternion::identity());
    Tween::LookUpdate(turret, Tween::Hash("looktarget", Vector3(0, 5, 5), "time", 0.0f, "Axis", "X"));
    // Looking up is a negative pitch, and -45 degrees reads back as 315.
    EXPECT_NEAR(turret->transform()->eulerAngles().x, 315.0f, 1e-3f);
    EXPECT_NEAR(turret->transform()->eulerAngles().y, 0.0f, 1e-3f);
    // Unlimited, both change.
    turret->transform()->rotation(Quaternion::identity());
    Tween::LookUpdate(turret, Tween::Hash("looktarget", aboveRight, "time", 0.0f));
    EXPECT_TRUE(turret->transform()->forward() == aboveRight.normalized());
}

}  // namespace
}  // namespace engine::tween
