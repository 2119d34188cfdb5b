#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "TestContext.h"
#include "engine/core/World.h"
#include "engine/physics3d/Physics3DWorld.h"

namespace engine::testing {
namespace {

using Texts_ = std::vector<std::string>;

// A 2 m trigger cube at the origin and a small ball that flies through it along +X at 5 m/s,
// entering after about 8 steps and leaving after about 33.
class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ball = MakeObject("Ball", Vector3(-2, 0, 0));
        ballCollider = AddSphere(ball, 0.25f);
        ballBody = AddBody(ball, 1.0f, false);
        ballBody->velocity(Vector3(5, 0, 0));
        zone = MakeObject("Zone", Vector3::zero());
        zoneCollider = AddBox(zone, Vector3(2, 2, 2), true);
        zoneRecorder = Record(zone, notes);
        ballRecorder = Record(ball, notes);
    }

    // Ticks until the ball is well inside the zone.
    void FlyIn() {
        context.Tick(15);
        ASSERT_EQ(Count(notes, "Zone Enter Ball"), 1);
    }

    TestContext context;
    std::vector<TriggerNote> notes;
    GameObject* ball = nullptr;
    SphereCollider3D* ballCollider = nullptr;
    Rigidbody3D* ballBody = nullptr;
    GameObject* zone = nullptr;
    BoxCollider3D* zoneCollider = nullptr;
    TriggerRecorder* zoneRecorder = nullptr;
    TriggerRecorder* ballRecorder = nullptr;
};

TEST_F(TriggerTest, EnterStayAndExitReachBothObjectsOncePerStep) {
    context.Tick(50);
    EXPECT_EQ(Folded(notes, "Zone"), (Texts_{"Zone Enter Ball", "Zone Stay Ball", "Zone Exit Ball"}));
    EXPECT_EQ(Folded(notes, "Ball"), (Texts_{"Ball Enter Zone", "Ball Stay Zone", "Ball Exit Zone"}));
    // The ball's 0.5 m passes a 2 m zone at 0.1 m a step: about 25 steps of overlap.
    const int stays = Count(notes, "Zone Stay Ball");
    EXPECT_GE(stays, 22);
    EXPECT_LE(stays, 26);
    EXPECT_EQ(Count(notes, "Ball Stay Zone"), stays);
    int frame = -1;
    for (const TriggerNote& note : notes) {
        EXPECT_TRUE(note.inFixedStep) << note.Text();
        EXPECT_FLOAT_EQ(note.deltaTime, context.world().time().fixedDeltaTime) << note.Text();
        if (note.receiver == "Zone") {
            EXPECT_GT(note.frame, frame) << "one moment per pair and step";
            frame = note.frame;
        }
    }
}

TEST_F(TriggerTest, PairsAreDeliveredInInstanceIdOrderFirstColliderFirst) {
    // A second ball, made later (so with smaller instance ids), enters in the same step.
    GameObject* second = MakeObject("Second", Vector3(-2, 0.5f, 0));
    AddSphere(second, 0.25f);
    AddBody(second, 1.0f, false)->velocity(Vector3(5, 0, 0));
    Record(second, notes);
    context.Tick(9);
    ASSERT_EQ(Count(notes, "Zone Enter Second"), 1);
    ASSERT_EQ(Count(notes, "Zone Enter Ball"), 1);
    // Ids count down, so Second's collider < Zone's < Ball's. Pairs sort by their smaller id,
    // then the larger: (Second, Zone) before (Zone, Ball); in each, the smaller id's object first.
    notes.clear();
    context.Tick(1);
    ASSERT_LT(second->GetComponent<Collider3D>()->GetInstanceID(), zoneCollider->GetInstanceID());
    ASSERT_LT(zoneCollider->GetInstanceID(), ballCollider->GetInstanceID());
    EXPECT_EQ(Texts(notes), (Texts_{"Second Stay Zone", "Zone Stay Second", "Zone Stay Ball", "Ball Stay Zone"}));
}

