#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Renders the voices of one frame into interleaved stereo floats at the output's rate: each voice
// from its position onwards at its pitch (linear interpolation between the clip's frames), scaled
// by its volume; mono clips play on both sides, extra channels beyond two are left out. The sum
// is clamped to [-1, 1].
class AudioMixer {
public:
    explicit AudioMixer(int32_t outputRate) : outputRate_(outputRate) {}

    int32_t outputRate() const { return outputRate_; }
    // Overwrites out[0, 2 * frames).
    void Mix(std::span<const AudioVoice> voices, std::span<float> out, std::size_t frames) const;

private:
    void AddVoice(const AudioVoice& voice, std::span<float> out, std::size_t frames) const;

    int32_t outputRate_;
};

}  // namespace engine
