/*
 * Checks a state that steps an object toward a fixed point by speed times frame time in each
 * update and asks for the next state in the first update that finds it already there. Movement and
 * arrival therefore fall in different frames, and a test must tick once more after the landing to
 * see the switch. Missing references leave the state current instead of ending it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StateProbe.h"
#include "TestContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "kit/state_machines/MoveTowardState.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Vector3;
using ::testing::ElementsAre;

class MoveTowardStateTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    MoveTowardStateTest() {
        state->Object.Constance = mover;
        state->Position.Constance = Vector3(1, 0, 0);
        state->NextState = next;
    }
    float MoverX() const { return mover->transform()->position().x; }

    engine::testing::TestContext context{kFrame};
    Journal journal;
    MoveTowardState* state = MakeState<MoveTowardState>("Toward");
    engine::GameObject* mover = engine::GameObject::Create("Mover");
    Probe* next = MakeProbe("Next", journal);
};

TEST_F(MoveTowardStateTest, StepsAtSpeedLandsWithoutOvershootAndSwitchesOnceThere) {
    // At speed 2 the steps of 0.5 land on 1 by themselves. At 3 the second step would go from 0.75
    // to 1.5, so only this case shows that the last step is cut short at the target.
    const struct {
        float speed;
        float afterFirstFrame;
    } cases[] = {{2.0f, 0.5f}, {3.0f, 0.75f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        journal.clear();
        mover->transform()->position(Vector3(0, 0, 0));
        state->Speed.FloatValue = c.speed;
        StateMachine* machine = MakeMachine(state);
        context.Tick();
        EXPECT_FLOAT_EQ(MoverX(), c.afterFirstFrame);
        context.Tick();
        EXPECT_EQ(mover->transform()->position(), Vector3(1, 0, 0)) << "exactly on the target";
        EXPECT_EQ(machine->CurrentState, state) << "the arrival is seen in the next update";
        context.Tick();
        EXPECT_EQ(machine->CurrentState, next);
        // The context runs on into the next case, so without this the finished machine would still
        // be ticked beside the new one.
        engine::Object::DestroyImmediate(machine->gameObject());
    }
}

TEST_F(MoveTowardStateTest, StaysAfterTheArrivalWithoutANextState) {
    state->NextState = nullptr;
    // A step of 100 * 0.25 = 25 covers the single unit in the first frame, leaving three more
    // updates in which the object already stands on the target.
    state->Speed.FloatValue = 100.0f;
    StateMachine* machine = MakeMachine(state);
    context.Tick(4);
    EXPECT_EQ(machine->CurrentState, state);
    EXPECT_THAT(WarningsOf(*state), ElementsAre("NextState is not set: the state stays current after the arrival"));
}

TEST_F(MoveTowardStateTest, WithoutAnObjectItDoesNothingButItsParallelState) {
    state->ParallelState = MakeProbe("P", journal);
    state->Object.Constance = nullptr;
    state->Speed.FloatValue = 1.0f;
    EXPECT_THAT(WarningsOf(*state), ElementsAre("Object names no scene object"));
    StateMachine* machine = MakeMachine(state);
    context.Tick(2);
    // The first two frames read a constant that is null, this one a variable that is missing; the
    // parallel state must be updated in both situations.
    state->Object.Mode = 2;  // a local variable that is not set
    context.Tick();
    EXPECT_EQ(machine->CurrentState, state);
    EXPECT_EQ(MoverX(), 0.0f);
    EXPECT_THAT(journal, ElementsAre("1 P start", "1 P update", "2 P update", "3 P update"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
