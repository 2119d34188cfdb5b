/*
 * Reads a whole regular file into a string under a process-wide size limit, and words the reasons
 * when that fails. ReadWholeFile opens the file, examines the open descriptor, then reads until
 * the end or one byte past the limit. Its own two refusals travel in a separate error category
 * beside the system's codes, and DescribeReadError turns both kinds into a phrase.
 */
#include "engine/serialization/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace engine {
namespace {

// Relaxed access is enough, since the number stands alone and no other data is published through
// it.
std::atomic<int64_t> maxBytes{FileReader::kDefaultMaxBytes};

std::error_code LastError() { return {errno, std::generic_category()}; }

class ReadCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "file read"; }
    std::string message(int code) const override {
        switch (static_cast<FileReadError>(code)) {
            case FileReadError::NotARegularFile:
                return "is not a regular file (a device, a pipe or a socket)";
            case FileReadError::OverTheSizeLimit:
                // Names the limit in force when the message is made, which may differ from the one
                // that refused the file if a LimitScope has ended since.
                return "is over the size limit of " + std::to_string(FileReader::MaxBytes()) +
                       " bytes (maxFileKiB in project.json)";
        }
        return "cannot be read";
    }
};

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

int OpenForReading(const std::filesystem::path& path) {
    for (;;) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0 || errno != EINTR) return fd;
    }
}

}  // namespace

int64_t FileReader::MaxBytes() { return maxBytes.load(std::memory_order_relaxed); }

void FileReader::SetMaxBytes(int64_t bytes) { maxBytes.store(bytes, std::memory_order_relaxed); }

// The old limit is saved by the initializer before the body sets the new one.
FileReader::LimitScope::LimitScope(int64_t bytes) : previous_(MaxBytes()) { SetMaxBytes(bytes); }

FileReader::LimitScope::~LimitScope() { SetMaxBytes(previous_); }

const std::error_category& FileReadCategory() {
    // Error categories compare by address, so there must be a single object for DescribeReadError
    // to recognise these codes.
    static const ReadCategory category;
    return category;
}

std::error_code make_error_code(FileReadError error) { return {static_cast<int>(error), FileReadCategory()}; }

std::error_code ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
    bytes.clear();
    const Descriptor file(OpenForReading(path));
    if (file.get() < 0) return LastError();
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return LastError();
    // Opening a directory for reading succeeds, so it has to be caught here.
    if (S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    if (!S_ISREG(info.st_mode)) return FileReadError::NotARegularFile;
    // A negative limit becomes 0 before the cast, which would otherwise turn it into a huge one. A
    // file of exactly the limit is accepted.
    const auto limit = static_cast<std::size_t>(std::max<int64_t>(FileReader::MaxBytes(), 0));
    if (static_cast<uint64_t>(info.st_size) > limit) return FileReadError::OverTheSizeLimit;

    // One byte more than the file claims, so that the end is seen without another grow.
    bytes.resize(std::min(static_cast<std::size_t>(info.st_size), limit) + 1);
    // A file of 10 bytes gets a buffer of 11: the first read brings 10, the second finds the end,
    // and the spare byte is cut off after the loop.
    std::size_t total = 0;
    for (;;) {
        // A full buffer means the file held more than its stated size, as files under /proc do,
        // which claim 0.
        if (total == bytes.size()) {
            if (total > limit) {
                bytes.clear();
                return FileReadError::OverTheSizeLimit;
            }
            // The cap of one byte past the limit still leaves room to grow, as `total` is at most
            // the limit here. With a limit of 100 and 11 bytes read, the size is min(101, 4096) =
            // 101; filling that proves the file too big.
            bytes.resize(std::min(limit + 1, std::max<std::size_t>(total * 2, 4096)));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + total, bytes.size() - total);
        if (got < 0) {
            if (errno == EINTR) continue;
            // Saved before the buffer is emptied, so that nothing can disturb errno.
            const std::error_code error = LastError();
            bytes.clear();
            return error;
        }
        if (got == 0) break;
        total += static_cast<std::size_t>(got);
    }
    bytes.resize(total);
    return {};
}

std::string DescribeReadError(std::error_code error) {
    // These messages are already whole phrases and need no wrapping.
    if (error.category() == FileReadCategory()) return error.message();
    if (error == std::errc::is_a_directory) return "is a directory, not a file";
    if (error == std::errc::no_such_file_or_directory || error == std::errc::permission_denied)
        return "cannot be opened (" + error.message() + ")";
    return "cannot be read (" + error.message() + ")";
}

}  // namespace engine
