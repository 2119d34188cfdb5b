/*
 * Checks two components that play sounds. The first plays its own clip, either on a single
 * AudioSource that it keeps on its object or on a new root object for each play, which goes when
 * the clip's time is over; with _Loop set, the end of one such object starts the next. The second
 * plays whatever clip it is handed on the AudioSource its object already has. Frames are stepped
 * by hand, so the life of a sound is counted in ticks.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FeedbackTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "kit/combat/PlaySound.h"
#include "kit/combat/PlaySoundEffect.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

// Frames of 1/32 s: the clip of 1/8 s is four of them exactly.
class PlaySoundEffectTest : public FeedbackTest {
protected:
    PlaySoundEffectTest() : FeedbackTest(1.0f / 32.0f) {}

    PlaySoundEffect* Effect(bool optimized, bool loop) {
        auto* effect = GameObject::Create("Speaker")->AddComponent<PlaySoundEffect>();
        effect->_Clip = clip;
        effect->_Valume.FloatValue = 0.5f;
        effect->_OptimizedMode = optimized;
        effect->_Loop = loop;
        return effect;
    }
    // The sound objects of the active scene.
    static std::vector<GameObject*> SoundObjects() {
        std::vector<GameObject*> found;
        // Looks only at the scene's root objects and goes by their name, so the object that
        // carries the component, named Speaker, is not counted.
        for (GameObject* root : engine::World::Current().activeScene()->GetRootGameObjects())
            if (root->name() == "PlaySoundEffect") found.push_back(root);
        return found;
    }

    // 125 samples at 1000 a second.
    AudioClip* clip = AudioClip::Create("Blip", 125, 1, 1000);  // 0.125 s
};

TEST_F(PlaySoundEffectTest, OptimizedModeReusesOneSourceOnItsOwnObject) {
    PlaySoundEffect* effect = Effect(true, false);
    effect->Play();
    // Moves the playback off its start, so that a time of 0 after the second play can only come
    // from a restart.
    context.Tick(2);
    effect->Play();
    EXPECT_EQ(effect->gameObject()->GetComponents<AudioSource>().size(), 1u);
    AudioSource* source = effect->_audioSource.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f) << "the new play started over";
    EXPECT_FALSE(source->playOnAwake());
    EXPECT_EQ(source->clip().Get(), clip);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_TRUE(SoundObjects().empty());
}

TEST_F(PlaySoundEffectTest, EachPlayGetsItsOwnSoundObjectThatLastsOneClipLength) {
    PlaySoundEffect* effect = Effect(false, false);
    effect->Play();
    effect->Play();
    const std::vector<GameObject*> sounds = SoundObjects();
    ASSERT_EQ(sounds.size(), 2u) << "overlapping plays";
    const auto* source = sounds[0]->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->playOnAwake());
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    // After four frames the clip's length is exactly reached and both objects are still there; the
    // fifth frame removes them.
    context.Tick(4);
    EXPECT_EQ(SoundObjects().size(), 2u);
    context.Tick();
    EXPECT_TRUE(SoundObjects().empty()) << "gone with their timers";
}

// Each object plays through four frames and goes in the fifth, whose time-out starts the next.
TEST_F(PlaySoundEffectTest, ALoopKeepsOneSoundObjectAliveAfterAnother) {
    PlaySoundEffect* effect = Effect(false, true);
    effect->Play();
    // Holds the ids of the sound objects in order of appearance; framesOf holds, at the same
    // index, the number of frames in which each was seen.
    std::vector<int32_t> ids;
    std::vector<int> framesOf;
    for (int frame = 0; frame < 30; ++frame) {
        const std::vector<GameObject*> sounds = SoundObjects();
        // The successor must appear in the very frame in which its predecessor goes: a later start
        // would show no object here, an earlier one two.
        ASSERT_EQ(sounds.size(), 1u) << "frame " << frame;
        if (ids.empty() || ids.back() != sounds[0]->GetInstanceID()) {
            EXPECT_TRUE(sounds[0]->GetComponent<AudioSource>()->isPlaying());
            ids.push_back(sounds[0]->GetInstanceID());
            framesOf.push_back(0);
        }
        ++framesOf.back();
        context.Tick();
    }
    // 30 frames at 5 frames an object make 6 objects. The set of ids is as large as the list, so
    // no object was used twice.
    ASSERT_EQ(ids.size(), 6u);
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), ids.size());
    for (int frames : framesOf) EXPECT_EQ(frames, 5);

    engine::Object::Destroy(effect->gameObject());
    // The object playing now needs at most five more frames. Eight leave room to see a successor,
    // if the loop still started one.
    context.Tick(8);
    EXPECT_TRUE(SoundObjects().empty()) << "the loop ends with its component";
}

TEST_F(PlaySoundEffectTest, WithoutAClipNothingPlaysAndTheCheckSaysSo) {
    PlaySoundEffect* effect = Effect(false, true);
    effect->_Clip = nullptr;
    effect->Play();
    // The mode is switched between the two plays so that both ways of playing are tried without a
    // clip: neither a sound object nor a source may appear.
    effect->_OptimizedMode = true;
    effect->Play();
    context.Tick(3);
    EXPECT_TRUE(SoundObjects().empty());
    EXPECT_FALSE(effect->_audioSource);
    std::vector<std::string> warnings;
    effect->CollectWarnings(warnings);
    EXPECT_EQ(warnings, std::vector<std::string>{"_Clip is not set: nothing is played"});
}

class PlaySoundTest : public FeedbackTest {};

TEST_F(PlaySoundTest, PlaysEachClipOnTheObjectsSourceCuttingThePreviousOne) {
    GameObject* object = GameObject::Create("Voice");
    auto* source = object->AddComponent<AudioSource>();
    auto* player = object->AddComponent<PlaySound>();
    // Both clips last one second, 100 samples at 100 a second, so the first is still playing after
    // five frames when the second cuts it off.
    AudioClip* first = AudioClip::Create("First", 100, 1, 100);
    AudioClip* second = AudioClip::Create("Second", 100, 1, 100);
    player->_Play(first);
    // The test never assigns this field; the component finds the source on its own object and
    // turns off its playOnAwake.
    EXPECT_EQ(player->_AudioSource.Get(), source);
    EXPECT_FALSE(source->playOnAwake());
    EXPECT_TRUE(source->isPlaying());
    context.Tick(5);
    player->_Play(second);
    EXPECT_EQ(source->clip().Get(), second);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(PlaySoundTest, WithoutASourceItSaysSoOnceAndPlaysNothing) {
    auto* player = GameObject::Create("Mute")->AddComponent<PlaySound>();
    std::vector<std::string> warnings;
    player->CollectWarnings(warnings);
    EXPECT_EQ(warnings, std::vector<std::string>{"the object has no AudioSource: nothing is played"});
    AudioClip* clip = AudioClip::Create("Clip", 10, 1, 100);
    player->_Play(clip);
    player->_Play(clip);
    // Two plays leave a single line in the log, so the missing source is reported by the first and
    // not repeated by the second.
    EXPECT_EQ(context.log().Texts(engine::LogLevel::Warning).size(), 1u);
    EXPECT_FALSE(player->_AudioSource);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
