// Colliders and bodies that stop (disabled, or their object deactivated) and start again, as a
// pooled object's do many times a second: every start behaves as the first one did, with what
// changed while they were stopped.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "TestContext.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Physics3DWorld.h"

namespace engine::testing {
namespace {

using Texts_ = std::vector<std::string>;

// A small trigger shot on a kinematic body, as a pooled bullet is, resting inside a static
// target; both record their trigger moments. The target is made first, so the shot's collider
// has the smaller id and its object hears each pair's moments first.
class RestartTriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = MakeObject("Target", Vector3::zero());
        AddBox(target, Vector3(2, 2, 2));
        Record(target, notes);
        shot = MakeObject("Shot", Vector3::zero());
        shotCollider = AddSphere(shot, 0.25f, true);
        AddBody(shot)->isKinematic = true;
        Record(shot, notes);
        ASSERT_LT(shotCollider->GetInstanceID(), target->GetComponent<Collider3D>()->GetInstanceID());
    }

    Texts_ Moments(const std::function<void()>& change) {
        notes.clear();
        change();
        return Texts(notes);
    }

    TestContext context;
    std::vector<TriggerNote> notes;
    GameObject* target = nullptr;
    GameObject* shot = nullptr;
    SphereCollider3D* shotCollider = nullptr;
};

TEST_F(RestartTriggerTest, EveryStopSendsTheExitAndEveryStartTheEnter) {
    const Texts_ enter{"Shot Enter Target", "Target Enter Shot"};
    const Texts_ stay{"Shot Stay Target", "Target Stay Shot"};
    const struct {
        const char* name;
        std::function<void(bool)> run;  // starts (true) or stops (false)
        Texts_ exit;                    // heard at once when it stops
    } ways[] = {
        {"the shot's object deactivated", [this](bool on) { shot->SetActive(on); }, {"Target Exit Shot"}},
        {"the shot's collider disabled",
         [this](bool on) { shotCollider->enabled(on); },
         {"Shot Exit Target", "Target Exit Shot"}},
        {"the target's collider disabled",
         [this](bool on) { target->GetComponent<Collider3D>()->enabled(on); },
         {"Shot Exit Target", "Target Exit Shot"}},
    };
    ASSERT_EQ(Moments([&] { context.Tick(1); }), enter);
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        for (int cycle = 0; cycle < 20; ++cycle) {
            SCOPED_TRACE(cycle);
            ASSERT_EQ(Moments([&] { context.Tick(1); }), stay);
            ASSERT_EQ(Moments([&] { way.run(false); }), way.exit);
            ASSERT_EQ(Moments([&] { context.Tick(2); }), Texts_{}) << "no moments while stopped";
            ASSERT_EQ(Moments([&] { way.run(true); }), Texts_{}) << "a start waits for the next step";
            ASSERT_EQ(Moments([&] { context.Tick(1); }), enter);
        }
    }
}

TEST_F(RestartTriggerTest, AShotStartsWhereItIsNowWithItsShapeAsItIsNow) {
    context.Tick(1);
    shot->SetActive(false);
    shot->transform()->position(Vector3(5, 0, 0));
    shot->SetActive(true);
    EXPECT_EQ(Moments([&] { context.Tick(3); }), Texts_{}) << "far from the target";
    // Beside the target's face at x = 1: 0.05 m short of it, then reaching 0.2 m into it.
    shot->SetActive(false);
    shot->transform()->position(Vector3(1.3f, 0, 0));
    shot->SetActive(true);
    EXPECT_EQ(Moments([&] { context.Tick(3); }), Texts_{});
    shot->SetActive(false);
    shotCollider->radius = 0.5f;
    shot->SetActive(true);
    EXPECT_EQ(Moments([&] { context.Tick(1); }), (Texts_{"Shot Enter Target", "Target Enter Shot"}));
}

