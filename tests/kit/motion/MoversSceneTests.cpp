/*
 * Loads a scene from JSON text and runs several movers together, to show that the types, fields,
 * object references and event calls named in the text reach the components. The constructor
 * registers the engine's and the kit's types; the test loads kYard into loaded, checks for
 * warnings and then ticks, looking objects up by their ids in the text. Poses are checked after
 * two frames and again after the third, in which the walker arrives.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MoverTest.h"
#include "engine/EngineTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneLoader.h"
#include "kit/KitTypes.h"
#include "kit/motion/MoveTowards.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;
using ::testing::IsEmpty;

// A walker goes to the goal and, on arriving, raises a flag (SetPositionVector3 called by name);
// a sentry turns to face the goal; a dog follows to the goal; a windmill spins; a cart rolls and is
// sent home whenever it is switched on again.
constexpr const char* kYard = R"({
  "format": 1,
  "objects": [
    {"id": 1, "name": "Walker", "components": [
      {"type": "MoveTowards", "fields": {
        "Object": {"Constance": {"object": 1}},
        "Target": {"Constance": {"object": 2}},
        "Speed": {"FloatValue": 4},
        "OnFinish": {"calls": [
          {"target": {"object": 3, "component": "SetPositionVector3"}, "method": "_SetPosition"}]}}}]},
    {"id": 2, "name": "Goal", "transform": {"position": [3, 0, 0]}},
    {"id": 3, "name": "Flag", "components": [
      {"type": "SetPositionVector3", "fields": {
        "_Object": {"Constance": {"object": 3}},
        "_TargetPos": {"Constance": [0, 5, 0]}}}]},
    {"id": 4, "name": "Sentry", "transform": {"position": [3, 0, -3]}, "components": [
      {"type": "LookTowards", "fields": {
        "Object": {"Constance": {"object": 4}},
        "Target": {"Constance": {"object": 2}},
        "Speed": {"FloatValue": 360}}}]},
    {"id": 5, "name": "Dog", "transform": {"position": [-4, 0, 0]}, "components": [
      {"type": "FollowObject", "fields": {
        "Object": {"Constance": {"object": 5}},
        "TargetObject": {"Constance": {"object": 2}},
        "Smooth": {"FloatValue": 2}}}]},
    {"id": 6, "name": "Windmill", "components": [
      {"type": "Rotate", "fields": {"_Z": {"FloatValue": 90}}}]},
    {"id": 7, "name": "Cart", "transform": {"position": [0, 0, 7]}, "components": [
      {"type": "ResetPositionOnEnable"},
      {"type": "MoveGlobal", "fields": {"_Direction": {"Constance": [0, 0, -4]}}}]}
  ]
})";

class MoversSceneTest : public MoverTest {
protected:
    // The text names component types as strings, so both sets of types are registered before the
    // test body loads it.
    MoversSceneTest() {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        RegisterKitTypes(engine::TypeRegistry::Global());
    }
    engine::GameObject* Object(int id) const { return loaded.objectsById.at(id); }
    // Visits each component of each loaded object and puts the object's name before the warning,
    // so a failure tells which object in the scene is set up wrongly.
    std::vector<std::string> AllWarnings() const {
        std::vector<std::string> all;
        for (const auto& [id, object] : loaded.objectsById)
            for (std::size_t i = 0; i < object->ComponentCount(); ++i)
                for (const std::string& warning : WarningsOf(*object->ComponentAt(i)))
                    all.push_back(object->name() + ": " + warning);
        return all;
    }

    // LoadContentText fills this; Object and AllWarnings look into it, so they need a load first.
    engine::LoadedContent loaded;
};

TEST_F(MoversSceneTest, AYardOfMoversRunsAsComposedInTheFile) {
    engine::ContentErrors errors;
    engine::Scene* scene = engine::World::Current().CreateScene("Yard");
    // Fatal on failure, as the lines below look objects up by id and would have none to find.
    ASSERT_TRUE(engine::LoadContentText(kYard, "Yard.scene.json", *scene, nullptr, true, loaded, errors))
        << engine::JoinErrors(errors);
    // Checked before the first tick, so that a bad field shows as a named warning and not just as
    // a wrong position later.
    EXPECT_THAT(AllWarnings(), IsEmpty());

    // Two frames are half a second: the walker covers 4 x 0.5 = 2, the windmill turns 90 x 0.5 =
    // 45 degrees and the cart goes from 7 to 5. The dog closes 2 x 0.25 = half its gap each frame,
    // from -4 to -0.5 to 1.25, with the goal at 3.
    context.Tick(2);
    EXPECT_EQ(PositionOf(Object(1)), Vector3(2, 0, 0));
    EXPECT_EQ(PositionOf(Object(3)), Vector3(0, 0, 0)) << "not arrived yet";
    EXPECT_EQ(Object(4)->transform()->forward(), Vector3::forward()) << "the goal lies straight ahead";
    EXPECT_EQ(PositionOf(Object(5)), Vector3(1.25f, 0, 0)) << "half the gap a frame";
    EXPECT_EQ(Object(6)->transform()->rotation(), Quaternion::Euler(0, 0, 45));
    EXPECT_EQ(PositionOf(Object(7)), Vector3(0, 0, 5));

    // The third unit brings the walker to the goal, and the flag has moved by the end of that same
    // tick.
    context.Tick();
    EXPECT_EQ(PositionOf(Object(1)), Vector3(3, 0, 0));
    EXPECT_TRUE(Object(1)->GetComponent<MoveTowards>()->complete);
    EXPECT_EQ(PositionOf(Object(3)), Vector3(0, 5, 0)) << "OnFinish called the flag's _SetPosition";

    // The cart has rolled on to z = 4 by now. No tick follows, so the activation alone must put it
    // back to the 7 it was loaded at.
    Object(7)->SetActive(false);
    Object(7)->SetActive(true);
    EXPECT_EQ(PositionOf(Object(7)), Vector3(0, 0, 7));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
