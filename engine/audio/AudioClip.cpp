/*
 * Builds clips from interleaved float samples, either adopted by the current world or handed out
 * detached; both ways end in the one constructor that checks the data. The frame count is derived
 * from the size of the data rather than passed in, so the two cannot disagree.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/World.h"

namespace engine {

AudioClip::AudioClip(std::string_view name, int32_t channels, int32_t frequency, std::vector<float> data)
    : name_(name), channels_(channels), frequency_(frequency), data_(std::move(data)) {
    // Comes before the modulo and the division below, which need a channel count other than zero.
    ENGINE_ASSERT(channels > 0 && frequency > 0, "an AudioClip needs at least one channel and a positive frequency");
    ENGINE_ASSERT(data_.size() % static_cast<std::size_t>(channels) == 0,
                  "an AudioClip's sample data must hold whole frames");
    // Six floats in two channels make 3 frames.
    const std::size_t frames = data_.size() / static_cast<std::size_t>(channels);
    ENGINE_ASSERT(frames <= static_cast<std::size_t>(INT32_MAX), "an AudioClip holds at most 2^31 - 1 frames");
    samples_ = static_cast<int32_t>(frames);
}

AudioClip* AudioClip::Create(std::string_view name, int32_t samples, int32_t channels, int32_t frequency) {
    // Tested ahead of the cast to size_t, which would turn -1 into a huge count.
    ENGINE_ASSERT(samples >= 0, "an AudioClip cannot have a negative number of samples");
    ENGINE_ASSERT(channels > 0 && frequency > 0, "an AudioClip needs at least one channel and a positive frequency");
    std::vector<float> data(static_cast<std::size_t>(samples) * static_cast<std::size_t>(channels), 0.0f);
    return static_cast<AudioClip*>(
        World::Current().AdoptObject(MakeDetached(name, channels, frequency, std::move(data))));
}

std::unique_ptr<AudioClip> AudioClip::MakeDetached(std::string_view name, int32_t channels, int32_t frequency,
                                                   std::vector<float> data) {
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<AudioClip>(new AudioClip(name, channels, frequency, std::move(data)));
}

}  // namespace engine
