/*
 * Checks how characters move through and land on a one-way platform above a floor: jumping up,
 * falling, walking into its end, starting inside it and dropping through on request. The scenes
 * share their layout and one character size, so a resting height alone tells which surface holds a
 * character. A typical test places the bodies, ticks until they settle, acts on one, ticks again
 * and compares heights. Some run with a capsule because its several pieces have to pass or land
 * together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Physics2DBuilders.h"
#include "TestContext.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/CapsuleCollider2D.h"

namespace engine::testing {
namespace {

// The floor (top at y = 0) and a one-way platform 6 wide whose top is at y
// = 3.1.
BoxCollider2D* FloorAndPlatform() {
    Floor();
    BoxCollider2D* platform = StaticBox("Platform", {0.0f, 3.0f}, {6.0f, 0.2f});
    platform->oneWay = true;
    return platform;
}

enum class Outline { Box, Capsule };

// A character 1 wide and 1.5 tall whose origin is at its centre: a box, or a
// capsule (three pieces: a middle box and two end circles).
Rigidbody2D* Character(Outline outline, Vector2 position) {
    GameObject* object = Place("Character", position);
    auto* body = object->AddComponent<Rigidbody2D>();
    // Keeps the character upright; a tilted one would rest at another height than the constants
    // below.
    body->freezeRotation = true;
    if (outline == Outline::Box)
        object->AddComponent<BoxCollider2D>()->size = {1.0f, 1.5f};
    else
        object->AddComponent<CapsuleCollider2D>()->size = {1.0f, 1.5f};
    return body;
}

// Heights of the centre when standing: half of the 1.5 tall body above the surface, so 0.75 on the
// floor and 3.85 on the platform.
constexpr float kOnFloor = 0.75f;
constexpr float kOnPlatform = 3.1f + 0.75f;

class OneWayJumpTest : public ::testing::TestWithParam<Outline> {};

TEST_P(OneWayJumpTest, CharacterJumpsUpThroughThePlatformAndLandsOnIt) {
    TestContext context;
    FloorAndPlatform();
    Rigidbody2D* character = Character(GetParam(), {0.0f, kOnFloor});
    context.Tick(5);
    character->velocity(Vector2(0.0f, 10.0f));  // rises about 5 m
    float highest = 0.0f;
    for (int frame = 0; frame < 200; ++frame) {
        context.Tick(1);
        // The peak has to be kept while ticking, as the character is back on the platform by the
        // end. Had the underside at 2.9 stopped it, the peak would be near 2.15.
        highest = std::max(highest, PositionOf(character).y);
    }
    EXPECT_GT(highest, 5.0f) << "the platform did not stop it from below";
    EXPECT_NEAR(PositionOf(character).y, kOnPlatform, 0.02f) << "it came down on the platform";
    EXPECT_FALSE(character->IsAwake()) << "and rests there";
}

INSTANTIATE_TEST_SUITE_P(Outlines, OneWayJumpTest, ::testing::Values(Outline::Box, Outline::Capsule),
                         [](const ::testing::TestParamInfo<Outline>& info) {
                             return std::string(info.param == Outline::Box ? "Box" : "Capsule");
                         });

TEST(OneWay2DTest, FallingOntoThePlatformLandsAndWalkingIntoItsEndPassesThrough) {
    TestContext context;
    FloorAndPlatform();
    Rigidbody2D* faller = Character(Outline::Box, {0.0f, 8.0f});
    // Its body spans y from 1.55 to 3.05, so it overlaps the platform's end but stays 5 cm below
    // the feet of the faller standing on top.
    Rigidbody2D* walker = Character(Outline::Box, {-6.0f, 2.3f});  // its top meets the platform's end
    // Without gravity its height can change only if something pushes it, which the last check
    // would show.
    walker->gravityScale = 0.0f;
    walker->velocity(Vector2(4.0f, 0.0f));
    context.Tick(150);
    EXPECT_NEAR(PositionOf(faller).y, kOnPlatform, 0.02f);
    // The platform ends at x = 3, so beyond 4 the walker, half a metre to each side, has left it
    // entirely.
    EXPECT_GT(PositionOf(walker).x, 4.0f) << "its side stops nobody";
    EXPECT_NEAR(PositionOf(walker).y, 2.3f, 1e-3f);
}

TEST(OneWay2DTest, ColliderThatFirstTouchesTheTopMovingAwayPassesThrough) {
    TestContext context;
    FloorAndPlatform();
    // Placed with its feet 5 cm into the platform's top, rising too slowly to get
    // clear of it.
    Rigidbody2D* riser = Character(Outline::Box, {0.0f, kOnPlatform - 0.05f});
    // With gravity near 10 this speed lifts it by about 1 cm, less than the 5 cm it is sunk in.
    riser->velocity(Vector2(0.0f, 0.5f));
    context.Tick(150);
    EXPECT_NEAR(PositionOf(riser).y, kOnFloor, 0.02f) << "not caught on the top: it fell back through";
}

TEST(OneWay2DTest, TheSolidSideFollowsTheColliderTurnedOver) {
    TestContext context;
    BoxCollider2D* platform = FloorAndPlatform();
    // The outline is centred on its object, so the flip leaves it in place and turns only the
    // solid side.
    platform->transform()->localScale(Vector3(1.0f, -1.0f, 1.0f));
    Rigidbody2D* faller = Character(Outline::Box, {0.0f, 8.0f});
    context.Tick(150);
    EXPECT_NEAR(PositionOf(faller).y, kOnFloor, 0.02f) << "solid only from below now: it fell through";

    // At x = 2 it stays clear of the faller, which now stands on the floor at x = 0.
    Rigidbody2D* jumper = Character(Outline::Box, {2.0f, kOnFloor});
    context.Tick(5);
    jumper->velocity(Vector2(0.0f, 10.0f));
    float highest = 0.0f;
    for (int frame = 0; frame < 50; ++frame) {
        context.Tick(1);
        highest = std::max(highest, PositionOf(jumper).y);
    }
    // The underside is at 2.9, so the centre can rise to 2.15 at most, plus a small tolerance.
    EXPECT_LT(highest, 2.9f - 0.75f + 0.02f) << "its underside stopped the jump";
}

TEST(OneWay2DTest, DropThroughLetsACharacterStandingOnThePlatformFallThroughIt) {
    TestContext context;
    FloorAndPlatform();
    Rigidbody2D* character = Character(Outline::Capsule, {0.0f, kOnPlatform + 0.5f});
    context.Tick(100);
    ASSERT_NEAR(PositionOf(character).y, kOnPlatform, 0.02f);
    // The drop must also work on a sleeping body, so the test first makes sure that it sleeps.
    ASSERT_FALSE(character->IsAwake());

    character->DropThrough();
    context.Tick(15);
    EXPECT_LT(PositionOf(character).y, kOnPlatform - 0.3f) << "it went into the platform";
    // The flip comes while the drop is under way and must not make the platform catch the
    // character again.
    character->transform()->localScale(Vector3(-1.0f, 1.0f, 1.0f));  // turns round on the way down
    context.Tick(100);
    EXPECT_NEAR(PositionOf(character).y, kOnFloor, 0.02f) << "and through it, down to the floor";

    // The drop must end once the character is clear, so a later jump lands on the platform as
    // usual.
    character->velocity(Vector2(0.0f, 10.0f));
    context.Tick(200);
    EXPECT_NEAR(PositionOf(character).y, kOnPlatform, 0.02f) << "once clear of it, the platform holds it again";
}

TEST(OneWay2DTest, DropThroughTouchingNoOneWayColliderChangesNothing) {
    TestContext context;
    BoxCollider2D* platform = FloorAndPlatform();
    // At x = -5 it is outside the platform, which reaches from -3 to 3, and touches just the
    // floor.
    Rigidbody2D* onFloor = Character(Outline::Box, {-5.0f, kOnFloor});
    Rigidbody2D* onPlatform = Character(Outline::Box, {0.0f, kOnPlatform});
    context.Tick(50);
    onFloor->DropThrough();
    context.Tick(50);
    EXPECT_NEAR(PositionOf(onFloor).y, kOnFloor, 0.02f) << "the floor is not one-way";

    // Switched off before the call, so the request finds no one-way collider under the character
    // and must not let it sink.
    platform->oneWay = false;
    onPlatform->DropThrough();
    context.Tick(50);
    EXPECT_NEAR(PositionOf(onPlatform).y, kOnPlatform, 0.02f) << "the platform is one-way no more";
}

}  // namespace
}  // namespace engine::testing
