/*
 * Checks the velocity that FollowObject2DVelocity gives a 2D body to send it towards a target. The
 * fixture puts the component and the body on one object, the chaser, and the tests move the prey
 * or take the body away, tick, and read the velocity back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MoverTest.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "kit/motion/FollowObject2DVelocity.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Vector2;
using engine::Vector3;
using ::testing::ElementsAre;

class FollowObject2DVelocityTest : public MoverTest {
protected:
    FollowObject2DVelocityTest() {
        // Without gravity the velocity read back comes from the component alone.
        body->gravityScale = 0.0f;
        chaser->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
        follow->Rb = body;
        follow->TargetObject.Constance = prey;
        follow->Speed = Constant(5.0f);
    }
    Vector2 Velocity() const { return body->velocity(); }

    // Members are initialised in this order, and the body and the follower are added to the
    // chaser, so it has to be declared before them.
    engine::GameObject* chaser = Place("Chaser", Vector3(0, 0, 0));
    engine::Rigidbody2D* body = chaser->AddComponent<engine::Rigidbody2D>();
    engine::GameObject* prey = Place("Prey", Vector3(30, 40, 0));
    FollowObject2DVelocity* follow = chaser->AddComponent<FollowObject2DVelocity>();
};

TEST_F(FollowObject2DVelocityTest, HeadsForTheTargetAtSpeedAndStopsWhenDeactivated) {
    context.Tick();
    // The prey at (30, 40) is 50 away, so the unit vector is (0.6, 0.8), and at speed 5 that gives
    // (3, 4).
    EXPECT_NEAR(Velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(Velocity().y, 4.0f, 1e-4f);
    EXPECT_GT(PositionOf(chaser).y, 0.0f) << "the body moved along";
    chaser->SetActive(false);
    EXPECT_EQ(Velocity(), Vector2(0, 0));
}

// The direction is three-dimensional: depth takes its share of the unit vector. One physics step
// a frame, so the velocity read is the one aimed from where the body stood.
TEST_F(FollowObject2DVelocityTest, ATargetOffThePlaneSlowsItAndOneOnTheBodyStopsIt) {
    context.frameTime = 0.02f;
    prey->transform()->position(Vector3(3, 0, 4));
    context.Tick();
    // The offset (3, 0, 4) has length 5, so x gets 0.6 of the speed, 3; the rest points into
    // depth, where the body cannot go.
    EXPECT_NEAR(Velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(Velocity().y, 0.0f, 1e-4f);
    // With the target on the body the direction has no length, and the result must be zero rather
    // than a division by it.
    prey->transform()->position(Vector3(body->position()));
    context.Tick();
    EXPECT_EQ(Velocity(), Vector2(0, 0));
}

TEST_F(FollowObject2DVelocityTest, WithoutABodyItIsReportedAndDoesNothing) {
    follow->Rb = nullptr;
    EXPECT_THAT(WarningsOf(*follow), ElementsAre("Rb names no 2D rigid body: nothing moves"));
    context.Tick(2);
    // Deactivation normally stops the body, so both switches are made to show that they cope
    // without one.
    chaser->SetActive(false);
    chaser->SetActive(true);
    context.Tick();
    EXPECT_EQ(Velocity(), Vector2(0, 0));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
