/*
 * Tests when trigger moments are sent, to whom and in which order. Recorders on the objects append
 * one line per moment, "receiver moment other", to a list shared by the whole test, so comparing
 * that list checks order as well as content. Enters are found by a physics step. Exits also come
 * from stepping, but are sent at once when a collider or its object is switched off or destroyed.
 * The later tests change flags and layers at run time and use positions to show whether bodies
 * still collide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Physics2DBuilders.h"
#include "TestContext.h"
#include "engine/physics2d/Physics2D.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

TriggerRecorder* Record(Component* on, Lines& lines) {
    // An object may carry several recorders, and each adds its own line for the same moment. The
    // recorder is returned so that a test can ask for stays or set a reaction to an enter.
    auto* recorder = on->gameObject()->AddComponent<TriggerRecorder>();
    recorder->lines = &lines;
    return recorder;
}

TEST(Trigger2DTest, BallFallingThroughAZoneEntersStaysAndExits) {
    TestContext context(0.04f);  // two physics steps per frame
    Floor();
    // The zone spans y 4.5 to 5.5, so the ball starting at 8 has to fall into it and out again
    // before it lands.
    BoxCollider2D* zone = StaticBox("Zone", {0.0f, 5.0f}, {4.0f, 1.0f}, true);
    Rigidbody2D* ball = DynamicBall("Ball", {0.0f, 8.0f});
    Lines lines;
    TriggerRecorder* zoneRecorder = Record(zone, lines);
    // Only the zone records stays, so they appear from one side and not in pairs.
    zoneRecorder->recordStays = true;
    Record(ball, lines);

    context.Tick(100);
    // Keeps the fixed indices below, and those counted from the end, within the list.
    ASSERT_GE(lines.size(), 6u);
    // The ball is newer (run-time ids count down), so its side of the pair comes first.
    EXPECT_EQ(lines[0], "Ball enter Zone");
    EXPECT_EQ(lines[1], "Zone enter Ball");
    EXPECT_EQ(lines[2], "Zone stay Ball");
    EXPECT_EQ(lines[lines.size() - 2], "Ball exit Zone");
    EXPECT_EQ(lines.back(), "Zone exit Ball");
    // Everything between the two enters and the two exits has to be a stay: no second enter or
    // early exit halfway through.
    for (std::size_t i = 2; i + 2 < lines.size(); ++i) EXPECT_EQ(lines[i], "Zone stay Ball") << i;
    // A frame lasts 0.04 here, so reading 0.02 proves that the step's time is seen and not the
    // frame's.
    EXPECT_FLOAT_EQ(zoneRecorder->deltaTimeSeen, 0.02f) << "trigger moments run inside the fixed step";
    EXPECT_NEAR(PositionOf(ball).y, 0.25f, 0.02f) << "triggers do not stop anything";
}

TEST(Trigger2DTest, PairsAreReportedInInstanceIdOrderToEveryOverridingComponent) {
    TestContext context;
    BoxCollider2D* zone = StaticBox("Zone", {0.0f, 0.0f}, {10.0f, 10.0f}, true);
    Rigidbody2D* first = DynamicBall("First", {-1.0f, 0.0f});
    Rigidbody2D* second = DynamicBall("Second", {1.0f, 0.0f});
    // Without gravity both balls stay inside the zone. They are 2 apart and do not touch each
    // other, so only pairs with the zone arise.
    first->gravityScale = second->gravityScale = 0.0f;
    Lines lines;
    Record(zone, lines);
    Record(zone, lines);
    Record(first, lines);
    Record(second, lines);
    context.Tick(1);

    // Ids count down, so Second, made last, has the lowest and its pair comes first. Within a pair
    // the lower id hears first as well. The zone carries two recorders, hence its doubled lines.
    const Lines expected{"Second enter Zone", "Zone enter Second", "Zone enter Second",
                         "First enter Zone",  "Zone enter First",  "Zone enter First"};
    EXPECT_EQ(lines, expected);
}

// One way to end a contact without moving the ball, and who should hear of it.
struct StopCase {
    const char* name;
    void (*stop)(Rigidbody2D& ball);
    // True when only the collider stops and its object stays active. An object that is itself
    // inactive or destroyed hears nothing more; the zone hears the exit in each case.
    bool ballObjectHearsExit;
};

class TriggerStopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(TriggerStopTest, EndingAContactByStoppingSendsTheExitAtOnce) {
    TestContext context;
    BoxCollider2D* zone = StaticBox("Zone", {0.0f, 0.0f}, {4.0f, 4.0f}, true);
    Rigidbody2D* ball = DynamicBall("Ball", {0.0f, 0.0f});
    ball->gravityScale = 0.0f;
    Lines lines;
    Record(zone, lines);
    Record(ball, lines);
    context.Tick(2);
    // Drops the enters, so that what follows holds only the results of the stop.
    lines.clear();

    GetParam().stop(*ball);
    Lines expected{"Zone exit Ball"};
    // The ball is newer than the zone, so its line goes in front.
    if (GetParam().ballObjectHearsExit) expected.insert(expected.begin(), "Ball exit Zone");
    EXPECT_EQ(lines, expected) << "before any further step";
    // Further steps no longer find the pair and must not report its end a second time.
    context.Tick(3);
    EXPECT_EQ(lines, expected) << "and only once";
}

// The lambdas capture nothing, which lets them convert to the plain function pointer in StopCase.
// Deactivating the parent leaves the ball's own active flag alone, yet has to count as
// deactivating the ball.
INSTANTIATE_TEST_SUITE_P(
    Stops, TriggerStopTest,
    ::testing::Values(
        StopCase{"Deactivated", [](Rigidbody2D& b) { b.gameObject()->SetActive(false); }, false},
        StopCase{"ParentDeactivated",
                 [](Rigidbody2D& b) {
                     GameObject* parent = GameObject::Create("Parent");
                     b.transform()->SetParent(parent->transform());
                     parent->SetActive(false);
                 },
                 false},
        StopCase{"ColliderDisabled", [](Rigidbody2D& b) { b.GetComponent<Collider2D>()->enabled(false); }, true},
        StopCase{"ColliderDestroyed", [](Rigidbody2D& b) { Object::DestroyImmediate(b.GetComponent<Collider2D>()); },
                 true},
        StopCase{"ObjectDestroyed", [](Rigidbody2D& b) { Object::DestroyImmediate(b.gameObject()); }, false}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST(Trigger2DTest, DestroyAtEndOfFrameSendsTheExitThenAndReactivationEntersAgain) {
    TestContext context;
    BoxCollider2D* zone = StaticBox("Zone", {0.0f, 0.0f}, {4.0f, 4.0f}, true);
    Rigidbody2D* ball = DynamicBall("Ball", {0.0f, 0.0f});
    Rigidbody2D* other = DynamicBall("Other", {1.0f, 0.0f});
    ball->gravityScale = other->gravityScale = 0.0f;
    Lines lines;
    Record(zone, lines);
    // Both balls enter here, Other first because it is newer.
    context.Tick(1);
    ASSERT_EQ(lines.size(), 2u);

    // Off and on again without a step in between: the exit is sent by the first call, while the
    // enter waits for the next step to find the pair.
    other->gameObject()->SetActive(false);
    other->gameObject()->SetActive(true);
    Object::Destroy(ball->gameObject());
    // Destroy only marks Ball for the end of the frame, so Other's exit is still the last line.
    EXPECT_EQ(lines.back(), "Zone exit Other");
    // Within this frame the physics step comes first and brings Other's new enter. Ball is
    // destroyed afterwards, and its exit closes the list.
    context.Tick(1);
    const Lines expected{"Zone enter Other", "Zone enter Ball", "Zone exit Other", "Zone enter Other",
                         "Zone exit Ball"};
    EXPECT_EQ(lines, expected);
}

TEST(Trigger2DTest, ObjectThatStopsItselfOnEnterLeavesTheOtherSideInOrder) {
    TestContext context;
    // The target is solid and the moving bullet is the trigger. One trigger in the pair is enough
    // for both sides to receive moments.
    BoxCollider2D* target = StaticBox("Target", {0.0f, 0.0f}, {2.0f, 2.0f});
    Rigidbody2D* bullet = DynamicBall("Bullet", {-3.0f, 0.0f}, 0.1f);
    bullet->gravityScale = 0.0f;
    bullet->GetComponent<Collider2D>()->isTrigger(true);
    // At 20 units per second a 0.02 step covers 0.4, well below the target's width of 2, so the
    // bullet cannot skip over it.
    bullet->velocity(Vector2(20.0f, 0.0f));
    Lines lines;
    Record(target, lines);
    // The bullet is newer, so it hears of the contact first, and goes away right there.
    Record(bullet, lines)->onEnter = [](TriggerRecorder& self, Collider2D*) { self.gameObject()->SetActive(false); };

    context.Tick(20);
    // Once inactive the bullet gets no exit, but the target still gets its enter before its exit
    // and never sees an exit without one.
    const Lines expected{"Bullet enter Target", "Target enter Bullet", "Target exit Bullet"};
    EXPECT_EQ(lines, expected);
}

TEST(Trigger2DTest, DestroyingTheOtherObjectInsideAMomentIsSafe) {
    TestContext context;
    BoxCollider2D* zone = StaticBox("Zone", {0.0f, 0.0f}, {4.0f, 4.0f}, true);
    Rigidbody2D* ball = DynamicBall("Ball", {0.0f, 0.0f});
    ball->gravityScale = 0.0f;
    Lines lines;
    // This recorder is added first and so reacts first. It destroys the ball in the middle of
    // delivering the enter, after the ball, as the newer side, has already heard its own.
    Record(zone, lines)->onEnter = [](TriggerRecorder&, Collider2D* other) {
        Object::DestroyImmediate(other->gameObject());
    };
    Record(zone, lines);
    Record(ball, lines);
    context.Tick(2);
    // The second recorder was still owed its enter when the ball went: it hears it before the exit.
    const Lines expected{"Ball enter Zone", "Zone enter Ball", "Zone enter Ball", "Zone exit Ball", "Zone exit Ball"};
    EXPECT_EQ(lines, expected);
    // The query sees the change too: the ball lay at the same spot, and the zone is what remains
    // there.
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2::zero(), 0.1f, Physics2D::AllLayers), zone);
}

TEST(Trigger2DTest, TogglingIsTriggerTurnsAContactIntoATriggerPairAndBack) {
    TestContext context;
    BoxCollider2D* floor = Floor();
    Rigidbody2D* box = DynamicBox("Box", {0.0f, 0.5f});
    Lines lines;
    Record(floor, lines);
    // The box starts exactly on the floor's top and rests there for 100 ticks, so the switch below
    // meets a settled contact and not a fresh one.
    context.Tick(100);
    ASSERT_TRUE(lines.empty()) << "solid contacts send no trigger moments";

    floor->isTrigger(true);
    EXPECT_TRUE(floor->isTrigger());
    // A single tick has to bring the enter, although the pair was already touching as a solid
    // contact.
    context.Tick(1);
    EXPECT_EQ(lines, Lines{"Floor enter Box"});
    floor->isTrigger(false);
    context.Tick(1);
    EXPECT_EQ(lines.back(), "Floor exit Box");
    // The box was without support only briefly, so it may have sunk a little but must not have
    // fallen through.
    EXPECT_GT(PositionOf(box).y, -0.5f);
}

TEST(Trigger2DTest, KinematicTriggersMeetStaticCollidersButStaticOnesDoNotMeet) {
    TestContext context;
    BoxCollider2D* wall = StaticBox("Wall", {5.0f, 0.0f}, {1.0f, 4.0f});
    // Idle lies inside the wall and is a trigger, so the two overlap from the start. Neither has a
    // body, and that alone has to keep them silent.
    BoxCollider2D* idle = StaticBox("Idle", {5.0f, 0.0f}, {0.5f, 0.5f}, true);
    GameObject* mover = Place("Mover", {0.0f, 0.0f});
    auto* body = mover->AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Kinematic;
    mover->AddComponent<BoxCollider2D>()->isTrigger(true);
    Lines lines;
    Record(wall, lines);
    Record(idle, lines);
    context.Tick(1);
    EXPECT_TRUE(lines.empty()) << "two static colliders never report";

    // At x 3 the mover's right side is at 3.5, short of the wall's face at 4.5.
    body->MovePosition(Vector2(3.0f, 0.0f));
    context.Tick(1);
    EXPECT_TRUE(lines.empty());
    // The mover now covers y 1 to 2. That overlaps the wall, which reaches y 2, but passes above
    // Idle, whose top is at 0.25.
    body->MovePosition(Vector2(5.0f, 1.5f));
    context.Tick(1);
    EXPECT_EQ(lines, Lines{"Wall enter Mover"});
}

TEST(Trigger2DTest, LayersThatIgnoreEachOtherNeitherCollideNorTrigger) {
    TestContext context;
    Physics2D::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, because the rule holds for the pair whichever layer is named
    // first.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    BoxCollider2D* floor = Floor();
    floor->gameObject()->layer(9);
    BoxCollider2D* zone = StaticBox("Zone", {0.0f, 2.0f}, {4.0f, 1.0f}, true);
    zone->gameObject()->layer(9);
    Rigidbody2D* ghost = DynamicBox("Ghost", {0.0f, 4.0f});
    ghost->gameObject()->layer(8);
    // The control: it stays on its default layer and has to land on the same floor that Ghost
    // falls through. At x 3 it passes beside the zone, which ends at x 2, and leaves no line.
    Rigidbody2D* solid = DynamicBox("Solid", {3.0f, 4.0f});
    Lines lines;
    Record(zone, lines);
    context.Tick(60);
    EXPECT_LT(PositionOf(ghost).y, -1.0f) << "fell through the floor";
    EXPECT_NEAR(PositionOf(solid).y, 0.5f, 0.02f);
    EXPECT_TRUE(lines.empty());

    // Moved into the zone and onto the ignored layer before the next tick, so no step sees it
    // there on a layer that may meet the zone.
    solid->transform()->position(Vector3(0.0f, 2.0f, 0.0f));
    solid->gameObject()->layer(8);  // a layer change refilters its contacts
    context.Tick(2);
    EXPECT_TRUE(lines.empty());
    solid->gameObject()->layer(0);
    context.Tick(2);  // a pair allowed again is found at the end of one step and touches in the next
    EXPECT_EQ(lines, Lines{"Zone enter Solid"});
}

TEST(Trigger2DTest, BodyDropsThroughAPlatformWhileItIsATriggerAndLandsOnItAgain) {
    TestContext context;
    Floor();
    BoxCollider2D* platform = StaticBox("Platform", {0.0f, 3.0f}, {4.0f, 0.5f});  // top at 3.25
    Rigidbody2D* player = DynamicBox("Player", {0.0f, 5.0f});
    context.Tick(150);
    // Half the player's height above the platform's top: 3.25 + 0.5.
    ASSERT_NEAR(PositionOf(player).y, 3.75f, 0.02f);
    ASSERT_FALSE(player->IsAwake()) << "the case where the flag change alone would not be noticed";

    platform->isTrigger(true);
    // The sleeping player has to be woken by the platform's change, or it would stay hanging at
    // 3.75.
    context.Tick(100);
    EXPECT_NEAR(PositionOf(player).y, 0.5f, 0.02f) << "fell through to the floor";

    // The player stands on the floor with its top at y 1, well below the platform's underside at
    // 2.75, so turning solid must not move it.
    platform->isTrigger(false);
    context.Tick(10);
    EXPECT_NEAR(PositionOf(player).y, 0.5f, 0.02f) << "the solid platform above does not push it";
    player->transform()->position(Vector3(0.0f, 5.0f, 0.0f));
    context.Tick(100);
    EXPECT_NEAR(PositionOf(player).y, 3.75f, 0.02f) << "lands on the platform again";
}

TEST(Trigger2DTest, OwnColliderBecomingATriggerDropsThroughUntilItIsSolidAgain) {
    TestContext context;
    Floor();
    StaticBox("Platform", {0.0f, 3.0f}, {4.0f, 0.5f});
    Rigidbody2D* player = DynamicBox("Player", {0.0f, 3.5f}, {0.5f, 0.5f});
    player->freezeRotation = true;
    context.Tick(100);
    ASSERT_FALSE(player->IsAwake());

    // This time the player's own collider changes. While it is a trigger the floor would not stop
    // it either, so it has to be solid again before it gets that far.
    Collider2D* own = player->GetComponent<Collider2D>();
    own->isTrigger(true);
    const float startY = PositionOf(player).y;
    // The loop ends once the player has dropped 1.2, from 3.5 to about 2.3. Its top is then near
    // 2.55, clear of the platform's underside at 2.75. The step limit keeps a player that never
    // falls from looping forever.
    int steps = 0;
    while (PositionOf(player).y - startY > -1.2f && steps++ < 200) context.Tick(1);
    own->isTrigger(false);
    context.Tick(100);
    // Half the player's height of 0.5, resting on the floor's top at 0.
    EXPECT_NEAR(PositionOf(player).y, 0.25f, 0.02f) << "below the platform, on the floor";
}

}  // namespace
}  // namespace engine::testing
