#include "engine/serialization/SafeFileWriter.h"

#include <fmt/format.h>

#include <cerrno>
#include <system_error>

#include "engine/serialization/FileOperations.h"

namespace engine {
namespace {

using Path = std::filesystem::path;

constexpr int kMostSetAsideCopies = 10000;

std::error_code NoSpace() { return {ENOSPC, std::generic_category()}; }

// One write of the new file: the steps in order, each answering false with its reason, and the
// temporary names removed again when a step fails.
class Replacement {
public:
    Replacement(const Path& file, std::string* error, SafeFileWriter::Backup backup)
        : ops_(FileOperations::Current()),
          file_(file),
          folder_(file.has_parent_path() ? file.parent_path() : Path(".")),
          temporary_(SafeFileWriter::TemporaryOf(file)),
          backup_(SafeFileWriter::BackupOf(file)),
          backupTemporary_(Path(backup_) += ".tmp"),
          error_(error),
          keepBackup_(backup == SafeFileWriter::Backup::Keep) {}

    bool Run(std::string_view text) {
        if (auto e = ops_.CreateDirectories(folder_)) return Fail("cannot make the folder " + folder_.string(), e);
        FileOperations::Kind existing = FileOperations::Kind::Missing;
        if (auto e = ops_.Status(file_, existing)) return Fail("cannot look at the file", e);
        if (existing == FileOperations::Kind::Other)
            return Fail("something other than a file (a folder?) stands at its place", {});
        if (!WriteTemporary(text)) return Abandon();
        if (keepBackup_ && existing == FileOperations::Kind::File && !KeepBackup()) return Abandon();
        if (auto e = ops_.Rename(temporary_, file_)) {
            Fail("cannot rename " + temporary_.string() + " to the file", e);
            return Abandon();
        }
        // The new content is in place; only its lasting through a power cut is in doubt.
        if (auto e = ops_.SyncDirectory(folder_))
            return Fail("the new file is in place, but flushing the folder " + folder_.string() + " failed", e);
        return true;
    }

private:
    bool WriteTemporary(std::string_view text) {
        if (auto e = ops_.Remove(temporary_)) return Fail("cannot remove " + temporary_.string(), e);
        FileOperations::Handle handle = -1;
        if (auto e = ops_.OpenForWrite(temporary_, handle)) return Fail("cannot make " + temporary_.string(), e);
        if (!WriteAll(handle, text, temporary_) || !SyncAndClose(handle, temporary_)) {
            if (handle >= 0) ops_.Close(handle);
            return false;
        }
        return true;
    }

    bool WriteAll(FileOperations::Handle handle, std::string_view text, const Path& path) {
        while (!text.empty()) {
            std::size_t written = 0;
            std::error_code e = ops_.Write(handle, text, written);
            if (!e && written == 0) e = NoSpace();  // a write that takes nothing will never finish
            if (e) return Fail("writing " + path.string() + " failed", e);
            text.remove_prefix(written);
        }
        return true;
    }

    // Clears `handle` once it is closed, whether or not closing succeeded.
    bool SyncAndClose(FileOperations::Handle& handle, const Path& path) {
        if (auto e = ops_.Sync(handle)) return Fail("flushing " + path.string() + " to the disk failed", e);
        const std::error_code e = ops_.Close(handle);
        handle = -1;
        if (e) return Fail("closing " + path.string() + " failed", e);
        return true;
    }

    // The previous content gets a second name, so the file itself never goes missing.
    bool KeepBackup() {
        if (auto e = ops_.Remove(backupTemporary_)) return Fail("cannot remove " + backupTemporary_.string(), e);
        if (ops_.Link(file_, backupTemporary_) && !CopyToBackupTemporary()) return false;
        if (auto e = ops_.Rename(backupTemporary_, backup_))
            return Fail("cannot rename " + backupTemporary_.string() + " to " + backup_.string(), e);
        // When the backup already is the file (a save stopped after this step), the rename does
        // nothing and leaves the temporary name in place.
        ops_.Remove(backupTemporary_);
        return true;
    }

