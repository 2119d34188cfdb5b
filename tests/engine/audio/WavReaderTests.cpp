/*
 * Tests WavReader on real sound files and on byte sequences assembled in memory. The small
 * builders stack up: the Put functions write little-endian fields, Chunk wraps a body in an id and
 * a size, and Riff joins chunks under the file header, so a test can spoil one field and keep the
 * rest consistent. Accepted input is checked through the resulting clip, refused input through a
 * null result and the error text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "TestContext.h"
#include "engine/audio/WavReader.h"

namespace engine::testing {
namespace {

const std::filesystem::path kSounds = std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/data/audio/Sounds";

using Bytes = std::vector<unsigned char>;

// Writes the low byte first, as RIFF requires, and drops bits above the 16th: 0xfffe becomes fe
// ff.
void PutU16(Bytes& out, uint32_t value) {
    out.push_back(static_cast<unsigned char>(value & 0xff));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xff));
}

// The low half goes first, so 1000 (0x3e8) is written as e8 03 00 00.
void PutU32(Bytes& out, uint32_t value) {
    PutU16(out, value & 0xffff);
    PutU16(out, value >> 16);
}

void PutId(Bytes& out, std::string_view id) { out.insert(out.end(), id.begin(), id.end()); }

// A chunk whose header may claim another size than its body has; odd bodies get their pad byte.
Bytes Chunk(std::string_view id, const Bytes& body, int64_t claimedSize = -1) {
    Bytes out;
    PutId(out, id);
    // A negative claim stands for the real size. The parameter is 64 bits wide so that 0xffffffff
    // can be passed as a claim without turning into -1.
    PutU32(out, static_cast<uint32_t>(claimedSize < 0 ? static_cast<int64_t>(body.size()) : claimedSize));
    out.insert(out.end(), body.begin(), body.end());
    // The pad byte is not counted in the size written above, so a reader has to skip it on its own
    // account.
    if (body.size() % 2) out.push_back(0);
    return out;
}

// The defaults describe valid 16-bit mono PCM, so a test names just the fields it wants to change.
struct Format {
    uint32_t code = 1;
    uint32_t channels = 1;
    uint32_t rate = 8000;
    uint32_t bits = 16;
    int64_t blockAlign = -1;  // the consistent value unless set
};

Bytes FmtBody(const Format& format) {
    // The consistent block align is the size of one frame in bytes: 2 channels * 16 bits / 8 = 4.
    // Since -1 means unset, an explicit 0 can be written as a contradiction.
    const auto align =
        static_cast<uint32_t>(format.blockAlign < 0 ? format.channels * format.bits / 8 : format.blockAlign);
    // The fields add up to 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes, the size that the error messages
    // below quote.
    Bytes body;
    PutU16(body, format.code);
    PutU16(body, format.channels);
    PutU32(body, format.rate);
    PutU32(body, format.rate * align);
    PutU16(body, align);
    PutU16(body, format.bits);
    return body;
}

Bytes FmtChunk(const Format& format) { return Chunk("fmt ", FmtBody(format)); }

Bytes Samples16(std::initializer_list<int16_t> values) {
    Bytes out;
    // The cast keeps the two's complement bits, so -32768 becomes 0x8000 and is written as 00 80.
    for (int16_t value : values) PutU16(out, static_cast<uint16_t>(value));
    return out;
}

Bytes Riff(std::initializer_list<Bytes> chunks, std::string_view form = "WAVE") {
    Bytes body;
    PutId(body, form);
    for (const Bytes& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
    Bytes out;
    PutId(out, "RIFF");
    // The RIFF size counts the form and the chunks but not the 8 bytes of id and size before them.
    PutU32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes Cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// Overwrites the leading bytes in place, so the input must be at least as long as the magic.
Bytes WithMagic(Bytes bytes, std::string_view magic) {
    std::copy(magic.begin(), magic.end(), bytes.begin());
    return bytes;
}

TEST(WavReaderTest, FilesOfEachSampleLayoutHaveTheirLength) {
    struct Case {
        const char* file;
        float length;
        int32_t samples, channels, frequency;
    };
    // length = frames / sample rate
    const Case cases[] = {
        {"Click.wav", 0.5f, 4000, 1, 8000},   // mono 16-bit
        {"Blip.wav", 0.2f, 2205, 2, 11025},   // stereo 8-bit
        {"Chime.wav", 0.1f, 4410, 2, 44100},  // stereo 16-bit, data before fmt after an odd unknown chunk
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        const auto clip = WavReader::ReadFile(kSounds / c.file, error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_FLOAT_EQ(clip->length(), c.length);
        EXPECT_EQ(clip->samples(), c.samples);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.frequency);
        // samples() counts per channel while data() holds the values of all channels: Blip.wav has
        // 2205 * 2 = 4410 floats.
        EXPECT_EQ(clip->data().size(), static_cast<std::size_t>(c.samples * c.channels));
        EXPECT_EQ(clip->name(), std::filesystem::path(c.file).stem().string());
    }
}

TEST(WavReaderTest, SamplesBecomeFloatsInterleavedByChannel) {
    std::string error;
    // 8-bit samples are unsigned around 128.
    const auto eight =
        WavReader::Read(Riff({FmtChunk({.bits = 8}), Chunk("data", Bytes{0, 128, 255, 64})}), "8", error);
    ASSERT_NE(eight, nullptr) << error;
    const std::vector<float> eightData(eight->data().begin(), eight->data().end());
    // Each byte becomes (value - 128) / 128, so 64 gives -0.5 and 255 stops just short of 1.
    EXPECT_EQ(eightData, (std::vector<float>{-1.0f, 0.0f, 127.0f / 128.0f, -0.5f}));

    const auto stereo = WavReader::Read(
        Riff({FmtChunk({.channels = 2}), Chunk("data", Samples16({-32768, 16384, 0, 32767}))}), "16", error);
    ASSERT_NE(stereo, nullptr) << error;
    // Four values over two channels make two frames.
    EXPECT_EQ(stereo->samples(), 2);
    const std::vector<float> stereoData(stereo->data().begin(), stereo->data().end());
    // 16-bit values are divided by 32768: 16384 gives 0.5, and -32768 reaches exactly -1.
    EXPECT_EQ(stereoData, (std::vector<float>{-1.0f, 0.5f, 0.0f, 32767.0f / 32768.0f}));
}

TEST(WavReaderTest, TolerableOdditiesOfRealFilesAreRead) {
    struct Case {
        const char* name;
        Bytes bytes;
        int32_t samples;
    };
    Bytes junkAfterRiff = Riff({FmtChunk({}), Chunk("data", Samples16({1, 2, 3}))});
    const Bytes junk{'J', 'U', 'N', 'K', 0xff, 0xff, 0xff, 0x7f};
    // Appended after Riff has computed its size, these bytes lie outside it. They look like a
    // chunk header claiming 0x7fffffff bytes, so a reader that went on to the end of the file
    // would refuse it.
    junkAfterRiff.insert(junkAfterRiff.end(), junk.begin(), junk.end());
    // An odd final chunk without its pad byte: the RIFF size stops right after the body.
    Bytes unpadded = Riff({FmtChunk({.bits = 8}), Chunk("data", Bytes{1, 2, 3})});
    unpadded.pop_back();
    // The file is 47 bytes long without the pad, so the size becomes 47 - 8 = 39. It fits in the
    // lowest byte, and the other three are already 0.
    unpadded[4] = static_cast<unsigned char>(unpadded.size() - 8);

    // The 3-byte LIST chunk also checks that its pad byte is skipped, as otherwise the next header
    // would be read one byte early. In the partial frame case, 5 bytes hold two 16-bit samples and
    // one byte over.
    const Case cases[] = {
        {"unknown chunks are skipped",
         Riff({Chunk("LIST", Bytes{1, 2, 3}), FmtChunk({}), Chunk("cue ", Bytes(24, 7)),
               Chunk("data", Samples16({1, 2}))}),
         2},
        {"data before fmt", Riff({Chunk("data", Samples16({1, 2, 3})), FmtChunk({})}), 3},
        {"a trailing partial frame is dropped", Riff({FmtChunk({}), Chunk("data", Bytes{1, 2, 3, 4, 5})}), 2},
        {"bytes after the RIFF size are ignored", junkAfterRiff, 3},
        {"the last odd chunk may lack its pad", unpadded, 3},
        {"an empty data chunk is a silent clip", Riff({FmtChunk({}), Chunk("data", Bytes{})}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto clip = WavReader::Read(c.bytes, c.name, error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->samples(), c.samples);
    }
}

TEST(WavReaderTest, MalformedFilesAreRefusedWithAMessage) {
    const Bytes good = Riff({FmtChunk({}), Chunk("data", Samples16({1, 2, 3, 4}))});
    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;
    };
    // Offsets in the messages count from the start of the file: fmt begins at 12, after the RIFF
    // header, and data at 12 + 8 + 16 = 36. The file cut to 30 bytes keeps 10 of the 16 fmt bytes,
    // and its RIFF size is too large as well, yet the chunk is what gets reported.
    const Case cases[] = {
        {"empty file", Bytes{}, "0 bytes are too few"},
        {"truncated header", Cut(good, 10), "10 bytes are too few"},
        {"not RIFF", WithMagic(good, "RIFX"), "not a RIFF file"},
        {"RIFF of another form", Riff({FmtChunk({})}, "AVI "), "form 'AVI ', not 'WAVE'"},
        {"cut inside the fmt chunk", Cut(good, 12 + 8 + 10),
         "the 'fmt ' chunk at byte 12 claims 16 bytes, but only 10"},
        {"data chunk longer than the file", Riff({FmtChunk({}), Chunk("data", Samples16({1, 2}), 1000)}),
         "the 'data' chunk at byte 36 claims 1000 bytes, but only 4 remain"},
        {"chunk size beyond 4 GiB of file", Riff({FmtChunk({}), Chunk("data", Bytes{}, 0xffffffff)}),
         "claims 4294967295"},
        {"no fmt chunk", Riff({Chunk("data", Samples16({1}))}), "no 'fmt ' chunk"},
        {"no data chunk", Riff({FmtChunk({})}), "no 'data' chunk"},
        {"fmt chunk too short", Riff({Chunk("fmt ", Bytes(14, 1)), Chunk("data", Samples16({1}))}),
         "the 'fmt ' chunk is 14 bytes"},
        {"IEEE float format", Riff({FmtChunk({.code = 3, .bits = 32}), Chunk("data", Bytes(8, 0))}),
         "format code 3 is not supported"},
        {"extensible format", Riff({FmtChunk({.code = 0xfffe}), Chunk("data", Samples16({1}))}),
         "format code 65534 is not supported"},
        {"zero channels", Riff({FmtChunk({.channels = 0}), Chunk("data", Samples16({1}))}), "declares no channels"},
        {"six channels", Riff({FmtChunk({.channels = 6}), Chunk("data", Bytes(12, 0))}),
         "6 channels are not supported"},
        {"zero sample rate", Riff({FmtChunk({.rate = 0}), Chunk("data", Samples16({1}))}), "sample rate of 0 Hz"},
        {"24-bit samples", Riff({FmtChunk({.bits = 24}), Chunk("data", Bytes(6, 0))}),
         "24-bit samples are not supported"},
        {"block align that contradicts the format", Riff({FmtChunk({.blockAlign = 0}), Chunk("data", Samples16({1}))}),
         "a block align of 0 does not fit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(WavReader::Read(c.bytes, c.name, error), nullptr);
        // A fragment is enough here, so the wording around it may change without breaking the
        // test.
        EXPECT_NE(error.find(c.message), std::string::npos) << "message: " << error;
    }
}

// The sound files come through the engine's one file reader: a pipe in a sound's place is refused
// at once instead of waiting for a writer.
TEST(WavReaderTest, AFileThatCannotBeReadIsRefusedWithItsReason) {
    TempFolder folder;
    const std::filesystem::path pipe = folder.path() / "Pipe.wav";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::filesystem::path file;
        const char* reason;
    } cases[] = {
        {kSounds / "NoSuchSound.wav", "cannot be opened (No such file or directory)"},
        {folder.path(), "is a directory, not a file"},
        {pipe, "is not a regular file (a device, a pipe or a socket)"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.file.string());
        std::string error;
        EXPECT_EQ(WavReader::ReadFile(bad.file, error), nullptr);
        // The text is compared whole, so the reason must not include the path.
        EXPECT_EQ(error, bad.reason);
    }
}

}  // namespace
}  // namespace engine::testing
