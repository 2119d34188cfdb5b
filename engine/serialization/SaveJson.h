#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/reflection/Reflector.h"

namespace engine {

template <typename T>
concept JsonRecord = detail::HasMemberReflect<T> || detail::HasFreeReflect<T>;

// The save-file serializer: turns any reflected record, component or data asset into the compact
// JSON of docs/formats.md ("Save files") and back. It never throws; a text that cannot be read
// leaves the target exactly as it was and explains itself in one line,
// `line:column: path: expected ..., found ...`.
class SaveJson {
public:
    template <JsonRecord T>
    static std::string Write(const T& value) {
        // Reflect is not const, but the writer only reads through the references it is handed.
        detail::RecordAccessOf<T> access(const_cast<T&>(value));
        return WriteRecord(access);
    }

    // Members the type lacks are ignored, fields without a member keep their current values.
    template <JsonRecord T>
    static bool ReadInto(std::string_view json, T& value, std::string* error = nullptr) {
        detail::RecordAccessOf<T> access(value);
        return ReadRecord(json, access, error);
    }

    template <JsonRecord T>
    requires std::is_default_constructible_v<T>
    static std::optional<T> Read(std::string_view json, std::string* error = nullptr) {
        std::optional<T> value(std::in_place);
        if (!ReadInto(json, *value, error)) return std::nullopt;
        return value;
    }

private:
    static std::string WriteRecord(RecordAccess& record);
    static bool ReadRecord(std::string_view json, RecordAccess& record, std::string* error);
};

}  // namespace engine
