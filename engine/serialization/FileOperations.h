#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// The calls the safe writer and the save-file readers make on the file system, one per step.
// The system's own set is in use unless a Scope has put another in place: tests use that to
// make a chosen step fail (a full disk, a folder without write permission) or to stop
// everything from a chosen step on, as a crash would.
class FileOperations {
public:
    enum class Kind { Missing, File, Other };
    using Handle = int;

    virtual ~FileOperations() = default;

    virtual std::error_code CreateDirectories(const std::filesystem::path& folder) = 0;
    // What stands at `path` (following links): nothing, a regular file, or something else.
    virtual std::error_code Status(const std::filesystem::path& path, Kind& kind) = 0;
    virtual std::error_code ReadFile(const std::filesystem::path& path, std::string& text) = 0;
    // Creates a new file; fails when anything (a file, a link) already stands at `path`. A link
    // is never followed, so that one put in the way cannot send the text to another file.
    virtual std::error_code OpenForWrite(const std::filesystem::path& path, Handle& handle) = 0;
    // May write fewer bytes than asked for; `written` says how many it did.
    virtual std::error_code Write(Handle handle, std::string_view data, std::size_t& written) = 0;
    // Flushes the file's contents to the disk.
    virtual std::error_code Sync(Handle handle) = 0;
    virtual std::error_code Close(Handle handle) = 0;
    // A second name for an existing file; fails when `link` exists.
    virtual std::error_code Link(const std::filesystem::path& existing, const std::filesystem::path& link) = 0;
    // Replaces `to` at once, if it exists.
    virtual std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // A missing file is no error.
    virtual std::error_code Remove(const std::filesystem::path& path) = 0;
    // Flushes the folder's entries (names made, renamed or removed) to the disk.
    virtual std::error_code SyncDirectory(const std::filesystem::path& folder) = 0;

    static FileOperations& System();
    static FileOperations& Current();

    // Puts `operations` in place while it lives; scopes nest.
    class Scope {
    public:
        explicit Scope(FileOperations& operations);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FileOperations* previous_;
    };

private:
    static inline FileOperations* current_ = nullptr;
};

}  // namespace engine
