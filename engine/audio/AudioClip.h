#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A sound held in memory: `samples()` frames of `channels()` interleaved samples each, as floats
// in [-1, 1], played at `frequency()` frames per second. Loaded from .wav files under assets/
// or made in code; a file asset, so it lives until its world goes.
class AudioClip final : public Object {
public:
    // A silent clip owned by the current world, for code that fills its samples itself.
    // Channels and frequency must be positive and samples not negative.
    static AudioClip* Create(std::string_view name, int32_t samples, int32_t channels, int32_t frequency);
    // A clip that no world owns yet (a file loader's result); `data` holds whole frames.
    static std::unique_ptr<AudioClip> MakeDetached(std::string_view name, int32_t channels, int32_t frequency,
                                                   std::vector<float> data);

    const std::string& name() const override { return name_; }
    void name(std::string_view value) override { name_ = value; }

    // In seconds.
    float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }
    int32_t samples() const { return samples_; }
    int32_t channels() const { return channels_; }
    int32_t frequency() const { return frequency_; }

    // Interleaved by channel: frame f of channel c is data()[f * channels() + c].
    std::span<const float> data() const { return data_; }
    std::span<float> data() { return data_; }

private:
    AudioClip(std::string_view name, int32_t channels, int32_t frequency, std::vector<float> data);

    std::string name_;
    int32_t samples_ = 0;
    int32_t channels_ = 1;
    int32_t frequency_ = 1;
    std::vector<float> data_;
};

}  // namespace engine
