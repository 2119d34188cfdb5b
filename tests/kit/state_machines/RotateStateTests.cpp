/*
 * Checks how the state turns the transform in its Object field, which here belongs to another
 * object than the state's own. The tests run it as a machine's start state, which is updated in
 * its first frame, so the number of ticks equals the number of turns. They cover the angle per
 * frame, the choice between own and world axes, and what still runs when there is nothing to turn
 * or no angle to read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StateProbe.h"
#include "TestContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kit/state_machines/RotateState.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

TEST(RotateStateTest, TurnsByItsAnglesEveryFrameSoTheFrameRateSetsTheSpeed) {
    const struct {
        int framesPerSecond;
        float degreesAfterOneSecond;
    } cases[] = {{15, 15.0f}, {30, 30.0f}};
    for (const auto& c : cases) {
        // The frame time is the inverse of the rate, so ticking framesPerSecond times covers one
        // second. At 15 frames that makes 15 turns of 1 degree, at 30 it makes 30: the angle is
        // not scaled by the frame time.
        engine::testing::TestContext context(1.0f / static_cast<float>(c.framesPerSecond));
        auto* state = MakeState<RotateState>("Rotate");
        engine::GameObject* turned = engine::GameObject::Create("Turned");
        state->Object = turned->transform();
        state->Rotate.Constance = engine::Vector3(0, 1, 0);
        MakeMachine(state);
        context.Tick(c.framesPerSecond);
        EXPECT_THAT(turned->transform()->eulerAngles().y, FloatNear(c.degreesAfterOneSecond, 1e-3f))
            << c.framesPerSecond << " frames per second";
    }
}

TEST(RotateStateTest, TurnsAboutTheAxesOfItsSpace) {
    for (const engine::Space space : {engine::Space::Self, engine::Space::World}) {
        engine::testing::TestContext context;
        auto* state = MakeState<RotateState>("Rotate");
        engine::GameObject* turned = engine::GameObject::Create("Turned");
        turned->transform()->eulerAngles(engine::Vector3(0, 0, 90));  // its own Y axis lies along world -X
        state->Object = turned->transform();
        state->Space = space;
        state->Rotate.Constance = engine::Vector3(0, 90, 0);
        MakeMachine(state);
        context.Tick();
        // After the turn about Z, up is (-1, 0, 0). A further 90 degrees about that same axis
        // leaves it alone, while 90 degrees about the world's Y carries it to (0, 0, 1).
        const engine::Vector3 up = turned->transform()->up();
        if (space == engine::Space::Self) {
            EXPECT_THAT(up.x, FloatNear(-1.0f, 1e-5f)) << "a turn about its own up keeps its up";
        } else {
            EXPECT_THAT(up.z, FloatNear(1.0f, 1e-5f)) << "a turn about the world's Y carries its up round";
        }
    }
}

TEST(RotateStateTest, WithoutAnObjectItWarnsAndTurnsNothing) {
    engine::testing::TestContext context;
    Journal journal;
    auto* state = MakeState<RotateState>("Rotate");
    state->ParallelState = MakeProbe("P", journal);
    // With these settings Rotate.Y reads a FloatVariable, and none is given. The test can
    // therefore supply Object later and still expect no turn.
    state->Rotate.Type = 2;
    state->Rotate.Y.Mode = 1;
    EXPECT_THAT(WarningsOf(*state), ElementsAre("Object is not set: the state turns nothing",
                                                "Rotate.Y reads a FloatVariable that is not set"));
    MakeMachine(state);
    context.Tick();
    state->Object = engine::GameObject::Create("Turned")->transform();
    context.Tick();
    EXPECT_EQ(state->Object->eulerAngles(), engine::Vector3(0, 0, 0)) << "Rotate cannot be read";
    // The parallel probe is started and updated although its partner turns nothing, first for want
    // of an Object and then for want of a readable Rotate.
    EXPECT_THAT(journal, ElementsAre("1 P start", "1 P update", "2 P update"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
