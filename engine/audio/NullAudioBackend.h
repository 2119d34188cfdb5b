#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The headless backend: plays nothing, but keeps what the last frame would have played, so
// tests and headless runs can see the mix.
class NullAudioBackend final : public AudioBackend {
public:
    bool Start(std::string& error) override;
    void Stop() override { started_ = false; }
    void Mix(std::span<const AudioVoice> voices, float deltaTime) override;

    bool IsStarted() const { return started_; }
    const std::vector<AudioVoice>& lastMix() const { return lastMix_; }
    // Seconds of output mixed since the start.
    double mixedTime() const { return mixedTime_; }

private:
    bool started_ = false;
    std::vector<AudioVoice> lastMix_;
    double mixedTime_ = 0.0;
};

}  // namespace engine
