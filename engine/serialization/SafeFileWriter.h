#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces a file's whole content so that, whatever fails and wherever the process stops, the
// file holds either its previous content or the new one, complete:
//   1. the folder is made if it is missing;
//   2. the new text goes to `<file>.tmp` in the same folder, every write checked (a full disk is
//      an error), and is flushed to the disk before it is closed; whatever stood at that name (a
//      stale file, a link) is removed first and the file is made anew, never through a link, so
//      that a link planted there cannot send the text to another file;
//   3. the previous file, if any, becomes `<file>.bak` (a second name for it, made under
//      `<file>.bak.tmp` and renamed over the old backup; a copy where links are not possible),
//      unless the caller keeps no backup;
//   4. the temporary file is renamed over the file, and the folder is flushed so that the new
//      names last.
// All calls go through FileOperations::Current(). A failure leaves no temporary file behind
// and answers what failed, with the path and the system's reason.
class SafeFileWriter {
public:
    enum class Backup { Keep, None };

    static bool Write(const std::filesystem::path& file, std::string_view text, std::string* error = nullptr,
                      Backup backup = Backup::Keep);

    // Puts an unreadable file aside as `<file>.corrupt`, or `<file>.corrupt.1`, `.2`, ... when
    // that name is taken, so that no earlier one is ever replaced. Answers the new path, or
    // nothing (and why in `error`) when the file could not be moved.
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                                         std::string* error = nullptr);

    // Keeps a copy of a file that stays in place, under the first free name SetAside would take
    // (a second name for it; a copy where links are not possible). Answers the copy's path, or
    // nothing (and why in `error`).
    static std::optional<std::filesystem::path> KeepCopy(const std::filesystem::path& file,
                                                         std::string* error = nullptr);

    static std::filesystem::path BackupOf(const std::filesystem::path& file) { return WithSuffix(file, ".bak"); }
    static std::filesystem::path TemporaryOf(const std::filesystem::path& file) { return WithSuffix(file, ".tmp"); }

private:
    static std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
        std::filesystem::path result = file;
        result += suffix;
        return result;
    }
};

}  // namespace engine
