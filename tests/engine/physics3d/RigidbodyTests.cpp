/*
 * Puts rigid bodies into a fresh TestContext, advances them with whole ticks and compares the
 * result with motion worked out by hand. Each tick stands for one physics step, so expected values
 * come from counting steps rather than from exact continuous formulas. Writes are checked on two
 * paths: those that show at once, such as a velocity, and those that wait for the next step, such
 * as a force or a moved transform. After a step the body's pose is read back through its object's
 * transform, and the last tests cover exact repeatability and leaving and re-entering the world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PhysicsTestScene.h"
#include "TestContext.h"
#include "engine/core/World.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Physics3DWorld.h"

namespace engine::testing {
namespace {

// Length of one tick in seconds: 0.02, since fifty ticks make one second below. Every expected
// distance or speed that depends on time is built from it.
constexpr float kStep = TestContext::kDefaultFrameTime;

TEST(RigidbodyTest, AFallingBodyComesToRestOnTheFloor) {
    const struct {
        const char* name;
        std::function<void(GameObject*)> add;
        // The floor's top is at y = 0, so a centred box 1 m tall rests with its origin at 0.5.
        // Raising its centre by 0.5 puts the bottom face level with the origin, which then rests
        // at 0.
        float restHeight;  // of the object's origin
    } cases[] = {
        {"box", [](GameObject* o) { AddBox(o, Vector3(1, 1, 1)); }, 0.5f},
        {"sphere", [](GameObject* o) { AddSphere(o, 0.3f); }, 0.3f},
        {"box with an offset centre", [](GameObject* o) { AddBox(o, Vector3(1, 1, 1))->center = Vector3(0, 0.5f, 0); },
         0.0f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TestContext context;
        MakeFloor();
        GameObject* falling = MakeObject("Falling", Vector3(0, 3, 0));
        test.add(falling);
        Rigidbody3D* body = AddBody(falling, 2.0f);
        context.Tick(1);
        EXPECT_LT(falling->transform()->position().y, 3.0f) << "the object follows its body";
        // Two hundred ticks are four seconds. The fall of up to 3 m takes less than one, and the
        // rest lets bounces and sliding die out before the tight checks.
        context.Tick(199);
        EXPECT_NEAR(falling->transform()->position().y, test.restHeight, 0.005f);
        EXPECT_NEAR(body->position().y, test.restHeight, 0.005f);
        EXPECT_LT(body->velocity().magnitude(), 0.05f);
        EXPECT_NEAR(falling->transform()->position().x, 0.0f, 1e-3f);
        EXPECT_LT(Quaternion::Angle(falling->transform()->rotation(), Quaternion::identity()), 1.0f);
    }
}

TEST(RigidbodyTest, FallsWithTheProjectGravityUnlessTurnedOff) {
    TestContext context;
    Physics3D::gravity(Vector3(0, -5, 0));
    Rigidbody3D* falling = AddBody(MakeObject("Falling", Vector3(0, 100, 0)), 1.0f, true);
    Rigidbody3D* floating = AddBody(MakeObject("Floating", Vector3(5, 100, 0)), 1.0f, false);
    context.Tick(50);  // one second
    EXPECT_NEAR(falling->velocity().y, -5.0f, 1e-3f);
    // Speed is updated before position, so step i moves the body by 5 * kStep * kStep * i. Over 50
    // steps that adds up to 2.55 m instead of the continuous 2.5, and the body ends at 97.45. The
    // tolerance of 0.01 tells the two apart.
    EXPECT_NEAR(falling->position().y, 100.0f - 0.5f * 5.0f * (1.0f + kStep), 1e-2f) << "semi-implicit Euler";
    EXPECT_TRUE(floating->velocity() == Vector3::zero());
    EXPECT_FLOAT_EQ(floating->position().y, 100.0f);
    // Switched on while the body is already simulated: one more second must bring it to the same
    // speed as the body that had gravity from the start.
    floating->useGravity = true;
    context.Tick(50);
    EXPECT_NEAR(floating->velocity().y, -5.0f, 1e-3f);
}

TEST(RigidbodyTest, VelocityWritesActAtOnceEvenOnASleepingBody) {
    TestContext context;
    MakeFloor();
    GameObject* crate = MakeObject("Crate", Vector3(0, 0.5f, 0));
    AddBox(crate, Vector3::one());
    Rigidbody3D* body = AddBody(crate);
    context.Tick(200);
    // A precondition, not the thing tested: without a sleeping body the checks below would not
    // show that a velocity write wakes it.
    ASSERT_TRUE(body->IsSleeping());
    const float x0 = crate->transform()->position().x;

    body->velocity(Vector3(3, 0, 0));
    EXPECT_TRUE(body->velocity() == Vector3(3, 0, 0));
    EXPECT_FALSE(body->IsSleeping());
    context.Tick(1);
    const float moved = crate->transform()->position().x - x0;
    // One step at 3 m/s covers 0.06 m. Friction with the floor may take a little of that, so 0.054
    // to 0.0606 m is accepted; a write that took effect a step late would give about 0.
    EXPECT_GT(moved, 3.0f * kStep * 0.9f);
    EXPECT_LT(moved, 3.0f * kStep * 1.01f);
    // Between two steps, a write followed by a read.
    body->velocity(Vector3(0, 0, -2));
    EXPECT_TRUE(body->velocity() == Vector3(0, 0, -2));
    body->angularVelocity(Vector3(0, 1, 0));
    EXPECT_TRUE(body->angularVelocity() == Vector3(0, 1, 0));
}

TEST(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
    // A push of 4 on mass 2 gives 0.04 for Force (divided by mass, times the step), 0.08 for
    // Acceleration (mass ignored), 2 for Impulse (divided by mass, no time) and 4 for
    // VelocityChange (neither).
    const struct {
        ForceMode mode;
        bool atOnce;     // the velocity changes before the next step
        float expected;  // velocity x after one step, for a push of 4 on a body of mass 2
    } cases[] = {
        {ForceMode::Force, false, 4.0f / 2.0f * kStep},
        {ForceMode::Acceleration, false, 4.0f * kStep},
        {ForceMode::Impulse, true, 4.0f / 2.0f},
        {ForceMode::VelocityChange, true, 4.0f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.mode));
        TestContext context;
        Rigidbody3D* body = AddBody(MakeObject("Body", Vector3::zero()), 2.0f, false);
        AddSphere(body->gameObject(), 0.5f);
        context.Tick(1);
        body->AddForce(Vector3(4, 0, 0), test.mode);
        EXPECT_NEAR(body->velocity().x, test.atOnce ? test.expected : 0.0f, 1e-5f);
        context.Tick(1);
        EXPECT_NEAR(body->velocity().x, test.expected, 1e-5f);
        // No new push before this tick, so a force that was kept instead of cleared would show
        // here as a doubled velocity, 0.08 instead of 0.04.
        context.Tick(1);
        EXPECT_NEAR(body->velocity().x, test.expected, 1e-5f) << "forces last one step";
    }
}

TEST(RigidbodyTest, DragSlowsTheBodyByItsFactorPerStep) {
    TestContext context;
    Rigidbody3D* body = AddBody(MakeObject("Body", Vector3::zero()), 1.0f, false);
    body->drag = 2.0f;
    body->velocity(Vector3(10, 0, 0));
    context.Tick(10);
    // Each step divides the speed by 1 + drag * step, here 1.04, which leaves about 6.756 after
    // ten steps. Multiplying by 1 - 0.04 instead would leave about 6.648, well outside the
    // tolerance.
    EXPECT_NEAR(body->velocity().x, 10.0f * std::pow(1.0f / (1.0f + 2.0f * kStep), 10.0f), 1e-3f);
}

TEST(RigidbodyTest, ConstraintsFreezeTheirAxes) {
    TestContext context;
    GameObject* object = MakeObject("Body", Vector3(0, 5, 0));
    AddBox(object, Vector3::one());
    Rigidbody3D* body = AddBody(object, 1.0f, false);
    body->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;
    context.Tick(1);
    body->velocity(Vector3(3, 1, 0));
    body->angularVelocity(Vector3(1, 2, 3));
    body->AddForce(Vector3(5, 0, 0), ForceMode::Impulse);
    // Frozen axes are dropped from what is read back straight away, before any step: neither the
    // written 3 nor the impulse of 5 shows up in x, while the free y keeps its 1.
    EXPECT_TRUE(body->velocity() == Vector3(0, 1, 0));
    EXPECT_TRUE(body->angularVelocity() == Vector3::zero());
    context.Tick(10);
    EXPECT_FLOAT_EQ(object->transform()->position().x, 0.0f);
    // Only y is free: 1 m/s for ten steps of 0.02 s adds 0.2 m to the starting 5.
    EXPECT_NEAR(object->transform()->position().y, 5.2f, 1e-4f);
    EXPECT_TRUE(object->transform()->rotation() == Quaternion::identity());
    body->constraints = RigidbodyConstraints::None;
    context.Tick(1);
    body->velocity(Vector3(3, 0, 0));
    EXPECT_TRUE(body->velocity() == Vector3(3, 0, 0));
}

TEST(RigidbodyTest, MovingTheTransformTeleportsTheBody) {
    TestContext context;
    MakeFloor();
    GameObject* crate = MakeObject("Crate", Vector3(0, 0.5f, 0));
    AddBox(crate, Vector3::one());
    Rigidbody3D* body = AddBody(crate);
    context.Tick(200);
    ASSERT_TRUE(body->IsSleeping());
    crate->transform()->position(Vector3(5, 3, 0));
    // The transform was written while the body slept, and this step has to take over the new pose
    // and wake the body. One step of gravity lowers it by only about 0.004 m, hence the narrow
    // band just under 3.
    context.Tick(1);
    EXPECT_NEAR(crate->transform()->position().x, 5.0f, 1e-4f);
    EXPECT_LT(crate->transform()->position().y, 3.0f);
    EXPECT_GT(crate->transform()->position().y, 2.9f);
    context.Tick(150);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.005f);

    // The opposite direction needs no tick: writing the body's position moves the transform within
    // the call.
    body->position(Vector3(-4, 0.5f, 0));
    EXPECT_TRUE(crate->transform()->position() == Vector3(-4, 0.5f, 0)) << "the object follows at once";
    EXPECT_TRUE(body->position() == Vector3(-4, 0.5f, 0));
}

TEST(RigidbodyTest, AKinematicBodyFollowsItsMovesAndPushesOthers) {
    TestContext context;
    GameObject* pusher = MakeObject("Pusher", Vector3(-2, 0, 0));
    AddBox(pusher, Vector3::one());
    Rigidbody3D* kinematic = AddBody(pusher);
    kinematic->isKinematic = true;
    GameObject* ball = MakeObject("Ball", Vector3(0, 0, 0));
    AddSphere(ball, 0.4f);
    Rigidbody3D* pushed = AddBody(ball, 1.0f, false);
    context.Tick(1);
    EXPECT_TRUE(pusher->transform()->position() == Vector3(-2, 0, 0)) << "no gravity on a kinematic body";

    for (int i = 1; i <= 50; ++i) {
        // Moves of 0.06 m a step make 3 m/s. The box's front face starts at x = -1.5 and the
        // ball's near side is at -0.4, so they meet at about the 19th of the 50 moves, and the
        // rest push the ball.
        kinematic->MovePosition(Vector3(-2.0f + 0.06f * static_cast<float>(i), 0, 0));
        context.Tick(1);
        EXPECT_NEAR(pusher->transform()->position().x, -2.0f + 0.06f * static_cast<float>(i), 1e-5f);
    }
    EXPECT_GT(ball->transform()->position().x, 0.5f) << "the ball was pushed along";
    EXPECT_GT(pushed->velocity().x, 1.0f);
    // Moving a kinematic body's transform moves it too.
    pusher->transform()->position(Vector3(10, 0, 0));
    context.Tick(1);
    EXPECT_TRUE(kinematic->position() == Vector3(10, 0, 0));
}

TEST(RigidbodyTest, ChangingShapesAndSettingsAtRunTimeTakesEffect) {
    TestContext context;
    MakeFloor();
    GameObject* crate = MakeObject("Crate", Vector3(0, 0.5f, 0));
    BoxCollider3D* box = AddBox(crate, Vector3::one());
    Rigidbody3D* body = AddBody(crate);
    context.Tick(100);
    box->size = Vector3(1, 2, 1);
    // The crate may have gone to sleep during the 100 ticks, so it is woken to have its new shape
    // solved against the floor. A box 2 m tall rests with its origin at 1.
    body->WakeUp();
    context.Tick(100);
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.01f) << "pushed up by its taller box";
    // Scale multiplies the collider's size: 2 * 0.5 is 1 m tall, so the origin comes to rest at
    // 0.5.
    crate->transform()->localScale(Vector3(1, 0.5f, 1));
    body->WakeUp();
    context.Tick(100);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.01f) << "scaled back down";
    // No WakeUp this time. In 20 ticks a free fall covers about 0.8 m, enough to take the origin
    // from 0.5 to below the floor's top.
    box->isTrigger = true;
    context.Tick(20);
    EXPECT_LT(crate->transform()->position().y, 0.0f) << "a trigger does not stand on the floor";
    // Without a rigid body the collider stays where its transform puts it.
    Object::DestroyImmediate(body);
    const Vector3 at = crate->transform()->position();
    context.Tick(20);
    EXPECT_TRUE(crate->transform()->position() == at);
    box->isTrigger = false;
    crate->transform()->position(Vector3(0, 5, 0));
    context.Tick(1);
    RaycastHit3D hit;
    // Size 2 and scale 0.5 still apply, so the top face lies 0.5 above the new origin at y = 5.
    ASSERT_TRUE(Physics3D::Raycast(Vector3(0, 10, 0), Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-4f) << "a static collider follows its transform";
}

TEST(RigidbodyTest, TheSameSceneRunsTheSameTwice) {
    auto run = [] {
        // A context of its own for each run, so that nothing carries over from the first to the
        // second.
        TestContext context;
        MakeFloor();
        std::vector<Transform*> crates;
        for (int i = 0; i < 12; ++i) {
            const float f = static_cast<float>(i);
            GameObject* crate = MakeObject("Crate", Vector3(0.3f * std::sin(f), 1.0f + 1.1f * f, 0.3f * std::cos(f)),
                                           Quaternion::Euler(10.0f * f, 20.0f * f, 5.0f * f));
            if (i % 2)
                AddBox(crate, Vector3(1, 0.5f, 0.8f));
            else
                AddSphere(crate, 0.4f);
            AddBody(crate, 1.0f + 0.1f * f)->velocity(Vector3(0.2f * f, 0, 0));
            crates.push_back(crate->transform());
        }
        context.Tick(150);
        std::vector<float> poses;
        for (Transform* t : crates) {
            const Vector3 p = t->position();
            const Quaternion q = t->rotation();
            // Seven numbers per crate, copied out before the context ends. The index printed on a
            // mismatch divided by 7 gives the crate: 16 is crate 2, its z position.
            poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return poses;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Compared exactly, without a tolerance, because the smallest difference in a pile of
    // colliding bodies grows with every step.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

TEST(RigidbodyTest, BodiesLeaveAndReenterTheWorldWithTheirObjects) {
    TestContext context;
    GameObject* object = MakeObject("Body", Vector3::zero());
    AddSphere(object, 0.5f);
    Rigidbody3D* body = AddBody(object, 1.0f, false);
    Physics3DWorld* physics = World::FindSystem<Physics3DWorld>();
    ASSERT_NE(physics, nullptr);
    EXPECT_EQ(physics->bodyCount(), 1u);
    body->velocity(Vector3(1, 0, 0));
    object->SetActive(false);
    // The counts drop inside SetActive, with no tick needed.
    EXPECT_EQ(physics->bodyCount(), 0u);
    EXPECT_EQ(physics->colliderCount(), 0u);
    // At 1 m/s these ten ticks would carry the object 0.2 m if its body were still simulated.
    context.Tick(10);
    EXPECT_TRUE(object->transform()->position() == Vector3::zero());
    object->SetActive(true);
    EXPECT_TRUE(body->velocity() == Vector3(1, 0, 0)) << "the velocity is kept while away";
    context.Tick(10);
    EXPECT_NEAR(object->transform()->position().x, 10 * kStep, 1e-4f);
    Object::DestroyImmediate(object);
    EXPECT_EQ(physics->bodyCount(), 0u);
    EXPECT_EQ(physics->colliderCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
