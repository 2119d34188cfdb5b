#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/serialization/FileOperations.h"

namespace engine {

// The system's file operations with faults put in on purpose, for reliability tests: a chosen
// call fails with a chosen error (a failing write first writes half of what it was given, as a
// disk that fills up midway does), or from a chosen call on nothing takes effect any more, as if
// the process had died there. Put it in place with FileOperations::Scope.
class FaultyFileOperations final : public FileOperations {
public:
    enum class Operation {
        CreateDirectories,
        Status,
        ReadFile,
        OpenForWrite,
        Write,
        Sync,
        Close,
        Link,
        Rename,
        Remove,
        SyncDirectory,
    };

    struct Call {
        Operation operation;
        std::filesystem::path path;  // empty for the calls on an open file
    };

    // The `nth` call (from 1) of `operation` fails with `error`; with `persistent`, every later
    // one too, until Clear.
    void Fail(Operation operation, std::error_code error, int nth = 1, bool persistent = false);
    // Fails the calls of `operation` on paths that end with `suffix` (".tmp", "GameData.json").
    void FailOn(Operation operation, std::string suffix, std::error_code error);
    // The `nth` call of `operation` and everything after it do nothing and fail.
    void Crash(Operation operation, int nth = 1);
    // Forgets every fault and the crash; the counts and the call record stay.
    void Clear();

    bool crashed() const { return crashed_; }
    // The calls that were carried out, in order (not those that failed or came after a crash).
    const std::vector<Call>& calls() const { return calls_; }
    int Count(Operation operation) const { return counts_[Index(operation)]; }

    static const char* NameOf(Operation operation);

    std::error_code CreateDirectories(const std::filesystem::path& folder) override;
    std::error_code Status(const std::filesystem::path& path, Kind& kind) override;
    std::error_code ReadFile(const std::filesystem::path& path, std::string& text) override;
    std::error_code OpenForWrite(const std::filesystem::path& path, Handle& handle) override;
    std::error_code Write(Handle handle, std::string_view data, std::size_t& written) override;
    std::error_code Sync(Handle handle) override;
    std::error_code Close(Handle handle) override;
    std::error_code Link(const std::filesystem::path& existing, const std::filesystem::path& link) override;
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code Remove(const std::filesystem::path& path) override;
    std::error_code SyncDirectory(const std::filesystem::path& folder) override;

private:
    struct Fault {
        Operation operation;
        std::error_code error;
        int nth = 1;
        bool persistent = false;
        std::string suffix;
        bool crash = false;
    };

    static constexpr std::size_t Index(Operation operation) { return static_cast<std::size_t>(operation); }
    static constexpr std::size_t kOperationCount = static_cast<std::size_t>(Operation::SyncDirectory) + 1;

    // Counts the call and answers the error it must fail with (none when it goes ahead).
    std::error_code Check(Operation operation, const std::filesystem::path& path);
    void Record(Operation operation, const std::filesystem::path& path) { calls_.push_back({operation, path}); }

    FileOperations& system_ = FileOperations::System();
    std::vector<Fault> faults_;
    std::vector<Call> calls_;
    int counts_[kOperationCount] = {};
    bool crashed_ = false;
};

}  // namespace engine
