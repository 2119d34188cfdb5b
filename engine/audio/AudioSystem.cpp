/*
 * Owns the audio output and the list of playing sources. At each frame start it takes a voice from
 * every listed source that has a clip, moves the source on, drops it if it ended, and hands all
 * voices to the backend in one Mix call. A backend that fails to start is replaced by the null
 * one, so backend_ is set once the constructor is done and the frame code uses it without a check.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    SetBackend(std::move(backend));
}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The old output closes before the new one opens, so the two do not run at the same time.
    if (backend_) backend_->Stop();
    std::string error;
    if (backend && backend->Start(error)) {
        backend_ = std::move(backend);
        return true;
    }
    Log::Error("Audio output cannot start ({}); audio continues without sound", error.empty() ? "no backend" : error);
    backend_ = std::make_unique<NullAudioBackend>();
    backend_->Start(error);
    return false;
}

// Each voice carries the position a source plays from during this frame, so it is taken before
// the source moves on; a sound that ends now is still heard for its last stretch.
void AudioSystem::OnFrameStart() {
    const float deltaTime = Time::unscaledDeltaTime();
    voices_.clear();
    for (std::size_t i = 0; i < sources_.size();) {
        AudioSource* source = sources_[i];
        if (source->clip_) voices_.push_back(source->Voice());
        if (source->Advance(deltaTime)) {
            ++i;
            continue;
        }
        // The source is off the list before Ended runs, because Ended may destroy its object and
        // the Unregister that follows must find nothing to remove. The index stays put: the slot
        // now holds the former last source, which has not been advanced yet.
        source->registered_ = false;
        sources_[i] = sources_.back();
        sources_.pop_back();
        source->Ended();
    }
    backend_->Mix(voices_, deltaTime);
}

void AudioSystem::OnWorldShutdown() {
    // With the flag cleared, a later Unregister returns early instead of looking for this system.
    for (AudioSource* source : sources_) source->registered_ = false;
    sources_.clear();
    backend_->Stop();
}

void AudioSystem::Add(AudioSource* source) {
    if (source->registered_) return;
    source->registered_ = true;
    sources_.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
    if (!source->registered_) return;
    source->registered_ = false;
    // The order of the list carries no meaning, so the last source can fill the gap.
    auto it = std::find(sources_.begin(), sources_.end(), source);
    if (it == sources_.end()) return;
    *it = sources_.back();
    sources_.pop_back();
}

}  // namespace engine
