#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/serialization/SaveJson.h"

namespace engine {
class Object;
}

namespace QuorvelGameKit {

// The JSON file store: one object per file `<key>.json` in the persistent-data folder.
//
// A key is used unchanged as a file name: any text of 1 to kMaxKeyLength bytes (spaces and
// letters of any script included) without a folder separator (slash or backslash) or a control
// character, and neither "." nor ".."; any other key is refused with an error and touches no
// file. Saving replaces the file safely (see engine::SafeFileWriter: the previous file stays
// complete until the new one is, and is kept as `<key>.json.bak`). Loading a file that cannot be parsed sets
// it aside as `<key>.json.corrupt` (never replacing an earlier one) and falls back on the
// backup.
class SaveLoad {
public:
    // A file name may hold 255 bytes; the longest name a key's files take is the key followed by
    // ".json.corrupt.9999" (18 bytes).
    static constexpr std::size_t kMaxKeyLength = 255 - 18;

    // Writes `type` as the whole file of `name`, then logs "Save complete " and the full path.
    // False (and one error, not repeated while the same save keeps failing) when it could not.
    template <engine::JsonRecord T>
    static bool Save(const T& type, std::string_view name) {
        return SaveText(engine::SaveJson::Write(type), name);
    }

    // True when the key has something to load: a regular file at its path, or a backup of one.
    static bool Exists(std::string_view name);

    // A new T read from the key's file. When the file is missing, or cannot be parsed (it is then
    // set aside), its backup is read and put back in its place instead; a backup that cannot be
    // parsed either is set aside too. Nothing when neither could be read, with the reasons in the
    // log. Callers call Exists first: nothing to load is an error too.
    template <engine::JsonRecord T>
    requires std::is_default_constructible_v<T>
    static std::optional<T> Load(std::string_view name) {
        std::optional<T> value(std::in_place);
        // A text that fails to parse leaves the value untouched, so the backup reads into a
        // fresh one.
        const bool loaded = LoadText(name, [&value](std::string_view text, std::string& error) {
            return engine::SaveJson::ReadInto(text, *value, &error);
        });
        if (!loaded) return std::nullopt;
        return value;
    }

    // Deletes the key's file and its backup; a missing file is no error. Files set aside as
    // corrupt stay.
    static void Delete(std::string_view name);

    static bool IsValidKey(std::string_view name);
    // The rule IsValidKey applies, as a sentence for messages.
    static std::string KeyRule();
    // The full path of the key's file; nothing (and an error logged) for a refused key.
    static std::optional<std::filesystem::path> PathOf(std::string_view name);

    // Writes `text` as the key's file, with the checks and the log lines of Save.
    static bool SaveText(std::string_view text, std::string_view name);

    // The key's file was read, but part of what it holds could not be used (a record in it of
    // the wrong shape): before the next save replaces it, a copy is kept as SetAside would name
    // it, so that the data can still be recovered by hand. A save that cannot keep the copy fails.
    static void KeepBeforeNextSave(std::string_view name);

    // Makes `owner` the one object that reads and writes the key's file in the current data
    // folder, while it lives. False (and one error naming the key and both owners) when another
    // live object owns it: two owners of one file would overwrite each other's data. A refused
    // key names no file: true, and the call that uses it reports the refusal.
    static bool Claim(std::string_view name, engine::Object& owner, std::string_view description);

    // Forgets which failures were already reported, so that the next one is logged again.
    static void ResetReportedFailures();

private:
    using Parser = std::function<bool(std::string_view text, std::string& error)>;
    static bool LoadText(std::string_view name, const Parser& parse);
};

}  // namespace QuorvelGameKit
