/*
 * Checks that audio content reaches the engine by name: a clip through Resources, a damaged sound
 * through the asset database, and a scene whose object carries a configured AudioSource. The
 * fixture registers the audio types and points the context at the test data folder, and the tests
 * then look up what came from those files. Playback advances as the context ticks, 1/32 s per
 * frame, which keeps the expected positions exact in binary.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestContext.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace engine::testing {
namespace {

const std::filesystem::path kContent = std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/data/audio";

class AudioContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAudioTypes(TypeRegistry::Global());
        context.UseAssets(kContent);
    }

    TestContext context{1.0f / 32.0f};
};

TEST_F(AudioContentTest, ResourcesLoadsAClipByNameOnce) {
    auto* clip = Resources::Load<AudioClip>("Sounds/Click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Click");
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    // Comparing pointers shows that the second load hands back the same clip; equal contents would
    // not prove that.
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Click"), clip);
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Nothing"), nullptr);
}

TEST_F(AudioContentTest, ABrokenSoundFileIsReportedAndNotLoaded) {
    ContentErrors errors;
    EXPECT_EQ(context.assets()->LoadFile("Sounds/Broken", errors), nullptr);
    // This has to be an assertion, because the lines below index errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].ToString().find("Broken.wav"), std::string::npos) << errors[0].ToString();
    EXPECT_NE(errors[0].ToString().find("claims 1000 bytes, but only 10 remain"), std::string::npos)
        << errors[0].ToString();
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Broken"), nullptr);
}

TEST_F(AudioContentTest, ASceneSourceNamesItsClipAndPlaysOnAwakeWhenLoaded) {
    ContentErrors errors;
    ASSERT_TRUE(World::FindSystem<SceneSystem>()->LoadNow("Jukebox", LoadSceneMode::Single, errors))
        << JoinErrors(errors);
    GameObject* jukebox = GameObject::Find("Jukebox");
    ASSERT_NE(jukebox, nullptr);
    auto* source = jukebox->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip().Get(), Resources::Load<AudioClip>("Sounds/Click"));
    EXPECT_EQ(source->volume(), 0.25f);
    EXPECT_EQ(source->pitch(), 2.0f);
    EXPECT_TRUE(source->loop());
    // No frame has run yet, so playback must have begun during the load itself.
    EXPECT_TRUE(source->isPlaying());

    context.Tick(10);  // 10 frames at pitch 2 wrap a 0.5 s clip once
    EXPECT_TRUE(source->isPlaying());
    // 10 frames * 1/32 s * pitch 2 = 0.625 s, and taking off one clip length of 0.5 s leaves 0.125
    // s.
    EXPECT_FLOAT_EQ(source->time(), 0.125f);

    // Editor-wired events reach the transport by name.
    const TypeInfo* type = TypeRegistry::Global().Find("AudioSource");
    ASSERT_NE(type, nullptr);
    for (const char* method : {"Play", "Pause", "UnPause", "Stop"})
        EXPECT_NE(type->FindMethod(method), nullptr) << method;
    // Invoked through the registry entry, Pause must hold the position just as a direct call does.
    type->FindMethod("Pause")->invoke(*source, {});
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.125f);
}

}  // namespace
}  // namespace engine::testing
