/*
 * Runs the state under a real machine and checks when it asks for a switch to its _RunState. The
 * parameterised test hangs it on a probe as a parallel state, so a request shows in the machine's
 * CurrentState after one frame and in the run probe's start count after a second. The other test
 * makes it the machine's own state with its references missing.
 */
#include "kit/state_machines/PlatformerTryMovement2DState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformerTestScene.h"
#include "TestContext.h"

namespace platformer_testing {
namespace {

using QuorvelGameKit::PlatformerTryMovement2DState;

struct InputCase {
    float input;
    bool switches;
};

class PlatformerTryMovement2DStateTest : public ::testing::TestWithParam<InputCase> {};

// As the parallel state of the idle state, it switches the machine for its partner.
TEST_P(PlatformerTryMovement2DStateTest, SwitchesToRunWhenTheInputIsNotZero) {
    engine::testing::TestContext context;
    GameObject* object = GameObject::Create("Character");
    auto* machine = object->AddComponent<StateMachine>();
    auto* standing = object->AddComponent<ProbeState>();
    auto* run = object->AddComponent<ProbeState>();
    auto* test = object->AddComponent<PlatformerTryMovement2DState>();
    FloatVariable* input = SharedFloat(GetParam().input);
    test->_Input = Reads(input);
    test->_RunState = run;
    standing->ParallelState = test;
    machine->CurrentState = standing;
    context.Tick(1);
    // The request is written in this frame but carried out in the next, so run's start count is
    // checked only after a second tick.
    EXPECT_EQ(machine->CurrentState.Get(), GetParam().switches ? static_cast<State*>(run) : standing);
    context.Tick(1);
    EXPECT_EQ(run->starts, GetParam().switches ? 1 : 0);
}

// The 0.01 case shows that so small an input already counts, and -1 that the sign does not matter.
INSTANTIATE_TEST_SUITE_P(Inputs, PlatformerTryMovement2DStateTest,
                         ::testing::Values(InputCase{0.0f, false}, InputCase{0.01f, true}, InputCase{-1.0f, true}));

TEST(PlatformerTryMovement2DStateWarningsTest, WarnsOfMissingReferencesAndDoesNothingWithoutThem) {
    engine::testing::TestContext context;
    GameObject* object = GameObject::Create("Character");
    auto* machine = object->AddComponent<StateMachine>();
    auto* test = object->AddComponent<PlatformerTryMovement2DState>();
    test->_Input = Unset();
    EXPECT_EQ(Warnings(*test),
              (std::vector<std::string>{"_Input reads a FloatVariable that is not set", "_RunState is not set"}));
    machine->CurrentState = test;
    context.Tick(3);
    test->_Input = Constant(0.0f);
    context.Tick(3);
    // A switch to the unset _RunState would have emptied DeltaCurrentState a frame after the
    // request, so finding the state still here shows that it asked for none.
    EXPECT_EQ(machine->DeltaCurrentState.Get(), test);
}

}  // namespace
}  // namespace platformer_testing
