/*
 * Runs the combat feedback components on scenes loaded from JSON instead of objects built in code,
 * so the content files, their references and the components are checked together. One test plays a
 * scene: it loads it, hurts the enemy twice, ticks the context and reads the results from
 * materials, transforms, the pool and the log, then swaps in a second scene. The other loads that
 * second scene's text without running it and compares the warnings its components collect. Object
 * names, ids and positions expected here must match the scene files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FeedbackTest.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "kit/combat/MeshHitEffect.h"
#include "kit/combat/PoolManager.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

const std::filesystem::path kContent = std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/data/combat";

class FeedbackSceneTest : public FeedbackTest {
protected:
    // The base constructor has already registered the engine and kit types by the time the asset
    // folder is set.
    FeedbackSceneTest() { context.UseAssets(kContent); }
};

// An enemy whose hits flash its body, play a sound, shake it and the camera, and whose death
// leaves a pooled spark above it; beside it a looping sound.
TEST_F(FeedbackSceneTest, HitsAndTheDeathOfTheSceneEnemyAreFelt) {
    engine::ContentErrors errors;
    ASSERT_TRUE(
        engine::World::FindSystem<engine::SceneSystem>()->LoadNow("Feedback", engine::LoadSceneMode::Single, errors))
        << engine::JoinErrors(errors);
    context.Tick();
    GameObject* enemy = GameObject::Find("Enemy");
    ASSERT_NE(enemy, nullptr);
    auto* body = GameObject::Find("Enemy/Body")->GetComponent<engine::MeshRenderer>();
    ASSERT_EQ(body->sharedMaterial()->name(), "Skin");
    CameraShake* camera = CameraShake::_instance.Get();
    ASSERT_EQ(camera, GameObject::Find("Rig/Camera")->GetComponent<CameraShake>());
    EXPECT_EQ(CountRoots("PlaySoundEffect"), 1) << "the looping speaker";

    Hurt(enemy->GetComponent<Enemy>(), 1.0f);
    EXPECT_TRUE(enemy->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_EQ(enemy->GetComponent<engine::AudioSource>()->clip()->name(), "Hit");
    context.Tick();
    // The flash and the shakes are read after a tick, while the sound is already playing when Hurt
    // returns.
    EXPECT_EQ(body->sharedMaterial()->name(), "Flash");
    EXPECT_FLOAT_EQ(camera->transform()->localPosition().y, 0.5f);
    EXPECT_NE(enemy->transform()->position(), Vector3(1.0f, 0.0f, 0.0f));
    // 30 frames of 0.02 s are 0.6 s, enough for the flash and both shakes to end and put back
    // exactly what they changed.
    context.Tick(30);
    EXPECT_EQ(body->sharedMaterial()->name(), "Skin");
    EXPECT_EQ(camera->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(enemy->transform()->position(), Vector3(1.0f, 0.0f, 0.0f));

    Hurt(enemy->GetComponent<Enemy>(), 5.0f);
    EXPECT_FALSE(enemy->activeSelf());
    const auto& pools = PoolManager::_Instance->_Poollist;
    // Both sizes are asserted, not expected, because the lines below index element 0.
    ASSERT_EQ(pools.size(), 1u);
    ASSERT_EQ(pools[0]._list.size(), 1u);
    EXPECT_EQ(pools[0]._list[0]->name(), "Spark");
    // One unit above the enemy, which stood at (1, 0, 0) when it died.
    EXPECT_EQ(pools[0]._list[0]->transform()->position(), Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(CountRoots("PlaySoundEffect"), 1);

    // Starts a shake just before the Single load, so the camera is destroyed in the middle of it.
    // The enemy, body and camera pointers must not be used after the load.
    camera->MiniShake();
    ASSERT_TRUE(engine::World::FindSystem<engine::SceneSystem>()->LoadNow("FeedbackUnset",
                                                                          engine::LoadSceneMode::Single, errors))
        << engine::JoinErrors(errors);
    EXPECT_FALSE(CameraShake::_instance) << "gone with its scene";
    context.Tick(10);  // the next scene's caller finds no camera shake and says so once
    // Counts every warning in the context's log, so the first scene must have logged none either.
    EXPECT_EQ(context.log().Texts(engine::LogLevel::Warning).size(), 1u);
}

// What `quorvel validate` sees in a scene with the feedback components set up wrong: the file
// loaded, nothing woken, every component's checks.
TEST_F(FeedbackSceneTest, TheValidatorNamesEveryMissingPart) {
    std::string text, error;
    const std::string file = (kContent / "Scenes/FeedbackUnset.scene.json").string();
    ASSERT_TRUE(engine::ReadTextFile(file, text, error)) << error;
    engine::Scene* scene = context.world().CreateScene("validate");
    engine::LoadedContent loaded;
    engine::ContentErrors errors;
    ASSERT_TRUE(engine::LoadContentText(text, file, *scene, context.assets(), false, loaded, errors))
        << engine::JoinErrors(errors);
    std::vector<std::string> warnings;
    // Warnings are appended object by object in id order, then in component order, and the
    // expected list depends on both. A missing id makes at() throw.
    for (int id = 1; id <= 3; ++id) {
        const GameObject* object = loaded.objectsById.at(id);
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) object->ComponentAt(i)->CollectWarnings(warnings);
    }
    // The comparison includes order and repeats: the CameraShake line stands twice because two
    // components each report it.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "the scene has no CameraShake: no camera shake is played",
                            "_Meshes is empty: nothing flashes",
                            "the object has no AudioSource: nothing is played",
                            "the object has no BaseCharacter: nothing runs the combo",
                            "_AudioClip is not set: the object's PlaySound plays nothing",
                            "the scene has no CameraShake: no camera shake is played",
                            "the object has no BaseCharacter: nothing deactivates it on death",
                            "_Clip is not set: nothing is played",
                        }));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
