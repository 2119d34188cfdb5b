/*
 * Loads a scene file with two enemy waves and plays it through by killing enemies by name. The
 * types are registered and the asset folder is set before the load, which needs both to build the
 * scene. Checks look objects up by name across the loaded scenes, because later waves and event
 * targets may still be inactive.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneManager.h"
#include "kit/KitTypes.h"
#include "kit/characters/Enemy.h"
#include "kit/combat/EnemyCombo.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;

const std::filesystem::path kContent = std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/data/combat";

// Inactive objects too, which GameObject::Find passes over.
GameObject* FindAnywhere(const std::string& name) {
    // A lambda cannot name itself, so it receives itself as an argument to recurse. The search is
    // depth first with a parent before its children, and the first match wins.
    auto search = [&](auto& self, engine::Transform& at) -> GameObject* {
        if (at.gameObject()->name() == name) return at.gameObject();
        for (std::size_t i = 0; i < at.childCount(); ++i)
            if (GameObject* found = self(self, *at.GetChild(i))) return found;
        return nullptr;
    };
    for (const auto& scene : engine::World::Current().scenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (GameObject* found = search(search, *root->transform())) return found;
    return nullptr;
}

// The name must exist and carry an Enemy, as neither lookup is checked.
void Kill(const char* name) { FindAnywhere(name)->GetComponent<Enemy>()->Die(); }
bool Active(const char* name) {
    const GameObject* found = FindAnywhere(name);
    EXPECT_NE(found, nullptr) << name;
    // Reads the object's own flag and ignores its parents; a missing name fails the test and
    // counts as inactive.
    return found && found->activeSelf();
}

// Two waves from a scene file: the wired events reach scene objects, each wave shows in turn, and
// the tally over every enemy completes with the last death.
TEST(EnemyWavesSceneTest, WavesFromAFileRunInTurnAndRaiseTheirWiredEvents) {
    engine::testing::TestContext context(0.1f);
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    RegisterKitTypes(engine::TypeRegistry::Global());
    context.UseAssets(kContent);
    engine::ContentErrors errors;
    // An assertion, since the lookups below dereference objects from the file.
    ASSERT_TRUE(
        engine::World::FindSystem<engine::SceneSystem>()->LoadNow("Waves", engine::LoadSceneMode::Single, errors))
        << engine::JoinErrors(errors);
    std::vector<std::string> warnings;
    FindAnywhere("Broken Wave")->GetComponent<EnemyCombo>()->CollectWarnings(warnings);
    EXPECT_EQ(warnings.size(), 2u) << "no manager on its parent, and a list entry naming nothing";

    context.Tick();
    EXPECT_TRUE(Active("First Wave"));
    EXPECT_FALSE(Active("Second Wave"));
    Kill("Grunt 1");
    // Twelve frames of 0.1 s make 1.2 s, enough to outlast the one-second wait between waves.
    context.Tick(12);
    EXPECT_FALSE(Active("First Wave"));
    ASSERT_TRUE(Active("Second Wave"));
    Kill("Grunt 2");
    Kill("Grunt 3");
    // No frame passes after the last kill: the final wave completes inside the death call, without
    // the wait.
    EXPECT_TRUE(Active("Exit Gate")) << "ComboComplete";
    EXPECT_TRUE(Active("Cleared Banner")) << "OnDeadListComplete";
    EXPECT_FALSE(Active("Grunt 3")) << "the enemy's own death event";
}

}  // namespace
}  // namespace QuorvelGameKit::testing
