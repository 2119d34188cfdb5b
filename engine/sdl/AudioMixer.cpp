/*
 * Mixes by addition: Mix silences the output, lets AddVoice add each voice on top, and clamps once
 * at the end, so voices may pass the range in between and still cancel out. Nothing is remembered
 * between calls; each voice starts from its own time, which the caller must move on.
 */
#include "engine/sdl/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

void AudioMixer::Mix(std::span<const AudioVoice> voices, std::span<float> out, std::size_t frames) const {
    // A buffer shorter than 2 * frames cuts the mix short; with an odd size the last sample stays
    // silent.
    const std::size_t samples = std::min(out.size(), frames * 2);
    std::fill_n(out.begin(), samples, 0.0f);
    for (const AudioVoice& voice : voices) AddVoice(voice, out.first(samples), samples / 2);
    for (std::size_t i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::AddVoice(const AudioVoice& voice, std::span<float> out, std::size_t frames) const {
    const AudioClip* clip = voice.clip;
    if (!clip || voice.volume <= 0.0f || outputRate_ <= 0) return;
    const auto data = clip->data();
    const int32_t channels = clip->channels();
    const auto length = static_cast<double>(clip->samples());
    if (length <= 0.0 || channels <= 0 ||
        data.size() < static_cast<std::size_t>(length) * static_cast<std::size_t>(channels))
        return;
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output steps by 0.5,
    // so every second output frame falls between two clip frames.
    const double step = static_cast<double>(voice.pitch) * clip->frequency() / outputRate_;
    double position = static_cast<double>(voice.time) * clip->frequency();
    const auto sampleAt = [&](int64_t frame, int32_t channel) {
        return data[static_cast<std::size_t>(frame) * static_cast<std::size_t>(channels) +
                    static_cast<std::size_t>(channel)];
    };
    const auto lastFrame = static_cast<int64_t>(length) - 1;
    for (std::size_t i = 0; i < frames; ++i, position += step) {
        if (voice.loop) {
            // fmod keeps the sign, so a voice played backwards needs the shift: in a clip of 100
            // frames, -0.5 becomes 99.5.
            position = std::fmod(position, length);
            if (position < 0.0) position += length;
        } else if (position < 0.0 || position > static_cast<double>(lastFrame)) {
            break;
        }
        const auto frame = static_cast<int64_t>(position);
        const auto fraction = static_cast<float>(position - static_cast<double>(frame));
        // The last frame blends into the first when looping, otherwise into itself.
        const int64_t next = frame < lastFrame ? frame + 1 : (voice.loop ? 0 : lastFrame);
        float left = sampleAt(frame, 0) + (sampleAt(next, 0) - sampleAt(frame, 0)) * fraction;
        float right = left;
        if (channels >= 2) right = sampleAt(frame, 1) + (sampleAt(next, 1) - sampleAt(frame, 1)) * fraction;
        out[2 * i] += left * voice.volume;
        out[2 * i + 1] += right * voice.volume;
    }
}

}  // namespace engine
