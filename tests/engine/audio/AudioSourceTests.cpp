/*
 * Drives AudioSource frame by frame and compares its state and position with values worked out by
 * hand. The tests create sources on fresh game objects, start them, tick the context and then read
 * the source, the AudioSystem's playing count or the last mix that the null backend received.
 * Positions are mostly compared with exact equality, which holds because frame length, clip length
 * and the pitches used are binary fractions. A full clip lasts 16 frames at pitch 1, and many of
 * the tick counts below follow from that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "TestContext.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"

namespace engine::testing {
namespace {

// Frames of 1/32 s and a clip of 16 such frames keep every position exact in binary.
constexpr float kFrame = 1.0f / 32.0f;

class AudioSourceTest : public ::testing::Test {
protected:
    // The clip is assigned after the component was added to an active object, and the source is
    // returned without being started, so tests call Play themselves.
    AudioSource* MakeSource(const char* name = "Speaker") {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->clip(clip);
        return source;
    }
    // The cast is to a reference, so it throws std::bad_cast if another kind of backend is
    // installed, instead of giving a null to check.
    NullAudioBackend& backend() {
        return dynamic_cast<NullAudioBackend&>(context.world().GetOrAddSystem<AudioSystem>().backend());
    }

    // Members are initialized in declaration order, so the context has to stay above the clip for
    // it to exist when AudioClip::Create runs.
    TestContext context{kFrame};
    // 32 samples at 64 Hz last 32 / 64 = 0.5 s.
    AudioClip* clip = AudioClip::Create("Tone", 32, 1, 64);  // 0.5 s
};

TEST_F(AudioSourceTest, APlayedClipEndsWhenItsLengthHasPassed) {
    ASSERT_FLOAT_EQ(clip->length(), 0.5f);
    AudioSource* source = MakeSource();
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    // 15 frames reach 0.46875 s, just short of the end; the 16th lands exactly on 0.5 s, which
    // counts as ended and rewinds the position to 0.
    context.Tick(15);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 15 * kFrame);

    context.Tick();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(context.world().GetOrAddSystem<AudioSystem>().PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, PitchScalesThePlayingTime) {
    struct Case {
        float pitch;
        int framesToEnd;
    };
    // The frames needed are 16 / pitch. At pitch 2, 7 frames reach 7/32 * 2 = 0.4375 s and the 8th
    // reaches 0.5 s.
    for (const Case c : {Case{1.0f, 16}, Case{2.0f, 8}, Case{0.5f, 32}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource* source = MakeSource();
        source->pitch(c.pitch);
        source->Play();
        context.Tick(c.framesToEnd - 1);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(source->time(), static_cast<float>(c.framesToEnd - 1) * kFrame * c.pitch);
        context.Tick();
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(AudioSourceTest, ALoopingSourceWrapsAroundAndKeepsPlaying) {
    AudioSource* source = MakeSource();
    source->loop(true);
    source->Play();
    // 20/32 s is 0.625 s; less the clip length of 16 frames, the position is 4 frames.
    context.Tick(20);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 4 * kFrame);

    source->pitch(-1.0f);  // backwards past the start comes round to the end
    // From 4 frames, going back 6 gives -2, which wraps to 16 - 2 = 14 frames, or 0.4375 s.
    context.Tick(6);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.5f - 2 * kFrame);
}

TEST_F(AudioSourceTest, StopRewindsAndPauseHoldsThePosition) {
    AudioSource* source = MakeSource();
    source->Play();
    context.Tick(4);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    context.Tick(10);
    EXPECT_EQ(source->time(), 4 * kFrame);

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // 4 frames before the pause plus 11 after make 15, so the clip must still have one frame to
    // go.
    context.Tick(11);
    EXPECT_EQ(source->time(), 15 * kFrame);
    context.Tick();
    EXPECT_FALSE(source->isPlaying()) << "the paused frames did not count";

    source->Play();
    context.Tick(3);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    source->UnPause();
    EXPECT_FALSE(source->isPlaying()) << "a stopped source does not resume";
    context.Tick(2);
    EXPECT_EQ(source->time(), 0.0f);

    source->Play();
    context.Tick(5);
    source->Pause();
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f) << "Play after Pause starts over";
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysAtEveryActivationAndDeactivationStops) {
    GameObject* object = GameObject::Create("Speaker");
    // The object is deactivated before the components are added, so that the clips and the
    // playOnAwake setting are in place by the first activation.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip(clip);
    auto* silent = object->AddComponent<AudioSource>();
    silent->clip(clip);
    silent->playOnAwake(false);
    EXPECT_FALSE(source->isPlaying());

    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(silent->isPlaying());
    context.Tick(6);

    // Deactivation behaves like Stop and not like Pause: the position is lost, and the next
    // activation starts from 0.
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    // Switching off the component alone, with its object still active, stops it as well.
    source->enabled(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrOnADisabledSource) {
    AudioSource* bare = MakeSource("Bare");
    bare->clip(nullptr);
    bare->Play();
    EXPECT_FALSE(bare->isPlaying());

    AudioSource* disabled = MakeSource("Disabled");
    disabled->enabled(false);
    disabled->Play();
    EXPECT_FALSE(disabled->isPlaying());
    EXPECT_TRUE(context.log().Contains("Cannot play a disabled audio source on 'Disabled'"));
}

TEST_F(AudioSourceTest, ChangingTheClipStops) {
    AudioSource* source = MakeSource();
    source->Play();
    context.Tick(3);
    // The new clip lasts 64 / 64 = 1 s, so the old position of 3 frames would fit in it; it is
    // dropped all the same.
    source->clip(AudioClip::Create("Other", 64, 1, 64));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, AudioRunsOnUnscaledTime) {
    // At a time scale of 0 scaled time stands still, so the clip can reach its end in 16 frames
    // only if audio runs on unscaled time.
    Time::timeScale(0.0f);
    AudioSource* source = MakeSource();
    source->Play();
    context.Tick(16);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeStaysWithinZeroAndOne) {
    AudioSource* source = MakeSource();
    for (const auto& [set, read] : {std::pair{-0.5f, 0.0f}, std::pair{0.3f, 0.3f}, std::pair{1.7f, 1.0f}}) {
        source->volume(set);
        EXPECT_EQ(source->volume(), read) << set;
    }
}

TEST_F(AudioSourceTest, TheBackendHearsEachPlayingSourceFromItsPositionAndMutedOnesSilent) {
    AudioSource* loud = MakeSource("Loud");
    loud->volume(0.75f);
    loud->pitch(2.0f);
    AudioSource* muted = MakeSource("Muted");
    muted->mute(true);
    AudioSource* idle = MakeSource("Idle");
    loud->Play();
    muted->Play();
    idle->Play();
    // A source that was started and then stopped must be absent from the mix, which is why two
    // voices are expected below and not three.
    idle->Stop();
    context.Tick(3);

    const auto& mix = backend().lastMix();
    ASSERT_EQ(mix.size(), 2u);
    // The order of voices in the mix is not assumed; the one with a volume above 0 is the loud
    // source.
    const AudioVoice& first = mix[0].volume > 0.0f ? mix[0] : mix[1];
    const AudioVoice& second = mix[0].volume > 0.0f ? mix[1] : mix[0];
    EXPECT_EQ(first.clip, clip);
    EXPECT_EQ(first.volume, 0.75f);
    EXPECT_EQ(first.pitch, 2.0f);
    // The voice carries the position before this frame's advance: 2 frames at pitch 2 give 0.125
    // s, although the source has by now moved on to 0.1875 s.
    EXPECT_EQ(first.time, 2 * kFrame * 2.0f) << "the position this frame plays from";
    EXPECT_EQ(second.volume, 0.0f);
    EXPECT_TRUE(muted->isPlaying()) << "a muted source still plays";
    EXPECT_EQ(backend().mixedTime(), 3 * kFrame);
}

TEST_F(AudioSourceTest, ASourceStopsWhenItsClipOrItselfIsDestroyed) {
    AudioSource* orphaned = MakeSource("Orphaned");
    AudioSource* doomed = MakeSource("Doomed");
    orphaned->Play();
    doomed->Play();
    context.Tick(2);

    // Destroying the object takes its source out of the playing count at once, without a tick. The
    // destroyed clip below is checked after the next tick.
    Object::DestroyImmediate(doomed->gameObject());
    EXPECT_EQ(context.world().GetOrAddSystem<AudioSystem>().PlayingCount(), 1u);
    Object::DestroyImmediate(clip);
    context.Tick();
    EXPECT_FALSE(orphaned->isPlaying());
    EXPECT_TRUE(backend().lastMix().empty());
}

TEST_F(AudioSourceTest, AClipWithoutSamplesEndsAtOnceEvenWhenLooping) {
    AudioSource* source = MakeSource();
    // With no samples the length is 0, and wrapping a position into a length of 0 has no valid
    // result (fmod by 0 gives NaN), so the loop flag must not keep this source going.
    source->clip(AudioClip::Create("Empty", 0, 1, 64));
    source->loop(true);
    source->Play();
    context.Tick();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_FALSE(std::isnan(source->time()));
}

TEST_F(AudioSourceTest, PlayClipAtPointPlaysOnATemporaryObjectThere) {
    AudioSource::PlayClipAtPoint(clip, Vector3(1.0f, 2.0f, 3.0f), 0.5f);
    // A Ref tests false once its object has been destroyed, so it can still be asked at the end of
    // this test, where a plain pointer would dangle.
    Ref<GameObject> object = GameObject::Find("One shot audio");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->transform()->position(), Vector3(1.0f, 2.0f, 3.0f));
    Ref<AudioSource> source = object->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->volume(), 0.5f);

    context.Tick(15);
    EXPECT_TRUE(object);
    context.Tick();
    EXPECT_FALSE(object) << "gone at the end of the frame in which the sound ended";
}

// Refuses to start and gives a reason; Stop and Mix are empty because the test needs nothing from
// them.
class FailingBackend final : public AudioBackend {
public:
    bool Start(std::string& error) override {
        error = "no audio device";
        return false;
    }
    void Stop() override {}
    void Mix(std::span<const AudioVoice>, float) override {}
};

TEST_F(AudioSourceTest, ABackendThatCannotStartLeavesTheNullBackendInPlace) {
    AudioSystem& system = context.world().GetOrAddSystem<AudioSystem>();
    // The refusal shows in three ways: a false result, the backend's own reason in the log, and a
    // null backend that is already started.
    EXPECT_FALSE(system.SetBackend(std::make_unique<FailingBackend>()));
    EXPECT_TRUE(context.log().Contains("no audio device"));
    auto* fallback = dynamic_cast<NullAudioBackend*>(&system.backend());
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(fallback->IsStarted());

    AudioSource* source = MakeSource();
    source->Play();
    // Sources still run to their end on the fallback, so game code waiting for a sound to finish
    // does not hang.
    context.Tick(16);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace engine::testing
