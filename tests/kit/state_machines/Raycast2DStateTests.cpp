/*
 * Checks the downward ground ray in two ways. The parameterised cases call RaycastCheck directly
 * on a character held at a fixed height, so that only height, distance and mask decide the result.
 * The running test makes the state the machine's current one and follows Hit through a fall, a
 * landing and a jump, while a parallel probe counts the frames. The last test reads the warnings
 * for settings with which no hit is possible.
 */
#include "kit/state_machines/Raycast2DState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformerTestScene.h"
#include "TestContext.h"

namespace platformer_testing {
namespace {

using QuorvelGameKit::Raycast2DState;

struct RayCase {
    const char* name;
    float feetHeight;  // above the ground's top
    float distance;
    int32_t mask;
    bool hit;
};

class Raycast2DStateRayTest : public ::testing::TestWithParam<RayCase> {};

// The character's own box is crossed by the ray from its centre and never counts.
TEST_P(Raycast2DStateRayTest, HitsWhatLiesBelowWithinTheDistanceOnTheMask) {
    const RayCase& c = GetParam();
    engine::testing::TestContext context;
    Ground();
    Character character = MakeCharacter(0.0f, c.feetHeight);
    // Without this the box would begin to fall during the tick, and feetHeight would no longer be
    // the height the ray is cast from.
    character.body->gravityScale = 0.0f;
    auto* ray = character.object->AddComponent<Raycast2DState>();
    ray->RaycastDistance = c.distance;
    ray->Mask = engine::LayerMask(c.mask);
    // Hit starts as the opposite of the expected value, so a check that wrote nothing would fail
    // in every case.
    ray->Hit = !c.hit;
    context.Tick(1);
    ray->RaycastCheck();
    EXPECT_EQ(ray->Hit, c.hit);
}

// The ray starts at the box's centre and must cover kHalfHeight plus feetHeight to reach the
// ground. The same kRayLength hits at 0.05 and misses at 0.5, so its reach below the feet lies
// between these two.
INSTANTIATE_TEST_SUITE_P(Cases, Raycast2DStateRayTest,
                         ::testing::Values(RayCase{"Standing", 0.0f, kRayLength, 1 << kGroundLayer, true},
                                           RayCase{"JustAboveTheGround", 0.05f, kRayLength, 1 << kGroundLayer, true},
                                           RayCase{"InTheAir", 0.5f, kRayLength, 1 << kGroundLayer, false},
                                           RayCase{"GroundOffTheMask", 0.0f, kRayLength, 1 << kCharacterLayer, false},
                                           RayCase{"OnlyTheOwnLayer", 0.0f, kRayLength, 1 << kCharacterLayer | 1 << 9,
                                                   false},
                                           RayCase{"NoLength", 0.0f, 0.0f, 1 << kGroundLayer, false},
                                           RayCase{"NegativeLength", 0.0f, -1.0f, 1 << kGroundLayer, false}),
                         [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST(Raycast2DStateTest, AsTheRunningStateItCastsEveryFrameThenUpdatesItsParallelState) {
    engine::testing::TestContext context;
    Ground();
    Character character = MakeCharacter(0.0f, 3.0f);  // falls onto the ground
    auto* ray = character.object->AddComponent<Raycast2DState>();
    ray->RaycastDistance = kRayLength;
    ray->Mask = GroundMask();
    auto* parallel = character.object->AddComponent<ProbeState>();
    ray->ParallelState = parallel;
    character.machine->CurrentState = ray;
    context.Tick(1);
    EXPECT_FALSE(ray->Hit);
    EXPECT_EQ(parallel->updates, 1) << "the start state is updated in its first frame";
    // Counts the frame already ticked, so that it can be compared with the probe's updates, one
    // for each frame. The limit of 100 ends the loop if the ray never hits.
    int framesInTheAir = 1;
    while (!ray->Hit && framesInTheAir < 100) {
        context.Tick(1);
        ++framesInTheAir;
    }
    EXPECT_TRUE(ray->Hit);
    // The ray reaches a little below the feet, so Hit may turn true just before the box rests at
    // kHalfHeight; the tolerance allows for that.
    EXPECT_NEAR(character.position().y, kHalfHeight, 0.12f) << "seen as it lands";
    EXPECT_EQ(parallel->updates, framesInTheAir);
    // Five frames of 0.02 s at 8 units a second give a rise of 0.8 less what gravity takes, well
    // beyond the ray's reach below the feet.
    character.body->velocity(Vector2(0.0f, 8.0f));
    context.Tick(5);
    EXPECT_FALSE(ray->Hit) << "and lost when it leaves";
}

TEST(Raycast2DStateTest, WarnsOfARayThatCanNeverHit) {
    engine::testing::TestContext context;
    auto* ray = GameObject::Create("Feet")->AddComponent<Raycast2DState>();
    // Neither field has been written yet, so both warnings come from the defaults of a new
    // component.
    EXPECT_EQ(Warnings(*ray), (std::vector<std::string>{"RaycastDistance must be above 0: the ground ray never hits",
                                                        "Mask holds no layer: the ground ray never hits"}));
    ray->RaycastDistance = 1.0f;
    ray->Mask = GroundMask();
    EXPECT_TRUE(Warnings(*ray).empty());
}

}  // namespace
}  // namespace platformer_testing
