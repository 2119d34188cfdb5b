/*
 * Checks a sound asset that, when played, creates a separate object with an audio source and a
 * timer that removes it later. Tests script the random draws to fix which clip, volume and pitch
 * come out, then find the new object by name and inspect it. Time advances in exact binary steps,
 * so the frame in which a sound or timer ends can be stated exactly. The last test loads such an
 * asset from disk and plays it through the type registry.
 */
#include <filesystem>
#include <vector>

#include "VariablesTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Resources.h"
#include "kit/timing/WaitTimer.h"
#include "kit/variables/AudioVariable.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::Random;
using engine::Ref;

// Frames of 1/32 s keep every time below exact in binary.
constexpr float kFrame = 1.0f / 32.0f;

class AudioVariableTest : public VariablesTest {
protected:
    AudioVariableTest() {
        context.frameTime = kFrame;
        // Length is samples divided by rate: 16 / 64 is 0.25 s.
        sounds->List = {AudioClip::Create("Short", 16, 1, 64), AudioClip::Create("Middle", 32, 1, 64),
                        AudioClip::Create("Long", 64, 1, 64)};  // 0.25, 0.5 and 1 s
    }

    // Each call's object, renamed once seen so that the next call's can be found.
    static Ref<GameObject> TakeEvent() {
        // Renaming matters because played objects live on for seconds: without it, a later search
        // by name could return an earlier call's object. The result is empty if there is nothing
        // to find.
        Ref<GameObject> event = GameObject::Find("AudioEvent");
        if (event) event->name("AudioEvent (seen)");
        return event;
    }

    // Created by its initializer, before the constructor body fills its list.
    AudioVariable* sounds = Make<AudioVariable>();
};

TEST_F(AudioVariableTest, PlayPlaysTheDrawnClipAtTheDrawnVolumeAndPitch) {
    sounds->MinVolume = 0.2f;
    sounds->MaxVolume = 0.6f;
    sounds->MinPitch = 0.5f;
    sounds->MaxPitch = 1.5f;
    // With three clips a draw of 0.5 gives 1.5 and so index 1. The volume is 0.2 + 0.25 * 0.4 =
    // 0.3 and the pitch 0.5 + 0.75 * 1.0 = 1.25.
    Random::ScriptDraws({0.5f, 0.25f, 0.75f});  // the clip, then the volume, then the pitch
    sounds->Play();
    EXPECT_EQ(Random::ScriptedDrawsLeft(), 0u);

    Ref<GameObject> event = TakeEvent();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->transform()->position(), engine::Vector3(0.0f, 0.0f, 0.0f));
    auto* source = event->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip(), sounds->List[1]);
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.25f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->playOnAwake());
    EXPECT_FALSE(source->loop());
    auto* timer = event->GetComponent<WaitTimer>();
    ASSERT_NE(timer, nullptr);
    // The 0.5 s clip gives 2.5 s even at pitch 1.25: the pitch does not enter into the wait.
    EXPECT_FLOAT_EQ(timer->_maxTime, 2.5f) << "the clip's length plus 2 seconds";
}

TEST_F(AudioVariableTest, TheEventObjectGoesTwoSecondsAfterTheSoundEnds) {
    Random::ScriptDraws({0.5f});  // the 0.5 s clip
    sounds->Play();
    Ref<GameObject> event = TakeEvent();
    ASSERT_TRUE(event);
    // Held as a Ref and not as a raw pointer, so that it can still be asked whether the source
    // lives after its object is gone.
    Ref<AudioSource> source = event->GetComponent<AudioSource>();

    // 0.5 s is 16 frames of 1/32 s, so the sound is still on after 15 and over after one more.
    context.Tick(15);
    EXPECT_TRUE(source->isPlaying());
    context.Tick();
    EXPECT_FALSE(source->isPlaying()) << "the sound has ended after 0.5 s";
    EXPECT_TRUE(event);

    // The wait of 2.5 s is complete after 80 frames and times out in the next.
    context.Tick(64);
    // 15 + 1 + 64 makes 80 frames, exactly 2.5 s, and the object is still there.
    EXPECT_TRUE(event);
    context.Tick();
    EXPECT_FALSE(event);
    EXPECT_FALSE(source) << "the source went with its object";
}

