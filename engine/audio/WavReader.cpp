/*
 * Turns the bytes of a WAV file into a detached clip. Read checks the header, walks the chunks to
 * find the format and the data, and interprets them only after the walk, because the data may come
 * first and cannot be decoded without the format. ParseFormat lets through only what DecodeSamples
 * can handle. Failures travel up as an empty result with the reason in error. The small byte
 * helpers check no bounds, so their callers must establish the sizes first.
 */
#include "engine/audio/WavReader.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/AssetDatabase.h"

namespace engine {
namespace {

// A 4-byte id and a 32-bit body size.
constexpr std::size_t kChunkHeaderSize = 8;
// 'RIFF', a 32-bit size and the form id, 4 bytes each.
constexpr std::size_t kRiffHeaderSize = 12;
// Reaches to the end of bitsPerSample; a longer format chunk is accepted and its extra bytes are
// ignored.
constexpr std::size_t kPcmFormatSize = 16;
constexpr uint16_t kPcmFormatCode = 1;

// Little-endian whatever the host's byte order: 0x44 0xAC reads as 0xAC44, which is 44100.
uint16_t ReadU16(std::span<const unsigned char> bytes, std::size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t ReadU32(std::span<const unsigned char> bytes, std::size_t at) {
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would not fit after moving up 24 bits.
    return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<uint32_t>(bytes[at + 2]) << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

// The caller makes sure that the whole id lies within bytes.
bool HasId(std::span<const unsigned char> bytes, std::size_t at, std::string_view id) {
    return std::equal(id.begin(), id.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

// Chunk ids of a damaged file may be any bytes; messages show them readably.
std::string PrintableId(std::span<const unsigned char> bytes, std::size_t at) {
    std::string id;
    for (std::size_t i = 0; i < 4; ++i) {
        // Only printable ASCII passes; control bytes and those from 0x7f up become '?'.
        const unsigned char c = bytes[at + i];
        id += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    return id;
}

// Filled by ParseFormat; blockAlign is the size of one frame in bytes, across all channels.
struct PcmFormat {
    uint16_t channels = 0;
    uint32_t frequency = 0;
    uint16_t bitsPerSample = 0;
    uint16_t blockAlign = 0;
};

std::optional<PcmFormat> ParseFormat(std::span<const unsigned char> fmt, std::string& error) {
    if (fmt.size() < kPcmFormatSize) {
        error = fmt::format("the 'fmt ' chunk is {} bytes, shorter than the {} a PCM format needs", fmt.size(),
                            kPcmFormatSize);
        return std::nullopt;
    }
    const uint16_t code = ReadU16(fmt, 0);
    PcmFormat format;
    format.channels = ReadU16(fmt, 2);
    format.frequency = ReadU32(fmt, 4);
    // The byte rate at offset 8 is passed over, as nothing here needs it.
    format.blockAlign = ReadU16(fmt, 12);
    format.bitsPerSample = ReadU16(fmt, 14);
    if (code != kPcmFormatCode) {
        error = fmt::format("audio format code {} is not supported (only uncompressed PCM, code 1)", code);
        return std::nullopt;
    }
    if (format.channels == 0) {
        error = "the format declares no channels";
        return std::nullopt;
    }
    if (format.channels > 2) {
        error = fmt::format("{} channels are not supported (mono or stereo only)", format.channels);
        return std::nullopt;
    }
    // The upper bound is there because AudioClip keeps the frequency as an int32_t.
    if (format.frequency == 0 || format.frequency > static_cast<uint32_t>(INT32_MAX)) {
        error = fmt::format("a sample rate of {} Hz is not usable", format.frequency);
        return std::nullopt;
    }
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
        error = fmt::format("{}-bit samples are not supported (8 or 16 bits only)", format.bitsPerSample);
        return std::nullopt;
    }
    // Two channels of 16 bits give 2 * 16 / 8 = 4 bytes. After the checks above this is 1, 2 or 4,
    // so a blockAlign that matches is never zero and can be divided by.
    const unsigned expectedAlign = format.channels * format.bitsPerSample / 8u;
    if (format.blockAlign != expectedAlign) {
        error = fmt::format("a block align of {} does not fit {} channel(s) of {}-bit samples (expected {})",
                            format.blockAlign, format.channels, format.bitsPerSample, expectedAlign);
        return std::nullopt;
    }
    return format;
}

// A trailing partial frame (a writer that stopped mid-frame) is dropped.
std::vector<float> DecodeSamples(std::span<const unsigned char> data, const PcmFormat& format) {
    // Ten bytes of 16-bit stereo, at 4 bytes a frame, give 2 frames and so 4 samples; the last 2
    // bytes are left out.
    const std::size_t frames = data.size() / format.blockAlign;
    const std::size_t count = frames * format.channels;
    std::vector<float> samples(count);
    if (format.bitsPerSample == 8) {
        // 8-bit samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255
        // about 0.992.
        for (std::size_t i = 0; i < count; ++i) samples[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            // The cast brings the sign back: 0x8000 becomes -32768 and so exactly -1, while the
            // largest value, 32767, stays just under 1.
            const auto value = static_cast<int16_t>(ReadU16(data, 2 * i));
            samples[i] = static_cast<float>(value) / 32768.0f;
        }
    }
    return samples;
}

}  // namespace

std::unique_ptr<AudioClip> WavReader::Read(std::span<const unsigned char> bytes, std::string_view name,
                                           std::string& error) {
    // Has to come first, since the ids and the size that follow are read at fixed offsets up to
    // byte 12.
    if (bytes.size() < kRiffHeaderSize) {
        error = fmt::format("{} bytes are too few for a RIFF/WAVE header (12 needed)", bytes.size());
        return nullptr;
    }
    if (!HasId(bytes, 0, "RIFF")) {
        error = "not a RIFF file (no 'RIFF' at the start)";
        return nullptr;
    }
    if (!HasId(bytes, 8, "WAVE")) {
        error = fmt::format("a RIFF file of form '{}', not 'WAVE' audio", PrintableId(bytes, 8));
        return nullptr;
    }
    // Bytes after the declared RIFF size are not part of the file's content.
    const std::size_t end = std::min(bytes.size(), kChunkHeaderSize + std::size_t{ReadU32(bytes, 4)});

    std::optional<std::span<const unsigned char>> fmtChunk;
    std::optional<std::span<const unsigned char>> dataChunk;
    std::size_t at = kRiffHeaderSize;
    // at < end is tested first because a declared RIFF size below 4 puts end before the first
    // chunk, and the unsigned subtraction would wrap around. Fewer than 8 bytes left over cannot
    // hold a chunk header and are ignored.
    while (at < end && end - at >= kChunkHeaderSize) {
        const std::size_t size = ReadU32(bytes, at + 4);
        const std::size_t bodyStart = at + kChunkHeaderSize;
        // Compares with what remains instead of adding size to bodyStart, a sum that could
        // overflow where size_t has 32 bits.
        if (size > end - bodyStart) {
            error = fmt::format("the '{}' chunk at byte {} claims {} bytes, but only {} remain in the file",
                                PrintableId(bytes, at), at, size, end - bodyStart);
            return nullptr;
        }
        const auto body = bytes.subspan(bodyStart, size);
        // The first chunk of each kind counts; later ones with the same id are skipped like
        // unknown chunks.
        if (HasId(bytes, at, "fmt ") && !fmtChunk) fmtChunk = body;
        if (HasId(bytes, at, "data") && !dataChunk) dataChunk = body;
        // Chunks of odd size are followed by a pad byte, which the last chunk may lack.
        at = std::min(end, bodyStart + size + (size & 1u));
    }
    if (!fmtChunk) {
        error = "no 'fmt ' chunk: the sample format is unknown";
        return nullptr;
    }
    if (!dataChunk) {
        error = "no 'data' chunk: the file holds no samples";
        return nullptr;
    }
    const std::optional<PcmFormat> format = ParseFormat(*fmtChunk, error);
    if (!format) return nullptr;
    // Refuses the file with a message before the AudioClip constructor would assert on the same
    // limit.
    if (dataChunk->size() / format->blockAlign > static_cast<std::size_t>(INT32_MAX)) {
        error = "more than 2^31 - 1 sample frames";
        return nullptr;
    }
    // The frequency fits the cast because ParseFormat has already limited it to INT32_MAX.
    return AudioClip::MakeDetached(name, format->channels, static_cast<int32_t>(format->frequency),
                                   DecodeSamples(*dataChunk, *format));
}

std::unique_ptr<AudioClip> WavReader::ReadFile(const std::filesystem::path& file, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(file, bytes, error)) return nullptr;
    // The clip gets its own decoded floats, so the file's bytes may go when this returns.
    return Read(bytes, file.stem().string(), error);
}

}  // namespace engine
