#include "kit/state_machines/FollowObject2DState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformerTestScene.h"
#include "TestContext.h"
#include "engine/core/Random.h"

namespace platformer_testing {
namespace {

using QuorvelGameKit::FollowObject2DState;

struct Follower {
    GameObject* mover = nullptr;
    GameObject* target = nullptr;
    StateMachine* machine = nullptr;
    FollowObject2DState* follow = nullptr;
    ProbeState* next = nullptr;

    Vector3 position() const { return mover->transform()->position(); }
};

// An enemy at the origin (its states on an object of their own) following a target at (3, 0).
Follower MakeFollower() {
    Follower f;
    f.mover = GameObject::Create("Enemy");
    f.target = GameObject::Create("Target");
    f.target->transform()->position(Vector3(3.0f, 0.0f, 0.0f));
    GameObject* brain = GameObject::Create("Brain");
    f.machine = brain->AddComponent<StateMachine>();
    f.follow = brain->AddComponent<FollowObject2DState>();
    f.next = brain->AddComponent<ProbeState>();
    f.follow->Object = ObjectOf(f.mover);
    f.follow->TargetObject = ObjectOf(f.target);
    f.follow->MaxDistance = Constant(2.0f);
    f.follow->Speed = Constant(5.0f);
    f.follow->NextState = f.next;
    f.machine->CurrentState = f.follow;
    return f;
}

TEST(FollowObject2DStateTest, GoesStraightToAPointNearTheTargetAndMovesOnThere) {
    engine::testing::TestContext context;
    Follower f = MakeFollower();
    engine::Random::ScriptDraws({0.5f, 0.25f});  // a distance of 1, a quarter turn: straight up
    context.Tick(1);
    EXPECT_EQ(f.follow->_targetPos, Vector3(3.0f, 1.0f, 0.0f));
    // sqrt(10) = 3.16 units at 0.1 a frame: 32 frames of moving, the first in the entry's frame.
    context.Tick(30);
    EXPECT_NEAR((f.position() - Vector3(3.0f, 1.0f, 0.0f)).magnitude(), 3.1623f - 3.1f, 1e-3f);
    EXPECT_EQ(f.machine->CurrentState.Get(), f.follow);
    context.Tick(1);
    EXPECT_EQ(f.position(), Vector3(3.0f, 1.0f, 0.0f)) << "lands on the point, no overshoot";
    EXPECT_EQ(f.machine->CurrentState.Get(), f.follow);
    context.Tick(1);
    EXPECT_EQ(f.machine->CurrentState.Get(), f.next) << "asked for once it stands there";
    context.Tick(1);
    EXPECT_EQ(f.next->starts, 1);
    EXPECT_EQ(f.position(), Vector3(3.0f, 1.0f, 0.0f));
}

// Chosen afresh at every entry, the points lie all around the target within MaxDistance.
TEST(FollowObject2DStateTest, TargetPointsSpreadAllAroundTheTarget) {
    engine::testing::TestContext context;
    Follower f = MakeFollower();
    int sides[4] = {0, 0, 0, 0};  // right-up, left-up, left-down, right-down
    for (int entry = 0; entry < 400; ++entry) {
        f.follow->OnStart(f.machine);
        const Vector3 offset = f.follow->_targetPos - Vector3(3.0f, 0.0f, 0.0f);
        ASSERT_LE(offset.magnitude(), 2.0f + 1e-5f);
        ASSERT_EQ(offset.z, 0.0f);
        ++sides[offset.x >= 0.0f ? (offset.y >= 0.0f ? 0 : 3) : (offset.y >= 0.0f ? 1 : 2)];
    }
    for (int side : sides) EXPECT_GT(side, 60);
}

TEST(FollowObject2DStateTest, WithoutATargetOrAMoverNothingMoves) {
    engine::testing::TestContext context;
    Follower f = MakeFollower();
    f.follow->TargetObject = QuorvelGameKit::GameObjectReference();
    f.follow->Speed = Unset();
    EXPECT_EQ(Warnings(*f.follow), (std::vector<std::string>{"TargetObject names no scene object",
                                                             "Speed reads a FloatVariable that is not set"}));
    context.Tick(5);
    EXPECT_EQ(f.position(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(f.machine->CurrentState.Get(), f.follow);

    // A point chosen, but no speed to go there at, then no object to move.
    f.follow->TargetObject = ObjectOf(f.target);
    f.follow->OnStart(f.machine);
    context.Tick(5);
    EXPECT_EQ(f.position(), Vector3(0.0f, 0.0f, 0.0f));
    f.follow->Speed = Constant(5.0f);
    engine::Object::Destroy(f.mover);
    context.Tick(5);
    EXPECT_EQ(f.machine->CurrentState.Get(), f.follow);
}

}  // namespace
}  // namespace platformer_testing
