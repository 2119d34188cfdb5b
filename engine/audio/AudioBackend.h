#pragma once

#include <span>
#include <string>

namespace engine {

class AudioClip;

// One playing source as a backend hears it during one frame: from `time` seconds into the clip,
// for the frame's duration times `pitch`. A muted source comes with volume 0.
struct AudioVoice {
    const AudioClip* clip = nullptr;
    float time = 0.0f;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

// Where the audio system's mix goes: a device (SDL) or nowhere (the null backend). The system
// owns the playback state; a backend only renders what it is handed.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Opens the output; false with a message when it cannot.
    virtual bool Start(std::string& error) = 0;
    virtual void Stop() = 0;
    // Called once a frame with every source that plays during it. The voices are valid only
    // during the call.
    virtual void Mix(std::span<const AudioVoice> voices, float deltaTime) = 0;
};

}  // namespace engine