// A unit box 5 m ahead of the origin along +Z, static or on a kinematic body.
TEST(RestartTest, RaysMissAStoppedColliderAndHitItWhereItIsOnceStarted) {
    for (const bool onBody : {false, true}) {
        SCOPED_TRACE(onBody ? "on a kinematic body" : "static");
        TestContext context;
        GameObject* crate = MakeObject("Crate", Vector3(0, 0, 5));
        BoxCollider3D* box = AddBox(crate, Vector3::one());
        if (onBody) AddBody(crate)->isKinematic = true;
        Physics3DWorld& physics = World::Current().GetOrAddSystem<Physics3DWorld>();
        RaycastHit3D hit;
        for (int cycle = 0; cycle < 10; ++cycle) {
            SCOPED_TRACE(cycle);
            ASSERT_TRUE(Physics3D::Raycast(Vector3::zero(), Vector3::forward(), hit));
            EXPECT_EQ(hit.collider, box);
            EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
            if (cycle % 2 == 0)
                box->enabled(false);
            else
                crate->SetActive(false);
            EXPECT_FALSE(Physics3D::Raycast(Vector3::zero(), Vector3::forward(), hit));
            EXPECT_EQ(physics.colliderCount(), 0u);
            context.Tick(1);
            EXPECT_FALSE(Physics3D::Raycast(Vector3::zero(), Vector3::forward(), hit));
            box->enabled(true);
            crate->SetActive(true);
        }
        // Moved while stopped: found where it is now.
        crate->SetActive(false);
        crate->transform()->position(Vector3(0, 0, 8));
        crate->SetActive(true);
        ASSERT_TRUE(Physics3D::Raycast(Vector3::zero(), Vector3::forward(), hit));
        EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
        // Destroyed while stopped: gone for good.
        box->enabled(false);
        Object::DestroyImmediate(crate);
        EXPECT_FALSE(Physics3D::Raycast(Vector3::zero(), Vector3::forward(), hit));
        EXPECT_EQ(physics.colliderCount(), 0u);
        EXPECT_EQ(physics.bodyCount(), 0u);
    }
}

TEST(RestartTest, ChangesMadeWhileStoppedApplyWhenStartedAgain) {
    // A 0.5 m sphere 5 m ahead along +Z: its near surface is 4.5 m away.
    const struct {
        const char* name;
        std::function<void(GameObject*, SphereCollider3D*)> change;
        int32_t layerMask;
        QueryTriggerInteraction triggers;
        float distance;  // negative: no hit
    } cases[] = {
        {"radius", [](GameObject*, SphereCollider3D* s) { s->radius = 1.5f; }, Physics3D::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal, 3.5f},
        {"centre", [](GameObject*, SphereCollider3D* s) { s->center = Vector3(0, 0, -1); },
         Physics3D::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, 3.5f},
        {"object scale", [](GameObject* o, SphereCollider3D*) { o->transform()->localScale(Vector3(2, 2, 2)); },
         Physics3D::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, 4.0f},
        {"layer", [](GameObject* o, SphereCollider3D*) { o->layer(9); }, ~(1 << 9), QueryTriggerInteraction::UseGlobal,
         -1.0f},
        {"isTrigger", [](GameObject*, SphereCollider3D* s) { s->isTrigger = true; }, Physics3D::DefaultRaycastLayers,
         QueryTriggerInteraction::Ignore, -1.0f},
    };
    for (const auto& test : cases) {
        for (const bool onBody : {false, true}) {
            SCOPED_TRACE(std::string(test.name) + (onBody ? ", on a body" : ", static"));
            TestContext context;
            GameObject* ball = MakeObject("Ball", Vector3(0, 0, 5));
            SphereCollider3D* sphere = AddSphere(ball, 0.5f);
            if (onBody) AddBody(ball)->isKinematic = true;
            context.Tick(1);
            RaycastHit3D hit;
            ASSERT_TRUE(
                Physics3D::Raycast(Vector3::zero(), Vector3::forward(), hit, 20.0f, test.layerMask, test.triggers));
            ASSERT_NEAR(hit.distance, 4.5f, 1e-4f);
            sphere->enabled(false);
            test.change(ball, sphere);
            sphere->enabled(true);
            const bool found =
                Physics3D::Raycast(Vector3::zero(), Vector3::forward(), hit, 20.0f, test.layerMask, test.triggers);
            ASSERT_EQ(found, test.distance >= 0.0f);
            if (found) {
                EXPECT_NEAR(hit.distance, test.distance, 1e-4f);
            }
        }
    }
}

TEST(RestartTest, ABodyStartsAgainWithNothingLeftFromBefore) {
    TestContext context;
    GameObject* object = MakeObject("Body", Vector3::zero());
    AddSphere(object, 0.5f);
    Rigidbody3D* body = AddBody(object, 1.0f, false);
    // A push and a pending move that never reached a step: both end with the stop.
    body->AddForce(Vector3(100, 0, 0));
    body->MovePosition(Vector3(0, 3, 0));
    body->constraints = RigidbodyConstraints::FreezePositionY;
    object->SetActive(false);
    body->constraints = RigidbodyConstraints::None;
    body->useGravity = true;
    object->SetActive(true);
    context.Tick(10);
    const Vector3 at = object->transform()->position();
    EXPECT_NEAR(at.x, 0.0f, 1e-6f) << "the force was not applied after the start";
    EXPECT_LT(at.y, -0.1f) << "it falls: gravity on, no frozen axis";
    EXPECT_GT(at.y, -1.0f) << "and was not moved to the pending target";
    EXPECT_NEAR(body->velocity().y, -9.81f * 10 * context.world().time().fixedDeltaTime, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
