/*
 * Loads a small HUD from JSON text, collects the warnings of its components and then runs it for
 * two frames. Types must be registered before loading, since the text names components by type and
 * refers to objects by id. The load fills a map from those ids to the created objects, which the
 * test uses both to gather warnings and to check the results.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/KitTypes.h"
#include "kit/ui/UiPointsBar.h"
#include "kit/ui/UiTextChangeEffect.h"
#include "kit/ui/UiTextShow.h"

namespace QuorvelGameKit::testing {
namespace {

// A HUD composed in a scene file: a lives counter shown as text and as a row of hearts, a
// stamina bar whose maximum was left at 0, and a marker over a coin with no camera in the scene.
constexpr const char* kHud = R"({
  "format": 1,
  "objects": [
    {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
    {"id": 2, "name": "Lives", "parent": 1, "components": [
      {"type": "Text", "fields": {"text": "?"}},
      {"type": "UiTextShow", "fields": {"_type": "_Int", "_int": {"Constance": 3},
                                        "TextUI": {"object": 2, "component": "Text"}}},
      {"type": "UiTextChangeEffect"}]},
    {"id": 3, "name": "Heart", "components": [{"type": "Image"}]},
    {"id": 4, "name": "Hearts", "parent": 1, "components": [
      {"type": "UiPointsBar", "fields": {"_PointPrefab": {"Constance": {"object": 3}},
                                         "_CurrentPoints": {"FloatValue": 3}, "_Offset": [30, 0, 0]}}]},
    {"id": 5, "name": "Stamina", "parent": 1, "components": [
      {"type": "Image", "fields": {"type": "Filled"}},
      {"type": "UiProgressBar", "fields": {"_CurrentValue": {"FloatValue": 4},
                                           "_UiBar": {"object": 5, "component": "Image"}}}]},
    {"id": 6, "name": "Coin"},
    {"id": 7, "name": "Marker", "parent": 1, "components": [
      {"type": "WorldToScreenPosition", "fields": {"TargetWorldObject": {"Constance": {"object": 6}}}}]}
  ]
})";

TEST(HudSceneTest, AHudReadFromAFileRunsAndItsFaultsAreReported) {
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    RegisterKitTypes(engine::TypeRegistry::Global());
    engine::testing::TestContext context;
    engine::LoadedContent loaded;
    engine::ContentErrors errors;
    engine::Scene* scene = engine::World::Current().CreateScene("Hud");
    // Stops the test on failure, as the lookups by id further down rely on a complete load.
    ASSERT_TRUE(engine::LoadContentText(kHud, "Hud.scene.json", *scene, nullptr, true, loaded, errors))
        << engine::JoinErrors(errors);

    std::vector<std::string> warnings;
    for (const auto& [id, object] : loaded.objectsById)
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            // Each component gets its own list, so that the name of its object can be put in front
            // of every warning.
            std::vector<std::string> own;
            object->ComponentAt(i)->CollectWarnings(own);
            for (const std::string& warning : own) warnings.push_back(object->name() + ": " + warning);
        }
    // The match is exact but ignores order: a warning from any other component would fail the test
    // as well.
    EXPECT_THAT(warnings, ::testing::UnorderedElementsAre(
                              "Stamina: _MaxValue is 0: the bar shows empty and a refill holds the value at 0",
                              "Marker: the scene has no camera tagged MainCamera: the object is never placed"));

    context.Tick(2);
    engine::GameObject* lives = loaded.objectsById.at(2);
    // The constant 3 has replaced the "?" that the file gives as text.
    EXPECT_EQ(lives->GetComponent<engine::Text>()->text, "3");
    EXPECT_EQ(lives->GetComponent<UiTextShow>()->_type, UiTextShow::VariableTypeEnum::_Int);
    // The file sets no fields on this component, so the reference to the text was filled in
    // without it.
    EXPECT_TRUE(lives->GetComponent<UiTextChangeEffect>()->_TextUI);
    // Three points give three hearts under the bar. The Heart object they are made from has no
    // parent and is not counted.
    EXPECT_EQ(loaded.objectsById.at(4)->transform()->childCount(), 3u);
    // A current value of 4 over a maximum of 0 must come out as an empty bar, not as the result of
    // a division by zero.
    EXPECT_EQ(loaded.objectsById.at(5)->GetComponent<engine::Image>()->fillAmount(), 0.0f);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
