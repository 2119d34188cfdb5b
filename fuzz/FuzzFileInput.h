#pragma once
// The fuzz input reaches each reader the way a file on disk does: written to a scratch file and
// read back whole through the engine's file reader, under a size limit small enough that inputs
// on both sides of it come up. So the faults of the file layer (a cut read, bytes left over, the
// limit) are inside what is fuzzed, not only those of the parsers behind it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/serialization/FileReader.h"

namespace fuzz {

// Inputs above this are refused by the reader; the seeds reach 64 KiB, so both sides are seen.
constexpr int64_t kMaxInputBytes = 16 * 1024;

// The folder the inputs are written into; removed when the run ends (libFuzzer ends a run by
// exit, which destroys it).
class ScratchFolder {
public:
    ScratchFolder() : path_(std::filesystem::temp_directory_path() / ("quorvel-fuzz-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline const std::filesystem::path& Scratch() {
    static const ScratchFolder folder;
    return folder.path();
}

inline void WriteInput(const std::filesystem::path& file, const uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
}

// The input as the engine reads it from the file `name`, or nothing when the reader refuses it.
// The reader must give back exactly the bytes written, and may refuse only an input over the limit.
inline std::optional<std::string> ReadThroughFile(const uint8_t* data, std::size_t size, const char* name) {
    engine::FileReader::SetMaxBytes(kMaxInputBytes);
    const std::filesystem::path file = Scratch() / name;
    WriteInput(file, data, size);
    std::string bytes;
    if (const std::error_code error = engine::ReadWholeFile(file, bytes)) {
        if (error != engine::FileReadError::OverTheSizeLimit || size <= static_cast<std::size_t>(kMaxInputBytes))
            std::abort();
        return std::nullopt;
    }
    if (bytes.size() != size || (size != 0 && bytes.compare(0, size, reinterpret_cast<const char*>(data), size) != 0))
        std::abort();
    return bytes;
}

}  // namespace fuzz
