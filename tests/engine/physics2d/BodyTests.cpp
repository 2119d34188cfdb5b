/*
 * Runs small 2D physics scenes and checks where bodies end up, how fast they move and whether they
 * sleep. A TestContext comes first in each scene, then objects are placed, settings or velocities
 * are written through the components, and Tick advances the simulation before poses are read back.
 * The expected numbers imply a step of 0.02 seconds, so Tick(50) is one second, and a floor
 * surface at y = 0. Several checks sit before the next Tick on purpose, because they separate
 * effects that are immediate from those that wait for a step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Physics2DBuilders.h"
#include "TestContext.h"
#include "engine/core/World.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine::testing {
namespace {

TEST(Rigidbody2DTest, BoxFallsOntoTheFloorAndComesToRest) {
    TestContext context;
    Floor();
    Rigidbody2D* box = DynamicBox("Box", {0.0f, 5.0f});
    context.Tick(25);
    // Half a second of free fall covers about 9.81 * 0.5 * 0.5 / 2 = 1.23 units, so the box should
    // be near y = 3.8 and still in the air.
    EXPECT_LT(PositionOf(box).y, 4.0f) << "falling after half a second";
    context.Tick(200);
    EXPECT_NEAR(PositionOf(box).y, 0.5f, 0.02f);
    EXPECT_NEAR(box->velocity().magnitude(), 0.0f, 1e-3f);
    EXPECT_FALSE(box->IsAwake()) << "a resting body goes to sleep";
    EXPECT_NEAR(box->transform()->eulerAngles().z, 0.0f, 0.1f);
}

// One shape and the height at which a body carrying it should settle. The name becomes the suffix
// of the test name, so it must be unique within the suite and use only characters gtest accepts.
struct RestCase {
    const char* name;
    std::function<void(GameObject&)> addCollider;
    // Height of the object's origin, not of the collider's centre; the two differ when the
    // collider has an offset.
    float restingY;
};

class ColliderShapeTest : public ::testing::TestWithParam<RestCase> {};

TEST_P(ColliderShapeTest, RestsOnItsOutline) {
    TestContext context;
    Floor();
    GameObject* object = Place("Body", {0.0f, 3.0f});
    auto* body = object->AddComponent<Rigidbody2D>();
    // Without this a capsule could tip over, and its resting height would no longer follow from
    // its upright outline.
    body->freezeRotation = true;
    GetParam().addCollider(*object);
    context.Tick(150);
    EXPECT_NEAR(PositionOf(body).y, GetParam().restingY, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderShapeTest,
    ::testing::Values(RestCase{"Circle", [](GameObject& o) { o.AddComponent<CircleCollider2D>()->radius = 0.5f; },
                               0.5f},
                      RestCase{"OffsetBox",
                               [](GameObject& o) {
                                   auto* box = o.AddComponent<BoxCollider2D>();
                                   box->size = {1.0f, 2.0f};
                                   // The box reaches from 1 - 2 / 2 = 0 to 2 above the origin, so
                                   // the origin itself rests at floor level.
                                   box->offset = {0.0f, 1.0f};
                               },
                               0.0f},
                      RestCase{"VerticalCapsule",
                               [](GameObject& o) {
                                   o.AddComponent<CapsuleCollider2D>()->size = {0.5f, 2.0f};
                               },
                               1.0f},
                      RestCase{"HorizontalCapsule",
                               [](GameObject& o) {
                                   auto* capsule = o.AddComponent<CapsuleCollider2D>();
                                   capsule->size = {2.0f, 0.5f};
                                   // Lying on its side, the capsule is 0.5 tall, which puts its
                                   // centre at 0.25 instead of the 1.0 of the upright case.
                                   capsule->direction = CapsuleDirection2D::Horizontal;
                               },
                               0.25f},
                      RestCase{"ScaledBox",
                               [](GameObject& o) {
                                   // The collider keeps its default size, so the resting height
                                   // comes from the scale alone: a height of 1 times 3, halved, is
                                   // 1.5.
                                   o.transform()->localScale(Vector3(2.0f, 3.0f, 1.0f));
                                   o.AddComponent<BoxCollider2D>();
                               },
                               1.5f}),
    [](const ::testing::TestParamInfo<RestCase>& info) { return std::string(info.param.name); });

TEST(Rigidbody2DTest, EdgeColliderHoldsBodiesFromBothSides) {
    TestContext context;
    auto* edge = Place("Ground", {0.0f, 0.0f})->AddComponent<EdgeCollider2D>();
    edge->points = {{-10.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 0.0f}};  // a repeated point is skipped
    Rigidbody2D* above = DynamicBox("Above", {-2.0f, 3.0f});
    Rigidbody2D* below = DynamicBox("Below", {2.0f, -3.0f});
    // Negative gravity makes this body fall upwards, so it meets the edge from underneath and
    // stops half a box below it.
    below->gravityScale = -1.0f;
    context.Tick(150);
    EXPECT_NEAR(PositionOf(above).y, 0.5f, 0.02f);
    EXPECT_NEAR(PositionOf(below).y, -0.5f, 0.02f);
}

TEST(Rigidbody2DTest, VelocityWritesTakeEffectAtOnceAndWakeSleepers) {
    TestContext context;
    Floor();
    Rigidbody2D* box = DynamicBox("Box", {0.0f, 0.5f});
    context.Tick(100);
    // The wake-up check further down proves nothing unless the box is really asleep here, hence an
    // assertion that ends the test.
    ASSERT_FALSE(box->IsAwake());

    box->velocity(Vector2(3.0f, 4.0f));
    EXPECT_TRUE(box->velocity() == Vector2(3.0f, 4.0f)) << "read back before any step";
    EXPECT_TRUE(box->IsAwake());
    const Vector2 before = PositionOf(box);
    context.Tick(1);
    const Vector2 moved = PositionOf(box) - before;
    EXPECT_NEAR(moved.x, 3.0f * 0.02f, 1e-3f);
    // Gravity takes only about 0.2 off the upward speed of 4 in one step, so the box must rise.
    EXPECT_GT(moved.y, 0.0f);
}

TEST(Rigidbody2DTest, ForcesAndImpulsesFollowTheMass) {
    TestContext context;
    Rigidbody2D* box = DynamicBox("Box", {0.0f, 0.0f});
    box->gravityScale = 0.0f;
    box->mass = 2.0f;
    context.Tick(1);

    box->AddForce(Vector2(0.0f, 4.0f), ForceMode2D::Impulse);
    // The change is impulse over mass, 4 / 2 = 2, with no time step involved.
    EXPECT_NEAR(box->velocity().y, 2.0f, 1e-5f) << "an impulse changes the velocity at once";
    box->AddForce(Vector2(10.0f, 0.0f));
    EXPECT_NEAR(box->velocity().x, 0.0f, 1e-6f) << "a force acts over the next step";
    context.Tick(1);
    EXPECT_NEAR(box->velocity().x, 10.0f / 2.0f * 0.02f, 1e-5f);
    context.Tick(1);
    // A force that was kept would add another 0.1 in this second step and give 0.2.
    EXPECT_NEAR(box->velocity().x, 0.1f, 1e-5f) << "forces do not carry over";
}

TEST(Rigidbody2DTest, AngularVelocityTurnsTheTransformAboutZ) {
    TestContext context;
    Rigidbody2D* box = DynamicBox("Spinner", {0.0f, 0.0f});
    box->gravityScale = 0.0f;
    // With no damping, 90 degrees per second over 50 steps of 0.02 gives exactly a quarter turn.
    box->angularDrag = 0.0f;
    box->angularVelocity(90.0f);
    EXPECT_NEAR(box->angularVelocity(), 90.0f, 1e-3f);
    context.Tick(50);
    EXPECT_NEAR(box->rotation(), 90.0f, 0.01f);
    EXPECT_NEAR(box->transform()->eulerAngles().z, 90.0f, 0.01f);
    EXPECT_TRUE(box->transform()->up() == Vector3(-1.0f, 0.0f, 0.0f)) << "counter-clockwise";

    // The spin is stopped first; left running, it would add 90 * 0.02 = 1.8 degrees to the 30
    // written below.
    box->angularVelocity(0.0f);
    box->transform()->eulerAngles(Vector3(0.0f, 0.0f, 30.0f));
    context.Tick(1);
    EXPECT_NEAR(box->rotation(), 30.0f, 0.01f) << "a turned transform turns the body";
}

TEST(Rigidbody2DTest, SettingsChangedAtRunTimeApplyFromTheNextStep) {
    TestContext context;
    Rigidbody2D* box = DynamicBox("Box", {0.0f, 10.0f});
    box->gravityScale = 0.0f;
    context.Tick(10);
    EXPECT_FLOAT_EQ(PositionOf(box).y, 10.0f);

    box->gravityScale = 2.0f;
    context.Tick(1);
    EXPECT_NEAR(box->velocity().y, -9.81f * 2.0f * 0.02f, 1e-4f);

    box->bodyType = RigidbodyType2D::Kinematic;
    // Replaces the falling speed left from the previous step, so any later change could only come
    // from the simulation.
    box->velocity(Vector2(1.0f, 0.0f));
    context.Tick(5);
    EXPECT_TRUE(box->velocity() == Vector2(1.0f, 0.0f)) << "kinematic bodies ignore gravity";

    box->bodyType = RigidbodyType2D::Dynamic;
    // Drag times the step is 1000 * 0.02 = 20. A plain factor of 1 - 20 = -19 would make the speed
    // grow and flip sign, so the small bound below demands damping that stays stable at large
    // values. Gravity is still doubled here and must be held back too.
    box->drag = 1000.0f;
    context.Tick(3);
    EXPECT_LT(box->velocity().magnitude(), 0.05f);
}

TEST(Rigidbody2DTest, TransformWritesMoveBodiesAndStaticColliders) {
    TestContext context;
    BoxCollider2D* floor = Floor();
    Rigidbody2D* box = DynamicBox("Box", {0.0f, 0.5f});
    context.Tick(100);
    ASSERT_FALSE(box->IsAwake());

    box->transform()->position(Vector3(5.0f, 3.0f, 7.0f));
    context.Tick(1);
    EXPECT_NEAR(box->position().x, 5.0f, 1e-4f);
    EXPECT_LT(box->position().y, 3.0f);
    EXPECT_FLOAT_EQ(box->transform()->position().z, 7.0f) << "depth is left alone";
    // The drop from y = 3 takes about 36 steps, which leaves the rest for settling and falling
    // asleep again.
    context.Tick(100);
    ASSERT_FALSE(box->IsAwake());

    floor->transform()->position(Vector3(0.0f, -20.0f, 0.0f));
    context.Tick(30);
    // In 30 steps the box falls about 1.8 units from 0.5, which ends near -1.3.
    EXPECT_LT(PositionOf(box).y, -1.0f) << "a sleeping body falls when its ground moves away";
}

TEST(Rigidbody2DTest, MovePositionArrivesInOneStepAndKeepsTheVelocity) {
    TestContext context;
    Rigidbody2D* mover = DynamicBox("Mover", {0.0f, 0.0f});
    mover->bodyType = RigidbodyType2D::Kinematic;
    mover->velocity(Vector2(0.0f, 1.0f));
    context.Tick(1);
    const Vector2 start = mover->position();
    mover->MovePosition(Vector2(1.5f, 0.0f));
    context.Tick(1);
    EXPECT_NEAR(mover->position().x, 1.5f, 1e-3f);
    // The target replaces the ordinary motion for that step; adding the velocity as well would
    // leave y at 0.02.
    EXPECT_NEAR(mover->position().y, 0.0f, 1e-3f);
    EXPECT_TRUE(mover->velocity() == Vector2(0.0f, 1.0f));
    EXPECT_NE(start.x, 1.5f);

    mover->MovePosition(Vector2(50.0f, 0.0f));
    context.Tick(1);
    EXPECT_NEAR(mover->position().x, 50.0f, 1e-3f) << "further than a step can sweep: placed there";
    EXPECT_NEAR(mover->position().y, 0.0f, 1e-3f);
    EXPECT_TRUE(mover->velocity() == Vector2(0.0f, 1.0f));
}

TEST(Rigidbody2DTest, CollidersJoinTheNearestBodyWhicheverStartsFirst) {
    TestContext context;
    Floor();
    GameObject* object = Place("Late body", {0.0f, 4.0f});
    auto* box = object->AddComponent<BoxCollider2D>();
    GameObject* child = Place("Wheel", {2.0f, 4.0f});
    child->transform()->SetParent(object->transform());
    auto* wheel = child->AddComponent<CircleCollider2D>();
    // Both colliders exist before any body does, so the later AddComponent has to pick up
    // colliders already in place, including the one on the child.
    EXPECT_EQ(box->attachedRigidbody(), nullptr);

    auto* body = object->AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->attachedRigidbody(), body);
    EXPECT_EQ(wheel->attachedRigidbody(), body);
    context.Tick(30);
    EXPECT_LT(PositionOf(wheel).y, 3.0f) << "the child collider falls with the body";

    // Detaching happens within this call, as no step runs before the next check. The body pointer
    // must not be used afterwards.
    Object::DestroyImmediate(body);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    const Vector2 left = PositionOf(box);
    context.Tick(30);
    EXPECT_TRUE(PositionOf(box) == left) << "without its body the collider is static";
    RaycastHit2D hit;
    // The ray starts 5 above the box and reaches 5 below its centre, so it also crosses the floor;
    // the box has to be reported as the hit.
    ASSERT_TRUE(Physics2D::Raycast(left + Vector2(0.0f, 5.0f), Vector2::down(), 10.0f, hit));
    EXPECT_EQ(hit.collider, box);
}

TEST(Rigidbody2DTest, DeactivatedBodyLeavesTheSimulationAndReturnsAtRest) {
    TestContext context;
    Rigidbody2D* box = DynamicBox("Box", {0.0f, 0.0f});
    box->gravityScale = 0.0f;
    box->velocity(Vector2(1.0f, 0.0f));
    context.Tick(1);
    // Counts are compared with this starting value, so the test does not depend on how many bodies
    // the world otherwise holds.
    const int bodies = World::Current().GetOrAddSystem<Physics2DWorld>().BodyCount();
    box->gameObject()->SetActive(false);
    EXPECT_EQ(World::Current().GetOrAddSystem<Physics2DWorld>().BodyCount(), bodies - 1);
    box->gameObject()->SetActive(true);
    EXPECT_EQ(World::Current().GetOrAddSystem<Physics2DWorld>().BodyCount(), bodies);
    EXPECT_TRUE(box->velocity() == Vector2::zero());
}

// Builds and runs one complete scene in its own TestContext, then returns the poses by value so
// they outlive it. Each Vector3 holds x, y and the rotation in degrees, not a point in space.
std::vector<Vector3> SimulatePile() {
    TestContext context;
    Floor();
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 12; ++i) {
        // Odd indices are boxes and even ones balls, shifted sideways and tilted by index so that
        // contacts are uneven. For i = 11 this is a box at x = 0.3, y = 13.1, turned by 187
        // degrees.
        Rigidbody2D* body = i % 2 ? DynamicBox("Box", {0.3f * static_cast<float>(i % 5), 1.0f + 1.1f * i})
                                  : DynamicBall("Ball", {-0.2f * static_cast<float>(i % 3), 1.0f + 1.1f * i}, 0.4f);
        body->transform()->eulerAngles(Vector3(0.0f, 0.0f, 17.0f * static_cast<float>(i)));
        bodies.push_back(body);
    }
    context.Tick(120);
    std::vector<Vector3> poses;
    for (Rigidbody2D* body : bodies) poses.emplace_back(body->position().x, body->position().y, body->rotation());
    return poses;
}

TEST(Rigidbody2DTest, SameSceneGivesTheSamePosesEveryRun) {
    const std::vector<Vector3> first = SimulatePile();
    const std::vector<Vector3> second = SimulatePile();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Exact comparison is intended: a tolerance would hide small differences, such as those
        // from contacts solved in another order.
        EXPECT_EQ(first[i].x, second[i].x) << i;
        EXPECT_EQ(first[i].y, second[i].y) << i;
        EXPECT_EQ(first[i].z, second[i].z) << i;
    }
    // The last body is a unit box, whose centre can be at most about 0.71 high when it rests on
    // the floor, so more than 1 means other bodies carry it.
    EXPECT_GT(first.back().y, 1.0f) << "the pile stacks up";
}

}  // namespace
}  // namespace engine::testing
