#include "kit/state_machines/AiForceJump2DState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformerTestScene.h"
#include "TestContext.h"
#include "engine/core/Random.h"

namespace platformer_testing {
namespace {

using QuorvelGameKit::AiForceJump2DState;

// An enemy hanging still in the air (no gravity, mass 2) that leaps toward a target.
struct Leaper {
    Character character;
    GameObject* target = nullptr;
    AiForceJump2DState* leap = nullptr;
    ProbeState* next = nullptr;
};

Leaper MakeLeaper(Vector2 targetPosition) {
    Leaper l;
    l.character = MakeCharacter(0.0f, 5.0f);
    l.character.body->gravityScale = 0.0f;
    l.character.body->mass = 2.0f;
    l.target = GameObject::Create("Target");
    l.target->transform()->position(Vector3(targetPosition.x, targetPosition.y, 0.0f));
    l.leap = l.character.object->AddComponent<AiForceJump2DState>();
    l.next = l.character.object->AddComponent<ProbeState>();
    l.leap->RB = l.character.body;
    l.leap->Target = ObjectOf(l.target);
    l.leap->JumpValue = Constant(3.0f);
    l.leap->RandomJumpValue = 2.0f;
    l.leap->NextState = l.next;
    return l;
}

struct LeapCase {
    const char* name;
    Vector2 target;
    float side;
};

class AiForceJump2DStateLeapTest : public ::testing::TestWithParam<LeapCase> {};

TEST_P(AiForceJump2DStateLeapTest, LeapsAsFarTowardTheTargetAsUp) {
    engine::testing::TestContext context;
    Leaper l = MakeLeaper(GetParam().target);
    context.Tick(1);  // the body and its mass are in the world
    l.character.machine->CurrentState = l.leap;
    engine::Random::ScriptDraws({0.5f});  // the random extra: half of RandomJumpValue
    context.Tick(1);                      // entered after the frame's step
    // An impulse of v = 3 + 1 on a body of mass 2.
    EXPECT_EQ(l.character.body->velocity(), Vector2(GetParam().side * 2.0f, 2.0f));
    EXPECT_EQ(engine::Random::ScriptedDrawsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Targets, AiForceJump2DStateLeapTest,
                         ::testing::Values(LeapCase{"Right", {6.0f, 0.0f}, 1.0f},
                                           LeapCase{"Left", {-0.5f, 9.0f}, -1.0f},
                                           LeapCase{"StraightAbove", {0.0f, 10.0f}, 0.0f}),
                         [](const ::testing::TestParamInfo<LeapCase>& info) { return std::string(info.param.name); });

// The next state is reached in the machine's usual steps: left and entered a frame after this
// state's first update asked for it, so it runs its entry and gets its physics steps.
TEST(AiForceJump2DStateTest, MovesOnToTheNextStateThroughTheMachine) {
    engine::testing::TestContext context;
    Leaper l = MakeLeaper({4.0f, 0.0f});
    context.Tick(1);
    l.character.machine->CurrentState = l.leap;
    context.Tick(1);  // entered: the leap
    EXPECT_EQ(l.character.running(), l.leap);
    EXPECT_EQ(l.character.requested(), l.leap);
    EXPECT_GT(l.character.body->velocity().x, 0.0f);
    context.Tick(1);  // its first update asks for the next state
    EXPECT_EQ(l.character.requested(), l.next);
    EXPECT_EQ(l.next->starts, 0);
    context.Tick(1);
    EXPECT_EQ(l.character.running(), l.next);
    EXPECT_EQ(l.next->starts, 1);
    EXPECT_FALSE(l.leap->_FixedMachine) << "the leap was left";
    context.Tick(3);
    EXPECT_EQ(l.next->fixedUpdates, 3);
    EXPECT_EQ(l.next->updates, 3);
}

TEST(AiForceJump2DStateTest, WithoutATargetItDoesNotLeapButMovesOn) {
    engine::testing::TestContext context;
    Leaper l = MakeLeaper({4.0f, 0.0f});
    l.leap->Target = QuorvelGameKit::GameObjectReference();
    l.leap->JumpValue = Unset();
    l.leap->RB = nullptr;
    l.character.machine->CurrentState = l.leap;
    EXPECT_EQ(Warnings(*l.leap), (std::vector<std::string>{"RB is not set", "Target names no scene object",
                                                           "JumpValue reads a FloatVariable that is not set"}));
    context.Tick(3);
    EXPECT_EQ(l.character.body->velocity(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(l.character.running(), l.next);

    l.leap->RB = l.character.body;
    l.leap->JumpValue = Constant(3.0f);
    l.leap->Target.Mode = 1;  // a shared variable that is not set
    l.leap->NextState = nullptr;
    EXPECT_EQ(Warnings(*l.leap),
              (std::vector<std::string>{"Target reads a GameObjectVariable that is not set", "NextState is not set"}));
    l.character.machine->CurrentState = l.leap;
    context.Tick(4);
    EXPECT_EQ(l.character.running(), l.leap) << "no next state: it stays";
    EXPECT_EQ(l.character.body->velocity(), Vector2(0.0f, 0.0f));
}

}  // namespace
}  // namespace platformer_testing