TEST_F(TriggerTest, DeactivatingAnObjectEndsItsContactsAtOnce) {
    FlyIn();
    notes.clear();
    ball->SetActive(false);
    EXPECT_EQ(Texts(notes), (Texts_{"Zone Exit Ball"})) << "the inactive ball itself hears nothing";
    EXPECT_FALSE(notes[0].inFixedStep);
    context.Tick(3);
    EXPECT_EQ(Texts(notes), (Texts_{"Zone Exit Ball"}));
    ball->SetActive(true);
    context.Tick(1);
    EXPECT_EQ(Texts(notes), (Texts_{"Zone Exit Ball", "Zone Enter Ball", "Ball Enter Zone"}));
}

TEST_F(TriggerTest, DisablingAColliderEndsItsContactsForBothObjects) {
    FlyIn();
    notes.clear();
    zoneCollider->enabled(false);
    EXPECT_EQ(Texts(notes), (Texts_{"Zone Exit Ball", "Ball Exit Zone"}));
    context.Tick(2);
    EXPECT_EQ(notes.size(), 2u);
    zoneCollider->enabled(true);
    context.Tick(1);
    EXPECT_EQ(Count(notes, "Zone Enter Ball"), 1);
}

TEST_F(TriggerTest, DestroyingAnObjectEndsItsContactsWithTheColliderStillReadable) {
    FlyIn();
    notes.clear();
    Object::DestroyImmediate(zone);
    EXPECT_EQ(Texts(notes), (Texts_{"Ball Exit Zone"})) << "the other collider's object is still named";
    context.Tick(2);
    EXPECT_EQ(notes.size(), 1u);
}

TEST_F(TriggerTest, DeferredDestructionEndsContactsAtTheEndOfTheFrame) {
    FlyIn();
    notes.clear();
    Object::Destroy(ball);
    EXPECT_TRUE(notes.empty());
    context.Tick(1);
    // The frame's fixed step still saw the ball; its end then took it away.
    EXPECT_EQ(Texts(notes), (Texts_{"Zone Stay Ball", "Ball Stay Zone", "Zone Exit Ball"}));
}

TEST_F(TriggerTest, AMomentThatRemovesTheOtherObjectStopsItsPendingMoments) {
    zoneRecorder->reaction = [](const std::string& moment, Collider3D* other) {
        if (moment == "Enter") other->gameObject()->SetActive(false);
    };
    context.Tick(15);
    // The zone's components run first in this pair; the ball, switched off there, gets neither
    // its enter nor an exit, and the zone's exit follows its enter at once.
    EXPECT_EQ(Texts(notes), (Texts_{"Zone Enter Ball", "Zone Exit Ball"}));
}

TEST_F(TriggerTest, ACollidersOwedMomentsComeBeforeItsExitWhenItLeavesMidStep) {
    // Second (smaller ids) and Ball enter in the same step; the pair (Second, Zone) goes first,
    // and there the zone switches Ball off while Ball's enter is still to come.
    GameObject* second = MakeObject("Second", Vector3(-2, 0.5f, 0));
    AddSphere(second, 0.25f);
    AddBody(second, 1.0f, false)->velocity(Vector3(5, 0, 0));
    Record(second, notes);
    zoneRecorder->reaction = [this](const std::string& moment, Collider3D* other) {
        if (moment == "Enter" && other->gameObject()->name() == "Second") ball->SetActive(false);
    };
    context.Tick(9);
    EXPECT_EQ(Texts(notes), (Texts_{"Second Enter Zone", "Zone Enter Second", "Zone Enter Ball", "Zone Exit Ball"}));
    notes.clear();
    context.Tick(1);
    EXPECT_EQ(Texts(notes), (Texts_{"Second Stay Zone", "Zone Stay Second"}));
}

