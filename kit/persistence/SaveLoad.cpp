#include "kit/persistence/SaveLoad.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/serialization/FileOperations.h"
#include "engine/serialization/SafeFileWriter.h"

namespace QuorvelGameKit {
namespace {

using Path = std::filesystem::path;
using engine::FileOperations;
using engine::SafeFileWriter;

// Failures already in the log, by what failed (a file, or a refused key), with their message. A
// periodic save that keeps failing the same way is reported once, until it succeeds again.
std::unordered_map<std::string, std::string>& ReportedFailures() {
    static std::unordered_map<std::string, std::string> failures;
    return failures;
}

void ReportFailure(const std::string& subject, const std::string& message) {
    auto [it, inserted] = ReportedFailures().try_emplace(subject, message);
    if (!inserted) {
        if (it->second == message) return;
        it->second = message;
    }
    engine::Log::Error(message);
}

// What a file name cannot hold, or what would make the key a path: the folder separators of
// any system the saves may be copied to, NUL and the other control characters.
bool IsRefusedKeyByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f || c == '/' || c == '\\';
}

// A refused key as the log shows it: control characters and other bytes as \xNN, and no
// longer than a line.
std::string Printable(std::string_view key) {
    constexpr std::size_t kShown = 120;
    std::string out;
    for (std::size_t i = 0; i < key.size() && i < kShown; ++i) {
        const auto byte = static_cast<unsigned char>(key[i]);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\' && byte != '"')
            out.push_back(static_cast<char>(byte));
        else
            out += fmt::format("\\x{:02x}", byte);
    }
    if (key.size() > kShown) out += fmt::format("... ({} characters)", key.size());
    return out;
}

bool IsMissing(std::error_code error) { return error == std::errc::no_such_file_or_directory; }

bool IsFile(const Path& path) {
    FileOperations::Kind kind = FileOperations::Kind::Missing;
    return !FileOperations::Current().Status(path, kind) && kind == FileOperations::Kind::File;
}

// A backup that cannot be loaded is set aside like the file, or the next saves would make the
// file the backup and drop it. Answers how the log names its fate.
std::string SetBackupAside(const Path& backup) {
    std::string error;
    if (const std::optional<Path> aside = SafeFileWriter::SetAside(backup, &error))
        return "it is kept as " + aside->filename().string();
    return "it could not be set aside: " + error;
}

// Reads the backup of `file` in its place; with `restore`, writes it back as the file, since
// the file itself is missing or has been set aside. `why` opens the line that says so.
bool LoadBackup(const Path& file, const std::function<bool(std::string_view, std::string&)>& parse, bool restore,
                const std::string& why) {
    const Path backup = SafeFileWriter::BackupOf(file);
    std::string text;
    if (auto e = FileOperations::Current().ReadFile(backup, text)) {
        if (IsMissing(e))
            engine::Log::Error("{} has no backup to fall back on", file.string());
        else
            engine::Log::Error("cannot read the backup {}: {} ({})", backup.string(), e.message(),
                               SetBackupAside(backup));
        return false;
    }
    std::string error;
    if (!parse(text, error)) {
        engine::Log::Error("{}:{} (the backup cannot be read either; {})", backup.string(), error,
                           SetBackupAside(backup));
        return false;
    }
    engine::Log::Warning("{}loaded the backup {} in place of {}", why, backup.string(), file.string());
    if (restore) {
        std::string writeError;
        if (!SafeFileWriter::Write(file, text, &writeError)) engine::Log::Error(writeError);
    }
    return true;
}

// Files whose content was read but not all of it could be used; a copy of each is kept before
// the next save replaces it.
std::unordered_set<std::string>& FilesToKeep() {
    static std::unordered_set<std::string> files;
    return files;
}

struct Owner {
    engine::Ref<engine::Object> object;
    std::string description;
};

// Who writes each file, by path: one owner per file, so that no two of them overwrite each other.
std::unordered_map<std::string, Owner>& Owners() {
    static std::unordered_map<std::string, Owner> owners;
    return owners;
}

}  // namespace

std::string SaveLoad::KeyRule() {
    return fmt::format(
        "a key is a file name of 1 to {} bytes without '/', '\\' or control characters, and not "
        "\".\" or \"..\"",
        kMaxKeyLength);
}

bool SaveLoad::IsValidKey(std::string_view name) {
    if (name.empty() || name.size() > kMaxKeyLength || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), IsRefusedKeyByte);
}

std::optional<std::filesystem::path> SaveLoad::PathOf(std::string_view name) {
    if (!IsValidKey(name)) {
        ReportFailure("key " + std::string(name),
                      fmt::format("refused the save key \"{}\": {}", Printable(name), KeyRule()));
        return std::nullopt;
    }
    Path folder = engine::Application::dataFolder();
    std::error_code error;
    if (Path absolute = std::filesystem::absolute(folder, error); !error) folder = std::move(absolute);
    return folder / (std::string(name) + ".json");
}

