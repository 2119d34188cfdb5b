/*
 * Tests how friction and bounciness of surfaces act on contacts, through two small experiments. In
 * one, a box is driven against a tall wall and either hangs there or slides down, which shows the
 * friction. In the other, a ball is dropped and the height of its rebound shows the bounciness.
 * Materials are set per collider, may be missing on either side, and may change while the bodies
 * touch. Values outside the allowed ranges have to be both reported as warnings and held to those
 * ranges in the simulation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Physics2DBuilders.h"
#include "TestContext.h"
#include "engine/physics2d/PhysicsMaterial2D.h"

namespace engine::testing {
namespace {

// Marks a side without a material. Zero and negative numbers are values under test, so neither
// could serve. NaN never equals itself, hence the isnan checks wherever it is read.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

// Keeps pushing its body sideways at a constant speed before every step, the way a character
// controller holds its run speed; the vertical speed is left to the simulation.
class Pusher : public Behaviour {
public:
    // Has to be set before the first fixed step, which uses it without a check.
    Rigidbody2D* body = nullptr;
    float speed = 5.0f;  // m/s
    // The contact takes the sideways speed away in each step, so it is set anew before the next
    // one. That keeps the box pressed on the wall, and without pressure there would be no friction
    // to test.
    void FixedUpdate() override { body->velocity(Vector2(speed, body->velocity().y)); }
};

PhysicsMaterial2D* MaterialOrNone(float friction, float bounciness = 0.0f) {
    // Friction alone decides whether there is a material: with kNone the bounciness is ignored.
    return std::isnan(friction) ? nullptr : PhysicsMaterial2D::Create("Surface", friction, bounciness);
}

// A box in the air pressed against a tall wall on its right; returns the box.
Rigidbody2D* BoxPressedAgainstAWall(PhysicsMaterial2D* boxSurface, PhysicsMaterial2D* wallSurface) {
    // The wall spans y -5 to 15, so a box that slides from y 5 stays beside it for the whole test.
    BoxCollider2D* wall = StaticBox("Wall", {1.0f, 5.0f}, {1.0f, 20.0f});  // left face at x = 0.5
    wall->sharedMaterial = wallSurface;
    Rigidbody2D* box = DynamicBox("Box", {0.0f, 5.0f});
    // Friction acts on one side of the box only and would otherwise turn it.
    box->freezeRotation = true;
    box->GetComponent<BoxCollider2D>()->sharedMaterial = boxSurface;
    box->gameObject()->AddComponent<Pusher>()->body = box;
    return box;
}

struct WallCase {
    const char* name;
    float boxFriction;  // kNone: no material
    float wallFriction;
    // Expected outcome: true when the box falls along the wall, false when friction holds it near
    // its starting height of 5.
    bool slides;
};

class WallFrictionTest : public ::testing::TestWithParam<WallCase> {};

TEST_P(WallFrictionTest, BoxPushedIntoAWallHangsOnItOrSlidesDown) {
    const WallCase& c = GetParam();
    TestContext context;
    Rigidbody2D* box = BoxPressedAgainstAWall(MaterialOrNone(c.boxFriction), MaterialOrNone(c.wallFriction));
    context.Tick(50);
    // Checked in both outcomes, because a box that had left the wall would fall too and look like
    // one that slides.
    EXPECT_NEAR(PositionOf(box).x, 0.0f, 0.02f) << "held against the wall";
    if (c.slides)
        EXPECT_LT(PositionOf(box).y, 1.0f) << "falls freely along a frictionless contact";
    else
        EXPECT_GT(PositionOf(box).y, 4.9f) << "friction holds it up";
}

// A friction of zero on either side is enough to let the box slide, whatever the other side has. A
// material with the default friction has to behave like no material at all.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, WallFrictionTest,
    ::testing::Values(WallCase{"DefaultSurfaces", kNone, kNone, false}, WallCase{"FrictionlessBox", 0.0f, kNone, true},
                      WallCase{"FrictionlessWall", kNone, 0.0f, true},
                      WallCase{"MaterialWithTheDefaultFriction", PhysicsMaterial2D::kDefaultFriction, kNone, false}),
    [](const ::testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

// One box goes through three states without losing contact: it hangs with no material, slides once
// a frictionless one is set, and grips again when that material is edited.
TEST(PhysicsMaterial2DTest, ChangesAtRunTimeReachContactsAlreadyTouching) {
    TestContext context;
    Rigidbody2D* box = BoxPressedAgainstAWall(nullptr, nullptr);
    context.Tick(25);
    ASSERT_GT(PositionOf(box).y, 4.9f);

    PhysicsMaterial2D* ice = PhysicsMaterial2D::Create("Ice", 0.0f, 0.0f);
    // Box and wall have been touching for 25 ticks here, so the contact must pick up the new
    // surface instead of keeping the friction it began with.
    box->GetComponent<BoxCollider2D>()->sharedMaterial = ice;
    context.Tick(25);
    EXPECT_LT(PositionOf(box).y, 4.0f) << "a material set on the collider";

    // Only the material changes; the collider is not touched again and still has to follow.
    ice->friction = 0.4f;
    context.Tick(5);
    EXPECT_NEAR(box->velocity().y, 0.0f, 1e-3f) << "the material's own field changed: it grips again";
}

// The highest a ball dropped from 3 m gets after it first turns upward. A bounciness of kNone
// leaves that side without a material.
float HeightAfterTheFirstImpact(float floorBounciness, float ballBounciness, float floorFriction = 0.4f) {
    // Each call simulates in a context of its own, which ends with the call, so heights from
    // different calls can be compared.
    TestContext context;
    Floor()->sharedMaterial =
        std::isnan(floorBounciness) ? nullptr : PhysicsMaterial2D::Create("Floor", floorFriction, floorBounciness);
    Rigidbody2D* ball = DynamicBall("Ball", {0.0f, 3.0f});
    ball->GetComponent<CircleCollider2D>()->sharedMaterial =
        std::isnan(ballBounciness) ? nullptr : PhysicsMaterial2D::Create("Ball", 0.4f, ballBounciness);
    bool rising = false;
    // Stays -1 if the ball never moves upward, which counts as no bounce in the checks below.
    float highest = -1.0f;
    for (int frame = 0; frame < 100; ++frame) {
        context.Tick(1);
        // Stays true once set. Before the first impact nothing is recorded, or the starting height
        // of 3 would win. Later bounces are lower, so the maximum is the peak of the first one.
        rising = rising || ball->velocity().y > 0.0f;
        if (rising) highest = std::max(highest, PositionOf(ball).y);
    }
    return highest;
}

TEST(PhysicsMaterial2DTest, BallDroppedOnABouncySurfaceRisesAgain) {
    EXPECT_LT(HeightAfterTheFirstImpact(kNone, kNone), 0.3f) << "the default surface does not bounce";
    // The ball's centre falls from 3 to its radius of 0.25. Height goes with the square of speed:
    // 0.64 * 2.75 = 1.76, which puts the peak near 2.01, between the two bounds.
    const float bounced = HeightAfterTheFirstImpact(0.8f, kNone);
    EXPECT_GT(bounced, 1.5f) << "0.8 of the impact speed reaches 0.64 of the 2.75 m drop";
    EXPECT_LT(bounced, 2.2f);
    EXPECT_NEAR(HeightAfterTheFirstImpact(kNone, 0.8f), bounced, 0.05f) << "the bouncier side of a contact wins";
    // With 0.2 against 0.8 the result equals 0.8 alone, so the two values are neither averaged nor
    // multiplied.
    EXPECT_NEAR(HeightAfterTheFirstImpact(0.2f, 0.8f), bounced, 0.05f);
}

TEST(PhysicsMaterial2DTest, ValuesOutOfRangeAreWarnedAbout) {
    TestContext context;
    struct Case {
        float friction, bounciness;
        std::vector<std::string> warnings;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The limits themselves are allowed and give no warning. NaN counts as out of range, and when
    // both values are wrong friction is named first.
    const std::vector<Case> cases{
        {0.0f, 1.0f, {}},
        {PhysicsMaterial2D::kMaxFriction, 0.0f, {}},
        {-0.5f, 0.0f, {"sharedMaterial 'Bad': friction -0.5 must lie in [0, 1000000]"}},
        {0.4f, 1.5f, {"sharedMaterial 'Bad': bounciness 1.5 must lie in [0, 1]"}},
        {nan,
         -1.0f,
         {"sharedMaterial 'Bad': friction nan must lie in [0, 1000000]",
          "sharedMaterial 'Bad': bounciness -1 must lie in [0, 1]"}},
    };
    auto* collider = Place("Collider", {0.0f, 0.0f})->AddComponent<BoxCollider2D>();
    std::vector<std::string> warnings;
    collider->CollectWarnings(warnings);
    EXPECT_TRUE(warnings.empty()) << "no material, nothing to warn about";
    for (const Case& c : cases) {
        // Create keeps the value as given, which is why the warning can quote it.
        collider->sharedMaterial = PhysicsMaterial2D::Create("Bad", c.friction, c.bounciness);
        // Emptied so that each comparison sees the lines of its own case only.
        warnings.clear();
        collider->CollectWarnings(warnings);
        EXPECT_EQ(warnings, c.warnings) << c.friction << " " << c.bounciness;
    }
}

TEST(PhysicsMaterial2DTest, ValuesOutOfRangeAreHeldToTheirRangesInTheSimulation) {
    // The floor gets a bounciness of 5 and a friction of -1. Held to 1, the bounce brings the ball
    // back to about its 3 m start; unlimited, it would rise far above it.
    const float highest = HeightAfterTheFirstImpact(5.0f, kNone, -1.0f);
    EXPECT_GT(highest, 2.5f) << "a bounciness of 5 bounces as 1 does";
    EXPECT_LT(highest, 3.05f) << "never above the drop height";

    TestContext context;
    Rigidbody2D* box = BoxPressedAgainstAWall(PhysicsMaterial2D::Create("Wild", -1.0f, 0.0f), nullptr);
    context.Tick(50);
    EXPECT_LT(PositionOf(box).y, 1.0f) << "a negative friction slides as 0 does";
    EXPECT_NEAR(PositionOf(box).x, 0.0f, 0.02f);
}

}  // namespace
}  // namespace engine::testing