TEST_F(TriggerTest, AMomentMayDestroyTheOtherObjectAtOnce) {
    zoneRecorder->reaction = [](const std::string& moment, Collider3D* other) {
        if (moment == "Enter") Object::DestroyImmediate(other->gameObject());
    };
    context.Tick(15);
    EXPECT_EQ(Texts(notes), (Texts_{"Zone Enter Ball", "Zone Exit Ball"}));
    EXPECT_EQ(World::Current().GetOrAddSystem<Physics3DWorld>().colliderCount(), 1u);
    EXPECT_EQ(World::Current().GetOrAddSystem<Physics3DWorld>().bodyCount(), 0u);
}

TEST(TriggerRulesTest, OnlyPairsWithARigidBodyAndEnabledListenersCount) {
    TestContext context;
    std::vector<TriggerNote> notes;
    // Two static colliders overlapping a static trigger: no body, no moments.
    GameObject* zone = MakeObject("Zone", Vector3::zero());
    AddBox(zone, Vector3(2, 2, 2), true);
    Record(zone, notes);
    GameObject* rock = MakeObject("Rock", Vector3(0.5f, 0, 0));
    AddBox(rock, Vector3::one());
    Record(rock, notes);
    // A kinematic trigger overlapping the zone: two triggers and a body.
    GameObject* probe = MakeObject("Probe", Vector3(-0.5f, 0, 0));
    AddSphere(probe, 0.3f, true);
    AddBody(probe)->isKinematic = true;
    TriggerRecorder* probeRecorder = Record(probe, notes);
    context.Tick(1);
    EXPECT_EQ(Texts(notes), (Texts_{"Probe Enter Zone", "Zone Enter Probe"}));
    probeRecorder->enabled(false);
    notes.clear();
    context.Tick(1);
    EXPECT_EQ(Texts(notes), (Texts_{"Zone Stay Probe"})) << "a disabled component hears nothing";
}

TEST(TriggerRulesTest, ABodyAsleepInsideATriggerStaysInside) {
    TestContext context;
    std::vector<TriggerNote> notes;
    MakeFloor();
    GameObject* zone = MakeObject("Zone", Vector3(0, 0.5f, 0));
    AddBox(zone, Vector3(2, 1, 2), true);
    Record(zone, notes);
    GameObject* crate = MakeObject("Crate", Vector3(0, 0.3f, 0));
    AddBox(crate, Vector3(0.5f, 0.5f, 0.5f));
    Rigidbody3D* body = AddBody(crate);
    context.Tick(250);
    ASSERT_TRUE(body->IsSleeping());
    EXPECT_EQ(Folded(notes, "Zone"), (Texts_{"Zone Enter Crate", "Zone Stay Crate"}));
    EXPECT_EQ(Count(notes, "Zone Stay Crate"), 249);
}

// A kinematic box moved by code into the middle of a trigger, then just out past one of its faces:
// 1 cm from the face, so that the two still overlap by their bounds.
class TriggerFaceTest : public ::testing::TestWithParam<Vector3> {};

TEST_P(TriggerFaceTest, ABoxMovedJustOutOfATriggerLeavesIt) {
    TestContext context;
    std::vector<TriggerNote> notes;
    GameObject* zone = MakeObject("Zone", Vector3::zero());
    AddBox(zone, Vector3(3, 3, 3), true);
    Record(zone, notes);
    GameObject* box = MakeObject("Box", Vector3(9, 0, 0));
    AddBox(box, Vector3::one());
    AddBody(box)->isKinematic = true;
    context.Tick(1);
    box->transform()->position(Vector3::zero());
    context.Tick(2);
    box->transform()->position(GetParam() * 2.01f);
    context.Tick(3);
    EXPECT_EQ(Folded(notes, "Zone"), (Texts_{"Zone Enter Box", "Zone Stay Box", "Zone Exit Box"}))
        << "out along (" << GetParam().x << ", " << GetParam().y << ", " << GetParam().z << ")";
}

INSTANTIATE_TEST_SUITE_P(Faces, TriggerFaceTest,
                         ::testing::Values(Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 1, 0), Vector3(0, -1, 0),
                                           Vector3(0, 0, 1), Vector3(0, 0, -1)));

}  // namespace
}  // namespace engine::testing