    // For file systems without hard links.
    bool CopyToBackupTemporary() {
        std::string previous;
        if (auto e = ops_.ReadFile(file_, previous)) return Fail("cannot read the previous file to back it up", e);
        FileOperations::Handle handle = -1;
        if (auto e = ops_.OpenForWrite(backupTemporary_, handle))
            return Fail("cannot make " + backupTemporary_.string(), e);
        if (!WriteAll(handle, previous, backupTemporary_) || !SyncAndClose(handle, backupTemporary_)) {
            if (handle >= 0) ops_.Close(handle);
            return false;
        }
        return true;
    }

    bool Abandon() {
        ops_.Remove(temporary_);
        ops_.Remove(backupTemporary_);
        return false;
    }

    bool Fail(const std::string& what, std::error_code reason) {
        if (error_) {
            *error_ = fmt::format("cannot save {}: {}", file_.string(), what);
            if (reason) *error_ += ": " + reason.message();
        }
        return false;
    }

    FileOperations& ops_;
    const Path& file_;
    Path folder_;
    Path temporary_;
    Path backup_;
    Path backupTemporary_;
    std::string* error_;
    bool keepBackup_;
};

// The first of `<file>.corrupt`, `<file>.corrupt.1`, ... that nothing stands at.
std::optional<Path> FreeAsideName(FileOperations& ops, const Path& file, std::string* error) {
    for (int n = 0; n < kMostSetAsideCopies; ++n) {
        Path candidate = file;
        candidate += n == 0 ? std::string(".corrupt") : fmt::format(".corrupt.{}", n);
        FileOperations::Kind kind = FileOperations::Kind::Missing;
        if (auto e = ops.Status(candidate, kind)) {
            if (error) *error = fmt::format("cannot look at {}: {}", candidate.string(), e.message());
            return std::nullopt;
        }
        if (kind == FileOperations::Kind::Missing) return candidate;
    }
    if (error)
        *error =
            fmt::format("cannot set {} aside: {} earlier copies are in the way", file.string(), kMostSetAsideCopies);
    return std::nullopt;
}

Path FolderOf(const Path& file) { return file.has_parent_path() ? file.parent_path() : Path("."); }

}  // namespace

bool SafeFileWriter::Write(const std::filesystem::path& file, std::string_view text, std::string* error,
                           Backup backup) {
    Replacement replacement(file, error, backup);
    return replacement.Run(text);
}

std::optional<std::filesystem::path> SafeFileWriter::SetAside(const std::filesystem::path& file, std::string* error) {
    FileOperations& ops = FileOperations::Current();
    std::optional<Path> candidate = FreeAsideName(ops, file, error);
    if (!candidate) return std::nullopt;
    if (auto e = ops.Rename(file, *candidate)) {
        if (error) *error = fmt::format("cannot rename {} to {}: {}", file.string(), candidate->string(), e.message());
        return std::nullopt;
    }
    // Flushing the folder only makes the move last through a power cut; if it fails, the
    // file is no worse off under its old name.
    ops.SyncDirectory(FolderOf(*candidate));
    return candidate;
}

std::optional<std::filesystem::path> SafeFileWriter::KeepCopy(const std::filesystem::path& file, std::string* error) {
    FileOperations& ops = FileOperations::Current();
    std::optional<Path> candidate = FreeAsideName(ops, file, error);
    if (!candidate) return std::nullopt;
    if (ops.Link(file, *candidate)) {
        // Written in one piece through the safe writer: the copy's name appears only once it is whole.
        std::string text;
        if (auto e = ops.ReadFile(file, text)) {
            if (error) *error = fmt::format("cannot read {} to keep a copy: {}", file.string(), e.message());
            return std::nullopt;
        }
        if (!Write(*candidate, text, error, Backup::None)) return std::nullopt;
        return candidate;
    }
    ops.SyncDirectory(FolderOf(*candidate));
    return candidate;
}

}  // namespace engine
