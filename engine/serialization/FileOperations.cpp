/*
 * Carries out the file operations with POSIX calls and decides which set of operations is in use.
 * Failures come back as error codes built from errno, not as exceptions. Callers reach the
 * operations through Current, which answers the set installed by the innermost living Scope, or
 * the system's own when there is none.
 */
#include "engine/serialization/FileOperations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/serialization/FileReader.h"

namespace engine {
namespace {

// Must run straight after the failed call, before another one can overwrite errno.
std::error_code LastError() { return {errno, std::generic_category()}; }

// Runs a system call again when a signal interrupted it.
template <typename Call>
auto Retry(Call&& call) {
    for (;;) {
        const auto result = call();
        // errno means something only after a negative result, as a successful call does not reset
        // it.
        if (result >= 0 || errno != EINTR) return result;
    }
}

// The POSIX calls.
class SystemFileOperations final : public FileOperations {
public:
    std::error_code CreateDirectories(const std::filesystem::path& folder) override {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        return error;
    }

    std::error_code Status(const std::filesystem::path& path, Kind& kind) override {
        struct stat info {};
        // A link to a missing target counts as Missing, because stat follows links. Other
        // failures, such as a parent folder that may not be searched, are errors and leave `kind`
        // unset.
        if (::stat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) return LastError();
            kind = Kind::Missing;
            return {};
        }
        kind = S_ISREG(info.st_mode) ? Kind::File : Kind::Other;
        return {};
    }

    std::error_code ReadFile(const std::filesystem::path& path, std::string& text) override {
        // Shares the reader's checks, so the size limit applies here too.
        return ReadWholeFile(path, text);
    }

    std::error_code OpenForWrite(const std::filesystem::path& path, Handle& handle) override {
        // The mode 0666 is narrowed by the process's umask. On failure `handle` is negative and
        // must not be used.
        handle =
            Retry([&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666); });
        return handle < 0 ? LastError() : std::error_code();
    }

    std::error_code Write(Handle handle, std::string_view data, std::size_t& written) override {
        // One write, not a loop: a short count is a success, and the caller has to send the rest.
        const ssize_t done = Retry([&] { return ::write(handle, data.data(), data.size()); });
        written = done < 0 ? 0 : static_cast<std::size_t>(done);
        return done < 0 ? LastError() : std::error_code();
    }

    std::error_code Sync(Handle handle) override {
        return Retry([&] { return ::fsync(handle); }) != 0 ? LastError() : std::error_code();
    }

    // Not retried: after an interrupted close the descriptor is gone on Linux.
    std::error_code Close(Handle handle) override { return ::close(handle) != 0 ? LastError() : std::error_code(); }

    std::error_code Link(const std::filesystem::path& existing, const std::filesystem::path& link) override {
        return ::link(existing.c_str(), link.c_str()) != 0 ? LastError() : std::error_code();
    }

    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return ::rename(from.c_str(), to.c_str()) != 0 ? LastError() : std::error_code();
    }

    std::error_code Remove(const std::filesystem::path& path) override {
        // errno is consulted only when unlink failed. A directory is not removed but reported as
        // an error.
        if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
        return LastError();
    }

    std::error_code SyncDirectory(const std::filesystem::path& folder) override {
        // fsync needs a descriptor, so the folder itself is opened; O_DIRECTORY makes anything
        // else fail here.
        const int fd = Retry([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
        if (fd < 0) return LastError();
        std::error_code error;
        // The error is taken before the close below, which may change errno.
        if (Retry([&] { return ::fsync(fd); }) != 0) error = LastError();
        ::close(fd);
        return error;
    }
};

}  // namespace

FileOperations& FileOperations::System() {
    static SystemFileOperations operations;
    return operations;
}

FileOperations& FileOperations::Current() { return current_ ? *current_ : System(); }

// `previous_` is set before the body replaces `current_`. Just the address is kept, so
// `operations` must outlive the scope.
FileOperations::Scope::Scope(FileOperations& operations) : previous_(current_) { current_ = &operations; }

// Scopes must end in the reverse order of their making, or an older one would put back the wrong
// set.
FileOperations::Scope::~Scope() { current_ = previous_; }

}  // namespace engine