TEST_F(AudioVariableTest, CallsOverlapOnObjectsOfTheirOwn) {
    // Two draws have to serve two calls: 0.0 picks the first clip and 0.9 the last. This relies on
    // the default volume and pitch ranges, whose ends are equal, using up no scripted draw.
    Random::ScriptDraws({0.0f, 0.9f});
    sounds->Play();
    Ref<GameObject> first = TakeEvent();
    // Four frames are 0.125 s, half of the first clip, so both sounds are on when they are
    // checked.
    context.Tick(4);
    sounds->Play();
    Ref<GameObject> second = TakeEvent();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetComponent<AudioSource>()->clip(), sounds->List[0]);
    EXPECT_EQ(second->GetComponent<AudioSource>()->clip(), sounds->List[2]);
    EXPECT_TRUE(first->GetComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(second->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(AudioVariableTest, TheDefaultRangesAlwaysPlayAtFullVolumeAndNormalPitch) {
    // No draws are scripted, so repeated calls would expose a range that is not fixed at 1.
    for (int call = 0; call < 20; ++call) {
        sounds->Play();
        Ref<GameObject> event = TakeEvent();
        ASSERT_TRUE(event);
        const auto* source = event->GetComponent<AudioSource>();
        EXPECT_EQ(source->volume(), 1.0f);
        EXPECT_EQ(source->pitch(), 1.0f);
    }
}

TEST_F(AudioVariableTest, AnEmptyListPlaysNothingAndDrawsNothing) {
    sounds->List.clear();
    Random::ScriptDraws({0.5f, 0.5f, 0.5f});
    sounds->Play();
    EXPECT_FALSE(GameObject::Find("AudioEvent"));
    EXPECT_FALSE(GameObject::Find("WaitTimer"));
    // An untouched script shows that the empty list is noticed before the clip is drawn.
    EXPECT_EQ(Random::ScriptedDrawsLeft(), 3u);
}

TEST_F(AudioVariableTest, AnAssetFileNamesItsClipsAsSoundFiles) {
    // The loaders must be registered before the asset is loaded, because its clips are read from
    // sound files.
    engine::RegisterAudioFileLoaders();
    context.UseAssets(std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/data/audio");
    auto* clicks = engine::Resources::Load<AudioVariable>("Variables/Clicks");
    ASSERT_NE(clicks, nullptr);
    EXPECT_EQ(clicks->GetInstanceID(), 9701);
    ASSERT_EQ(clicks->List.size(), 2u);
    // Equality with a separate load shows that the list refers to the shared clip and not to a
    // copy.
    EXPECT_EQ(clicks->List[0].Get(), engine::Resources::Load<AudioClip>("Sounds/Click"));
    EXPECT_EQ(clicks->List[1].Get(), engine::Resources::Load<AudioClip>("Sounds/Blip"));
    EXPECT_EQ(clicks->MinVolume, 0.5f);
    EXPECT_EQ(clicks->MaxPitch, 1.0f) << "fields the file leaves out keep their defaults";

    // Editor-wired events call Play by name.
    const engine::TypeInfo* type = engine::TypeRegistry::Global().Find("AudioVariable");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->FindMethod("Play"), nullptr);
    // With two clips a draw of 0.9 gives 1.8, so index 1.
    Random::ScriptDraws({0.9f});
    type->FindMethod("Play")->invoke(*clicks, {});
    Ref<GameObject> event = TakeEvent();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->GetComponent<AudioSource>()->clip(), clicks->List[1]);
    EXPECT_EQ(event->GetComponent<AudioSource>()->volume(), 0.5f);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
