/*
 * Exercises the pool through scene files, where the calls are wired in data and not made by the
 * test. The fixture registers the kit's types and sets the content folder before a scene is
 * loaded. One test loads a scene, lets a frame pass, reads what the wired calls did, and loads the
 * same scene again to see the manager and its copies live on. The other reads a file into a bare
 * scene and gathers its components' warnings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PoolTest.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "kit/combat/AutoSpawner.h"
#include "kit/combat/Instantiate.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

const std::filesystem::path kContent = std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/data/combat";

// Scenes read from files, with the kit's types; the fixture's own manager is not used.
class PoolSceneTest : public ::testing::Test {
protected:
    PoolSceneTest() {
        RegisterKitTypes(engine::TypeRegistry::Global());
        context.UseAssets(kContent);
    }
    // A failed ASSERT returns from this helper only and the test body goes on, so the first test
    // checks the objects it looks up after loading.
    void Load(const char* scene) {
        engine::ContentErrors errors;
        ASSERT_TRUE(
            engine::World::FindSystem<engine::SceneSystem>()->LoadNow(scene, engine::LoadSceneMode::Single, errors))
            << engine::JoinErrors(errors);
    }
    // Null both when no object has the name and when the object lacks the component, so one check
    // covers the two.
    template <typename T>
    static T* Find(const char* object) {
        GameObject* found = GameObject::Find(object);
        return found ? found->GetComponent<T>() : nullptr;
    }

    engine::testing::TestContext context;
};

// The spawner's event calls both pool operations of Instantiate by name, one with a scene object
// and one with a shared variable, with the arguments the scene file gives; a later scene's manager
// gives way to the first, which keeps its copies.
TEST_F(PoolSceneTest, EditorWiredCallsReachThePoolAndTheManagerOutlivesItsScene) {
    Load("PoolCalls");
    auto* maker = Find<Instantiate>("Maker");
    ASSERT_NE(maker, nullptr);
    PoolManager* first = PoolManager::_Instance.Get();
    ASSERT_NE(first, nullptr);
    context.Tick();
    ASSERT_EQ(first->_Poollist.size(), 2u);
    const auto& bullets = first->_Poollist[0]._list;
    ASSERT_EQ(bullets.size(), 2u) << "the spawner's copy and the maker's";
    EXPECT_EQ(bullets[1]->name(), "Bullet");
    EXPECT_EQ(bullets[1]->transform()->position(), Vector3(1.0f, 2.0f, 3.0f)) << "placed by _SetPosition";

    ASSERT_TRUE(maker->_lastSpawnObject);
    GameObject* spark = maker->_lastSpawnObject.Get();
    EXPECT_EQ(spark->name(), "Spark") << "the variable's prefab";
    // Spark is still listed in its pool although its parent is now Muzzle and no longer the group.
    EXPECT_EQ(first->_Poollist[1]._list.at(0).Get(), spark);
    EXPECT_EQ(spark->transform()->parent(), GameObject::Find("Muzzle")->transform()) << "moved by _SetParent";

    // Copied out before the reload, because `bullets` refers into a list that the scene's second
    // run can change. The Ref also tells whether the object is still alive.
    const engine::Ref<GameObject> kept = bullets[1];
    Load("PoolCalls");
    context.Tick();
    EXPECT_EQ(PoolManager::_Instance.Get(), first);
    EXPECT_TRUE(kept) << "pooled copies survive the load with their manager";
    // Counts the roots of every scene, including the one that survives loads, where the first
    // manager lives.
    int managers = 0;
    for (const auto& scene : context.world().scenes())
        for (GameObject* root : scene->GetRootGameObjects()) managers += root->GetComponent<PoolManager>() != nullptr;
    EXPECT_EQ(managers, 1) << "the later scene's manager destroyed itself";
}

// What `quorvel validate` sees: the file loaded, nothing woken, every component's checks.
TEST_F(PoolSceneTest, TheValidatorFindsTwoTemplatesWithOneNameInAScene) {
    std::string text, error;
    const std::string file = (kContent / "Scenes/Clash.scene.json").string();
    ASSERT_TRUE(engine::ReadTextFile(file, text, error)) << error;
    engine::Scene* scene = context.world().CreateScene("validate");
    engine::LoadedContent loaded;
    engine::ContentErrors errors;
    ASSERT_TRUE(engine::LoadContentText(text, file, *scene, context.assets(), false, loaded, errors))
        << engine::JoinErrors(errors);
    std::vector<std::string> warnings;
    // Asks each component in turn, so the same clash reported by two of them would make the count
    // below fail.
    for (const auto& [id, object] : loaded.objectsById)
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) object->ComponentAt(i)->CollectWarnings(warnings);
    ASSERT_EQ(warnings.size(), 1u) << warnings.front();
    EXPECT_EQ(warnings[0],
              "two different templates named 'Bullet' (fed by 'Maker' and 'Gun') share one pool: requests for either "
              "may get copies of the other");
}

}  // namespace
}  // namespace QuorvelGameKit::testing
