#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

// The one way the engine reads a whole file: saves, scenes, prefabs, assets, project.json, input
// scripts, fonts, pictures and sounds all come through ReadWholeFile.
//
// Only a regular file is read, and only up to a size limit. The file is opened without
// blocking (a pipe or a device would otherwise wait forever), the opened descriptor is checked
// (never the path before the open, which another process could swap in between), a file whose
// size is over the limit is refused before anything is allocated, and the read stops one byte past
// the limit, so a file that grows while it is read is refused as well.
//
// The limit is process-wide: project.json sets it (maxFileKiB) when the project loads.
class FileReader {
public:
    static constexpr int64_t kDefaultMaxBytes = int64_t{64} << 20;

    static int64_t MaxBytes();
    static void SetMaxBytes(int64_t bytes);

    // Sets a limit for as long as it lives, then puts the previous one back (tests).
    class LimitScope {
    public:
        explicit LimitScope(int64_t bytes);
        ~LimitScope();
        LimitScope(const LimitScope&) = delete;
        LimitScope& operator=(const LimitScope&) = delete;

    private:
        int64_t previous_;
    };
};

// The faults of the reader itself; the system's own (a missing file, no permission) come as
// std::generic_category codes.
enum class FileReadError { NotARegularFile = 1, OverTheSizeLimit = 2 };
const std::error_category& FileReadCategory();
std::error_code make_error_code(FileReadError error);

// Reads the whole regular file at `path` into `bytes` (emptied first).
std::error_code ReadWholeFile(const std::filesystem::path& path, std::string& bytes);
// The reason as a phrase that follows a file's name: "is a directory, not a file",
// "is over the size limit of 1024 bytes (maxFileKiB in project.json)", "cannot be opened (...)",
// "cannot be read (...)".
std::string DescribeReadError(std::error_code error);

}  // namespace engine

template <>
struct std::is_error_code_enum<engine::FileReadError> : std::true_type {};
