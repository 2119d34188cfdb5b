#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/sdl/AudioMixer.h"

namespace engine {

// Plays the audio system's mix on SDL's default audio device. Each frame's voices are rendered
// for the frame's duration and queued; the queue starts with a short lead of silence so the
// device never runs dry between frames, and a frame whose audio would push the queue past
// `maxLatency` is dropped (a loop running faster than real time cannot pile up sound).
//
// The device: the driver SDL_AUDIODRIVER names, when set (its failure is an error, reported by
// the audio system); otherwise SDL's own choice, and when that finds no device, SDL's dummy
// driver, which keeps time without sound and is reported as one warning. The audio libraries'
// own complaints while a driver is tried are held back: the one line is ours.
class SdlAudioOutput final : public AudioBackend {
public:
    // `firstDriver` stands in for SDL's own choice when SDL_AUDIODRIVER is not set (a test names a
    // driver that cannot start, to see the fallback).
    explicit SdlAudioOutput(const char* firstDriver = nullptr) : firstDriver_(firstDriver) {}

    static constexpr int32_t kPreferredRate = 48000;
    static constexpr float kLead = 0.05f;
    static constexpr float kMaxLatency = 0.25f;

    ~SdlAudioOutput() override;

    bool Start(std::string& error) override;
    void Stop() override;
    void Mix(std::span<const AudioVoice> voices, float deltaTime) override;

    bool isOpen() const { return device_ != 0; }
    int32_t outputRate() const { return mixer_ ? mixer_->outputRate() : 0; }
    // Seconds of sound queued and not yet played.
    float queuedSeconds() const;
    // Seconds of frames dropped because the queue was full.
    double droppedSeconds() const { return droppedSeconds_; }

private:
    // Starts SDL audio with `driver` (nullptr: SDL's choice) and opens its default device.
    bool Open(const char* driver, std::string& error);
    void QueueSilence(float seconds);

    const char* firstDriver_ = nullptr;
    uint32_t device_ = 0;
    std::optional<AudioMixer> mixer_;
    std::vector<float> buffer_;
    double carry_ = 0.0;
    double droppedSeconds_ = 0.0;
};

}  // namespace engine
