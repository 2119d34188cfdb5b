#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Reads RIFF/WAVE files of uncompressed PCM: 8-bit (unsigned) or 16-bit (signed) samples, mono
// or stereo, at any sample rate. Chunks may come in any order and unknown ones are skipped;
// every size is checked against the bytes actually present, so a truncated or malformed file
// is refused with a message rather than read past its end.
class WavReader {
public:
    // nullptr and a message when the bytes are not a WAV file this reader can use.
    static std::unique_ptr<AudioClip> Read(std::span<const unsigned char> bytes, std::string_view name,
                                           std::string& error);
    // The clip is named after the file's stem.
    static std::unique_ptr<AudioClip> ReadFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
