#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class AudioSource;
class World;

// Advances every playing audio source at the start of each frame and hands the mix to the
// backend. Audio runs on unscaled time: pausing the game with Time.timeScale does not stretch
// or stop sounds (pitch is what changes their speed), so menus over a paused game still sound.
class AudioSystem final : public WorldSystem {
public:
    // The null backend when none is given.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;

    AudioBackend& backend() { return *backend_; }
    // Stops the current backend and starts `backend`; when it cannot start, the error is logged
    // and the null backend takes its place (the result is then false).
    bool SetBackend(std::unique_ptr<AudioBackend> backend);

    std::size_t PlayingCount() const { return sources_.size(); }

    void OnFrameStart() override;
    void OnWorldShutdown() override;

private:
    friend class AudioSource;

    void Add(AudioSource* source);
    void Remove(AudioSource* source);

    std::unique_ptr<AudioBackend> backend_;
    // Sources that are playing and not paused; each leaves the list (in OnDisable or OnDestroy at
    // the latest) before its memory goes.
    std::vector<AudioSource*> sources_;
    std::vector<AudioVoice> voices_;
};

}  // namespace engine
