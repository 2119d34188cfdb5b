/*
 * Feeds SDL's audio queue with mixed stereo float sound. Start opens a device through Open,
 * falling back to the dummy driver, and queues a lead of silence; Mix then renders each frame's
 * voices and appends them, using the queue's length to decide whether to drop the frame or rebuild
 * the lead. The device id and the mixer are set and cleared together, so a zero id means closed.
 */
#include "engine/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kChannels = 2;
// Two floats, 8 bytes; sizes in SDL's queue calls are in bytes, while the mixer counts frames.
constexpr std::size_t kBytesPerFrame = kChannels * sizeof(float);

// Sends what is written to standard error to /dev/null while it lives.
class QuietStandardError {
public:
    // Flushing first lets text already buffered reach the real stream. The old descriptor is
    // duplicated so the destructor can put it back, and nothing is redirected if that copy could
    // not be made.
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStandardError() {
        // Flushed while still redirected, so buffered complaints go to /dev/null and not to the
        // restored stream.
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};
}  // namespace

SdlAudioOutput::~SdlAudioOutput() { Stop(); }

bool SdlAudioOutput::Open(const char* driver, std::string& error) {
    // Override priority makes this name win over the environment variable.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    bool opened = false;
    SDL_AudioSpec obtained{};
    {
        // The inner scope ends the redirection before Start logs its own warning.
        QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("SDL audio cannot start: ") + SDL_GetError();
        } else {
            SDL_AudioSpec wanted{};
            wanted.freq = kPreferredRate;
            wanted.format = AUDIO_F32SYS;
            wanted.channels = kChannels;
            wanted.samples = 1024;
            // Only the rate may differ from what was asked, so samples stay stereo floats and the
            // mixer is built for the obtained rate.
            device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
            if (device_ == 0) {
                error = std::string("no audio device: ") + SDL_GetError();
                // Balances the successful init, so a second attempt with another driver starts
                // afresh.
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            } else {
                opened = true;
            }
        }
    }
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (opened) mixer_.emplace(obtained.freq);
    return opened;
}

bool SdlAudioOutput::Start(std::string& error) {
    if (device_ != 0) return true;
    const char* named = std::getenv("SDL_AUDIODRIVER");
    const bool chosen = named != nullptr && *named != '\0';
    // A driver chosen by the user gets no fallback: its failure is returned. Otherwise the dummy
    // driver is tried, and if that fails as well the error holds both messages.
    if (!Open(chosen ? nullptr : firstDriver_, error)) {
        if (chosen) return false;
        std::string dummyError;
        if (!Open("dummy", dummyError)) {
            error += "; " + dummyError;
            return false;
        }
        Log::Warning("no sound device ({}): playing silently", error);
        error.clear();
    }
    carry_ = 0.0;
    // SDL opens devices paused, so the silence is in the queue before playback begins.
    QueueSilence(kLead);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::Stop() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    mixer_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

float SdlAudioOutput::queuedSeconds() const {
    if (device_ == 0 || !mixer_) return 0.0f;
    const auto frames = static_cast<double>(SDL_GetQueuedAudioSize(device_)) / kBytesPerFrame;
    return static_cast<float>(frames / mixer_->outputRate());
}

// Needs an open device and its mixer. At 48000 Hz, 0.05 seconds is 2400 frames or 19200 bytes.
void SdlAudioOutput::QueueSilence(float seconds) {
    const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(mixer_->outputRate()));
    buffer_.assign(frames * kChannels, 0.0f);
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(frames * kBytesPerFrame));
}

void SdlAudioOutput::Mix(std::span<const AudioVoice> voices, float deltaTime) {
    // Written as a negated comparison so that NaN is turned away too.
    if (device_ == 0 || !(deltaTime > 0.0f)) return;
    // The fraction of a frame left over is carried on, so rounding does not let sound drift behind
    // the game. At 48000 Hz a step of 1/256 second is 187.5 frames, queued as 187 and then 188.
    const double exact = static_cast<double>(deltaTime) * mixer_->outputRate() + carry_;
    const auto frames = static_cast<std::size_t>(std::floor(exact));
    carry_ = exact - static_cast<double>(frames);
    if (frames == 0) return;
    const float queued = queuedSeconds();
    // With 0.24 seconds queued, a frame of 0.02 would make 0.26, over the 0.25 limit, and is
    // dropped.
    if (queued + deltaTime > kMaxLatency) {
        droppedSeconds_ += deltaTime;
        return;
    }
    // The device played everything it had: start again with a lead, or the next frames stutter.
    if (queued == 0.0f) QueueSilence(kLead);
    buffer_.resize(frames * kChannels);
    mixer_->Mix(voices, buffer_, frames);
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(frames * kBytesPerFrame));
}

}  // namespace engine