bool SaveLoad::SaveText(std::string_view text, std::string_view name) {
    const std::optional<Path> path = PathOf(name);
    if (!path) return false;
    std::string error;
    if (auto keep = FilesToKeep().find(path->string()); keep != FilesToKeep().end()) {
        if (IsFile(*path)) {
            // The save waits until the copy is made: it would start the file's way out through the backup.
            const std::optional<Path> copy = SafeFileWriter::KeepCopy(*path, &error);
            if (!copy) {
                ReportFailure(path->string(), fmt::format("cannot save {}: part of it could not be read, and no copy "
                                                          "of it could be kept: {}",
                                                          path->string(), error));
                return false;
            }
            engine::Log::Warning("{} is kept as {} before it is replaced, since part of it could not be read",
                                 path->string(), copy->filename().string());
        }
        FilesToKeep().erase(keep);
    }
    if (!SafeFileWriter::Write(*path, text, &error)) {
        ReportFailure(path->string(), error);
        return false;
    }
    ReportedFailures().erase(path->string());
    engine::Log::Info("Save complete " + path->string());
    return true;
}

bool SaveLoad::Exists(std::string_view name) {
    const std::optional<Path> path = PathOf(name);
    if (!path) return false;
    for (const Path& file : {*path, SafeFileWriter::BackupOf(*path)}) {
        FileOperations::Kind kind = FileOperations::Kind::Missing;
        if (auto e = FileOperations::Current().Status(file, kind)) {
            engine::Log::Error("cannot look at {}: {}", file.string(), e.message());
            return false;
        }
        if (kind == FileOperations::Kind::File) return true;
    }
    return false;
}

void SaveLoad::KeepBeforeNextSave(std::string_view name) {
    if (const std::optional<Path> path = PathOf(name)) FilesToKeep().insert(path->string());
}

bool SaveLoad::Claim(std::string_view name, engine::Object& owner, std::string_view description) {
    // A refused key names no file to share; the call that uses it reports the refusal.
    if (!IsValidKey(name)) return true;
    const std::optional<Path> path = PathOf(name);
    if (!path) return true;
    const std::string subject = "owner " + path->string() + " " + std::string(description);
    auto [it, inserted] = Owners().try_emplace(path->string());
    Owner& current = it->second;
    if (inserted || !current.object || current.object.GetObject() == &owner) {
        current.object = &owner;
        current.description = std::string(description);
        ReportedFailures().erase(subject);
        return true;
    }
    ReportFailure(subject, fmt::format("refused the save key \"{}\" to {}: {} already reads and writes {}",
                                       Printable(name), description, current.description, path->filename().string()));
    return false;
}

bool SaveLoad::LoadText(std::string_view name, const Parser& parse) {
    const std::optional<Path> path = PathOf(name);
    if (!path) return false;
    FileOperations& ops = FileOperations::Current();
    std::string text;
    std::string problem;
    if (auto e = ops.ReadFile(*path, text)) {
        if (IsMissing(e)) {
            // A stop between setting a bad file aside and putting its backup back leaves the
            // backup alone; it is the newest data there is.
            if (IsFile(SafeFileWriter::BackupOf(*path)))
                return LoadBackup(*path, parse, true, fmt::format("there is no save file {}: ", path->string()));
            engine::Log::Error("there is no save file {}", path->string());
            return false;
        }
        problem = fmt::format("{}: cannot be read: {}", path->string(), e.message());
    } else {
        std::string error;
        if (parse(text, error)) return true;
        problem = fmt::format("{}:{}", path->string(), error);
    }

    // Whatever the file holds is kept out of the way of the next save, which would otherwise
    // make it the backup and then drop it. Only files are moved: a folder in the file's place
    // is left to whoever put it there.
    FileOperations::Kind kind = FileOperations::Kind::Missing;
    if (ops.Status(*path, kind) || kind != FileOperations::Kind::File) {
        engine::Log::Error("{} (the save file cannot be loaded)", problem);
        return LoadBackup(*path, parse, false, "");
    }
    std::string setAsideError;
    const std::optional<Path> aside = SafeFileWriter::SetAside(*path, &setAsideError);
    if (aside)
        engine::Log::Error("{} (the save file cannot be loaded; it is kept as {})", problem,
                           aside->filename().string());
    else
        engine::Log::Error("{} (the save file cannot be loaded, and it could not be set aside: {})", problem,
                           setAsideError);
    return LoadBackup(*path, parse, aside.has_value(), "");
}

void SaveLoad::Delete(std::string_view name) {
    const std::optional<Path> path = PathOf(name);
    if (!path) return;
    const Path backup = SafeFileWriter::BackupOf(*path);
    // A backup left behind would bring the deleted data back if a later file were corrupt.
    for (const Path& file : {*path, backup, SafeFileWriter::TemporaryOf(*path), SafeFileWriter::TemporaryOf(backup)})
        if (auto e = FileOperations::Current().Remove(file))
            engine::Log::Error("cannot delete {}: {}", file.string(), e.message());
}

void SaveLoad::ResetReportedFailures() { ReportedFailures().clear(); }

}  // namespace QuorvelGameKit
