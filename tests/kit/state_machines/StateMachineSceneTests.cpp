/*
 * Loads a patrol from scene text and runs it, so that type registration, references between
 * objects, error reporting and the machine are tested together. Two waits hand over to each other
 * through NextState, and the first also drives a spin whose parallel state points back at it. The
 * test first expects this loop to be reported for both its members, then ticks through three
 * stretches of the patrol and checks that the loop adds neither turns nor time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StateProbe.h"
#include "TestContext.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneLoader.h"
#include "kit/KitTypes.h"
#include "kit/state_machines/RotateState.h"
#include "kit/state_machines/StateMachine.h"
#include "kit/state_machines/WaitState.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::Contains;

// A patrol composed in a scene file: the machine alternates two waits that each end in their fifth update; the first
// carries a spin as its parallel state, whose own parallel state leads back to the first wait.
constexpr const char* kPatrol = R"({
  "format": 1,
  "objects": [
    {"id": 1, "name": "Machine", "components": [
      {"type": "StateMachine", "fields": {"CurrentState": {"object": 2, "component": "WaitState"}}}]},
    {"id": 2, "name": "Walk", "components": [
      {"type": "WaitState", "fields": {
        "MaxTime": {"FloatValue": 0.09},
        "NextState": {"object": 3, "component": "WaitState"},
        "ParallelState": {"object": 4, "component": "RotateState"}}}]},
    {"id": 3, "name": "Rest", "components": [
      {"type": "WaitState", "fields": {
        "MaxTime": {"FloatValue": 0.09},
        "NextState": {"object": 2, "component": "WaitState"}}}]},
    {"id": 4, "name": "Spin", "components": [
      {"type": "RotateState", "fields": {
        "Object": {"object": 4, "component": "Transform"},
        "Space": "World",
        "Rotate": {"Constance": [0, 1, 0]},
        "ParallelState": {"object": 2, "component": "WaitState"}}}]}
  ]
})";

class StateMachineSceneTest : public ::testing::Test {
protected:
    // The scene text names its components by type, so the types must be registered before a test
    // loads it.
    StateMachineSceneTest() {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        RegisterKitTypes(engine::TypeRegistry::Global());
    }
    // Each error as `quorvel validate` words it: the object's name, then the error.
    std::vector<std::string> Errors() const {
        std::vector<std::string> all;
        for (const auto& [id, object] : loaded.objectsById)
            for (std::size_t i = 0; i < object->ComponentCount(); ++i)
                for (const std::string& error : ErrorsOf(*object->ComponentAt(i)))
                    all.push_back(object->name() + ": " + error);
        return all;
    }

    engine::testing::TestContext context;
    engine::LoadedContent loaded;
};

TEST_F(StateMachineSceneTest, ALoopOfParallelStatesInAFileIsReportedAndRunsOnceRound) {
    engine::ContentErrors errors;
    engine::Scene* scene = engine::World::Current().CreateScene("Patrol");
    // A failed load ends the test here, because the lines below look up objects by their ids in
    // the file.
    ASSERT_TRUE(engine::LoadContentText(kPatrol, "Patrol.scene.json", *scene, nullptr, true, loaded, errors))
        << engine::JoinErrors(errors);
    // Each member of the loop names it starting from itself, so one loop gives two differently
    // worded errors.
    EXPECT_THAT(Errors(), Contains("Walk: parallel states form a cycle: Walk -> Spin -> Walk"));
    EXPECT_THAT(Errors(), Contains("Spin: parallel states form a cycle: Spin -> Walk -> Spin"));

    auto* machine = loaded.objectsById.at(1)->GetComponent<StateMachine>();
    auto* walk = loaded.objectsById.at(2)->GetComponent<WaitState>();
    auto* rest = loaded.objectsById.at(3)->GetComponent<WaitState>();
    engine::Transform* spin = loaded.objectsById.at(4)->transform();
    context.Tick(5);
    // Four frames give 0.08 s, the fifth 0.10 s, which passes 0.09. Rest is only requested now;
    // Walk is left in frame 6.
    EXPECT_EQ(machine->CurrentState, rest) << "0.09 s reached in the fifth 0.02 s frame";
    EXPECT_NEAR(spin->eulerAngles().y, 5.0f, 1e-3f) << "one turn a frame: the loop back to Walk is not walked again";
    // Counted twice a frame through the loop, the wait would have had 0.12 s by the third frame
    // and ended too early.
    EXPECT_FLOAT_EQ(walk->tang, 0.09f) << "clamped; counted once a frame, also through the loop";
    // Frame 6 enters Rest and frames 7 to 11 are its five updates. The last one requests Walk, but
    // Rest is still the entered state.
    context.Tick(6);
    EXPECT_EQ(machine->DeltaCurrentState, rest);
    EXPECT_NEAR(spin->eulerAngles().y, 5.0f, 1e-3f) << "no turns while Rest runs";
    // Frame 12 enters Walk again and frames 13 to 17 update it, so the machine is back in the
    // first wait.
    context.Tick(6);
    EXPECT_EQ(machine->DeltaCurrentState, walk);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
