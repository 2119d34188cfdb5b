/*
 * Start always succeeds, which lets AudioSystem fall back on this backend; Mix copies the voices
 * because the span ends with the call.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

bool NullAudioBackend::Start(std::string& /*error*/) {
    started_ = true;
    return true;
}

void NullAudioBackend::Mix(std::span<const AudioVoice> voices, float deltaTime) {
    lastMix_.assign(voices.begin(), voices.end());
    mixedTime_ += deltaTime;
}

}  // namespace engine
