/*
 * Puts a VelocityMove on a falling body and on an object with no body, to pin that Move sets only
 * x and z of the velocity and moves nothing when there is no body.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MoverTest.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/physics3d/SphereCollider3D.h"
#include "kit/motion/VelocityMove.h"

namespace QuorvelGameKit::testing {
namespace {

class VelocityMoveTest : public MoverTest {};

using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(VelocityMoveTest, SetsTheHorizontalVelocityAndKeepsTheFall) {
    engine::GameObject* ball = Place("Ball", Vector3(0, 50, 0));
    ball->AddComponent<engine::SphereCollider3D>()->radius = 0.5f;
    auto* body = ball->AddComponent<engine::Rigidbody3D>();
    auto* move = ball->AddComponent<VelocityMove>();
    EXPECT_EQ(move->_rb, body) << "found at creation";
    EXPECT_THAT(WarningsOf(*move), IsEmpty());
    // Five frames of free fall give y a clearly negative value, so a kept fall can be told from
    // one reset to zero.
    context.Tick(5);
    const float falling = body->velocity().y;
    ASSERT_LT(falling, -1.0f);
    // The y of 9 must be dropped: the expected result is (3, falling, 0).
    move->Move(Vector3(3, 9, 0));
    EXPECT_EQ(body->velocity(), Vector3(3, falling, 0));
}

TEST_F(VelocityMoveTest, WithoutABodyIsReportedAndDoesNothing) {
    auto* move = Place("Ghost", Vector3(0, 0, 0))->AddComponent<VelocityMove>();
    EXPECT_THAT(WarningsOf(*move), ElementsAre("has no 3D rigid body on its object: Move does nothing"));
    move->Move(Vector3(3, 0, 1));
    context.Tick();
    EXPECT_EQ(PositionOf(move->gameObject()), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
