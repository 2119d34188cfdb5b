/*
 * Checks that PlatformerTryIdle2DState, run as the parallel state of another state, sends the
 * machine to idle when its input is exactly zero. Probe states stand at both ends of the switch
 * and count what the machine does to them, so no physics body or ground is needed. The first tick
 * produces the request in CurrentState and the second starts the requested state.
 */
#include "kit/state_machines/PlatformerTryIdle2DState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformerTestScene.h"
#include "TestContext.h"

namespace platformer_testing {
namespace {

using QuorvelGameKit::PlatformerTryIdle2DState;

struct InputCase {
    float input;
    bool switches;
};

class PlatformerTryIdle2DStateTest : public ::testing::TestWithParam<InputCase> {};

// As the parallel state of the running state, it switches the machine for its partner.
TEST_P(PlatformerTryIdle2DStateTest, SwitchesToIdleOnlyWhenTheInputIsZero) {
    engine::testing::TestContext context;
    GameObject* object = GameObject::Create("Character");
    auto* machine = object->AddComponent<StateMachine>();
    auto* running = object->AddComponent<ProbeState>();
    auto* idle = object->AddComponent<ProbeState>();
    auto* test = object->AddComponent<PlatformerTryIdle2DState>();
    FloatVariable* input = SharedFloat(GetParam().input);
    test->_Input = Reads(input);
    test->_IdleState = idle;
    // The machine only knows `running`; the tested state gets its updates through this link.
    running->ParallelState = test;
    machine->CurrentState = running;
    context.Tick(1);
    EXPECT_EQ(machine->CurrentState.Get(), GetParam().switches ? static_cast<State*>(idle) : running);
    context.Tick(1);
    EXPECT_EQ(idle->starts, GetParam().switches ? 1 : 0);
}

// The 0.01 case shows that there is no dead band: even a tiny input keeps the machine where it is.
INSTANTIATE_TEST_SUITE_P(Inputs, PlatformerTryIdle2DStateTest,
                         ::testing::Values(InputCase{0.0f, true}, InputCase{0.01f, false}, InputCase{-1.0f, false}));

TEST(PlatformerTryIdle2DStateWarningsTest, WarnsOfMissingReferencesAndDoesNothingWithoutThem) {
    engine::testing::TestContext context;
    GameObject* object = GameObject::Create("Character");
    auto* machine = object->AddComponent<StateMachine>();
    auto* test = object->AddComponent<PlatformerTryIdle2DState>();
    test->_Input = Unset();
    EXPECT_EQ(Warnings(*test),
              (std::vector<std::string>{"_Input reads a FloatVariable that is not set", "_IdleState is not set"}));
    // Here the tested state is the machine's own state, not a parallel one.
    machine->CurrentState = test;
    context.Tick(3);
    // The input now reads zero, which would ask for idle, but with no idle state to go to the
    // machine must stay put.
    test->_Input = Constant(0.0f);
    context.Tick(3);
    EXPECT_EQ(machine->DeltaCurrentState.Get(), test);
}

}  // namespace
}  // namespace platformer_testing
