#include "kit/persistence/SaveLoad.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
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

// Reads the backup of `file` in its place; with `restore`, writes it back as the file, since
// the file itself has been set aside.
bool LoadBackup(const Path& file, const std::function<bool(std::string_view, std::string&)>& parse, bool restore) {
    const Path backup = SafeFileWriter::BackupOf(file);
    std::string text;
    if (auto e = FileOperations::Current().ReadFile(backup, text)) {
        if (IsMissing(e))
            engine::Log::Error("{} has no backup to fall back on", file.string());
        else
            engine::Log::Error("cannot read the backup {}: {}", backup.string(), e.message());
        return false;
    }
    std::string error;
    if (!parse(text, error)) {
        engine::Log::Error("{}:{} (the backup cannot be read either)", backup.string(), error);
        return false;
    }
    engine::Log::Warning("loaded the backup {} in place of {}", backup.string(), file.string());
    if (restore) {
        std::string writeError;
        if (!SafeFileWriter::Write(file, text, &writeError)) engine::Log::Error(writeError);
    }
    return true;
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
    FileOperations::Kind kind = FileOperations::Kind::Missing;
    if (auto e = FileOperations::Current().Status(*path, kind)) {
        engine::Log::Error("cannot look at {}: {}", path->string(), e.message());
        return false;
    }
    return kind == FileOperations::Kind::File;
}

bool SaveLoad::LoadText(std::string_view name, const Parser& parse) {
    const std::optional<Path> path = PathOf(name);
    if (!path) return false;
    FileOperations& ops = FileOperations::Current();
    std::string text;
    std::string problem;
    if (auto e = ops.ReadFile(*path, text)) {
        if (IsMissing(e)) {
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
        return LoadBackup(*path, parse, false);
    }
    std::string setAsideError;
    const std::optional<Path> aside = SafeFileWriter::SetAside(*path, &setAsideError);
    if (aside)
        engine::Log::Error("{} (the save file cannot be loaded; it is kept as {})", problem,
                           aside->filename().string());
    else
        engine::Log::Error("{} (the save file cannot be loaded, and it could not be set aside: {})", problem,
                           setAsideError);
    return LoadBackup(*path, parse, aside.has_value());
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
