#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "ScopedEnvironment.h"
#include "TestContext.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/sdl/AudioMixer.h"
#include "engine/sdl/SdlAudioOutput.h"
#include "engine/sdl/SdlBackend.h"

namespace engine::testing {
namespace {

struct MixCase {
    const char* name;
    AudioVoice voice;
    std::vector<float> left;  // the expected left channel; the clip is mono, so right is the same
};

// Test names print the case, not its bytes.
void PrintTo(const MixCase& c, std::ostream* out) { *out << c.name; }

// A mono clip of four frames at 4 Hz, mixed at 4 Hz unless the case says otherwise.
class AudioMixerTest : public ::testing::TestWithParam<MixCase> {
protected:
    TestContext context;
    AudioClip* clip = [] {
        AudioClip* made = AudioClip::Create("Ramp", 4, 1, 4);
        const float ramp[4] = {0.1f, 0.2f, 0.3f, 0.4f};
        std::copy(ramp, ramp + 4, made->data().begin());
        return made;
    }();
};

TEST_P(AudioMixerTest, RendersTheVoiceFromItsPositionAtItsPitch) {
    const MixCase& c = GetParam();
    AudioVoice voice = c.voice;
    voice.clip = clip;
    const AudioMixer mixer(4);
    std::vector<float> out(c.left.size() * 2, 9.0f);
    mixer.Mix({&voice, 1}, out, c.left.size());
    for (std::size_t i = 0; i < c.left.size(); ++i) {
        EXPECT_NEAR(out[2 * i], c.left[i], 1e-5f) << "frame " << i;
        EXPECT_NEAR(out[2 * i + 1], c.left[i], 1e-5f) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Voices, AudioMixerTest,
    ::testing::Values(
        MixCase{"PlaysThenStops", {nullptr, 0.0f, 1.0f, 1.0f, false}, {0.1f, 0.2f, 0.3f, 0.4f, 0.0f, 0.0f}},
        MixCase{"Loops", {nullptr, 0.0f, 1.0f, 1.0f, true}, {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f}},
        MixCase{"FromItsTime", {nullptr, 0.5f, 1.0f, 1.0f, false}, {0.3f, 0.4f, 0.0f}},
        MixCase{"AtVolume", {nullptr, 0.0f, 0.5f, 1.0f, false}, {0.05f, 0.1f, 0.15f, 0.2f}},
        MixCase{"FasterAtPitchTwo", {nullptr, 0.0f, 1.0f, 2.0f, false}, {0.1f, 0.3f, 0.0f}},
        MixCase{"InterpolatedAtHalfPitch", {nullptr, 0.0f, 1.0f, 0.5f, false}, {0.1f, 0.15f, 0.2f, 0.25f}},
        MixCase{"BackwardsAtNegativePitch", {nullptr, 0.75f, 1.0f, -1.0f, false}, {0.4f, 0.3f, 0.2f, 0.1f, 0.0f}},
        MixCase{"Muted", {nullptr, 0.0f, 0.0f, 1.0f, false}, {0.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioMixer, StereoKeepsItsSidesVoicesAddUpAndTheSumIsClamped) {
    TestContext context;
    AudioClip* stereo = AudioClip::Create("Stereo", 2, 2, 8);
    const float frames[4] = {0.5f, -0.25f, 0.75f, -0.5f};
    std::copy(frames, frames + 4, stereo->data().begin());
    // The output runs at twice the clip's rate: every other frame lies between two of the clip's.
    const AudioMixer mixer(16);
    const AudioVoice voices[2] = {{stereo, 0.0f, 1.0f, 1.0f, false}, {stereo, 0.0f, 1.0f, 1.0f, false}};
    std::vector<float> out(6);
    mixer.Mix(voices, out, 3);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // 0.5 + 0.5
    EXPECT_FLOAT_EQ(out[1], -0.5f);
    EXPECT_FLOAT_EQ(out[2], 1.0f);  // 2 x 0.625, clamped
    EXPECT_FLOAT_EQ(out[3], -0.75f);
    EXPECT_FLOAT_EQ(out[4], 1.0f);
    EXPECT_FLOAT_EQ(out[5], -1.0f);
}

TEST(SdlAudioOutput, DeviceThatCannotOpenIsReportedOnceAndSoundFallsSilent) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    TestContext context;
    AudioSystem& audio = context.world().GetOrAddSystem<AudioSystem>();
    EXPECT_FALSE(audio.SetBackend(SdlBackend::CreateAudioOutput()));
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(&audio.backend()), nullptr);
    const auto errors = context.log().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("SDL audio cannot start"), std::string::npos) << errors[0];
    context.Tick(5);
    EXPECT_EQ(context.log().Texts(LogLevel::Error).size(), 1u);
}

// Without a driver named, a machine with no sound device still keeps sound's time: the dummy
// driver stands in, with one warning and no error.
TEST(SdlAudioOutput, WithoutASoundDeviceTheDummyDriverStandsInWithOneWarning) {
    ScopedEnvironment noDriver("SDL_AUDIODRIVER", nullptr);
    TestContext context;
    AudioSystem& audio = context.world().GetOrAddSystem<AudioSystem>();
    auto device = std::make_unique<SdlAudioOutput>("no-such-driver");
    SdlAudioOutput* output = device.get();
    EXPECT_TRUE(audio.SetBackend(std::move(device)));
    EXPECT_TRUE(output->isOpen());
    EXPECT_TRUE(context.log().Texts(LogLevel::Error).empty());
    const auto warnings = context.log().Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no sound device (SDL audio cannot start"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("playing silently"), std::string::npos) << warnings[0];
}

// SDL's disk driver writes what the device plays to a file, in real time: a played tone must
// come out at its pitch.
TEST(SdlAudioOutput, PlaysAnAudioSourceOnTheDevice) {
    TestContext context(1.0f / 50.0f);
    const std::string file = (context.dataFolder() / "device.raw").string();
    ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    ScopedEnvironment diskFile("SDL_DISKAUDIOFILE", file.c_str());

    constexpr int32_t kRate = 48000;
    constexpr float kSeconds = 0.3f;
    AudioClip* tone = AudioClip::Create("Tone", static_cast<int32_t>(kRate * kSeconds), 1, kRate);
    auto samples = tone->data();
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * static_cast<float>(i) / kRate);

    auto device = std::make_unique<SdlAudioOutput>();
    SdlAudioOutput* output = device.get();
    AudioSystem& audio = context.world().GetOrAddSystem<AudioSystem>();
    ASSERT_TRUE(audio.SetBackend(std::move(device)));
    AudioSource* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip(tone);
    source->Play();
    // Frames of 20 ms, each one's sound queued as it starts, a little faster than the device
    // plays them so it never runs dry.
    for (int frame = 0; frame < 20; ++frame) {
        context.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    EXPECT_FALSE(source->isPlaying());
    const auto waitUntil = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (output->queuedSeconds() > 0.0f && std::chrono::steady_clock::now() < waitUntil)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int32_t rate = output->outputRate();
    audio.backend().Stop();

    std::vector<float> written;
    if (FILE* in = std::fopen(file.c_str(), "rb")) {
        float buffer[4096];
        std::size_t got;
        while ((got = std::fread(buffer, sizeof(float), 4096, in)) > 0)
            written.insert(written.end(), buffer, buffer + got);
        std::fclose(in);
    }
    ASSERT_GT(written.size(), static_cast<std::size_t>(rate * kSeconds));
    // Left channel: where the tone is loud, and how often it crosses zero there.
    std::size_t first = written.size(), last = 0, crossings = 0;
    float peak = 0.0f;
    for (std::size_t i = 0; i + 1 < written.size(); i += 2) {
        const float left = written[i];
        peak = std::max(peak, std::fabs(left));
        if (std::fabs(left) > 0.05f) {
            first = std::min(first, i / 2);
            last = i / 2;
        }
        if (i >= 2 && (written[i - 2] < 0.0f) != (left < 0.0f) && std::fabs(left - written[i - 2]) > 0.01f) ++crossings;
    }
    EXPECT_NEAR(peak, 0.5f, 0.02f);
    const double loudSeconds = static_cast<double>(last - first) / rate;
    EXPECT_NEAR(loudSeconds, kSeconds, 0.03);
    EXPECT_NEAR(static_cast<double>(crossings) / 2.0 / loudSeconds, 440.0, 20.0);
}

}  // namespace
}  // namespace engine::testing
