#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct JsonMember;

// A parsed JSON value that remembers where it stood in its file, so that every fault found
// while reading it can name the line and column. Object members keep their file order, and
// duplicates are kept so that readers can report them.
struct JsonValue {
    enum class Type { Null, Bool, Integer, Number, String, Array, Object };

    Type type = Type::Null;
    bool boolean = false;
    int64_t integer = 0;
    double number = 0.0;
    // A string's contents; a parsed number's token as the file wrote it (for integers only where
    // `integer` does not say it all); a float's shortest text.
    std::string text;
    std::vector<JsonValue> items;
    std::vector<JsonMember> members;
    uint32_t line = 0;
    uint32_t column = 0;

    static JsonValue MakeObject();
    static JsonValue MakeArray();
    static JsonValue MakeString(std::string value);
    static JsonValue MakeBool(bool value);
    static JsonValue MakeInteger(int64_t value);
    static JsonValue MakeFloat(float value);

    bool IsNumber() const { return type == Type::Integer || type == Type::Number; }
    double AsDouble() const { return type == Type::Integer ? static_cast<double>(integer) : number; }
    // The first member with this key, or nullptr.
    const JsonValue* Find(std::string_view key) const;
    JsonValue& Add(std::string key, JsonValue value);
    JsonValue& Push(JsonValue value);

    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    static JsonValue Typed(Type type);
};

// A member of an object: its key and value.
struct JsonMember {
    std::string first;
    JsonValue second;
    friend bool operator==(const JsonMember& a, const JsonMember& b) {
        return a.first == b.first && a.second == b.second;
    }
};

inline JsonValue JsonValue::Typed(Type type) {
    JsonValue value;
    value.type = type;
    return value;
}
inline JsonValue JsonValue::MakeObject() { return Typed(Type::Object); }
inline JsonValue JsonValue::MakeArray() { return Typed(Type::Array); }

const char* JsonTypeName(JsonValue::Type type);

struct JsonParseError {
    std::string message;
    uint32_t line = 0;
    uint32_t column = 0;
};

// Parses one JSON document (RFC 8259; nothing but whitespace may follow it).
std::optional<JsonValue> ParseJson(std::string_view text, JsonParseError& error);

enum class JsonStyle { Compact, Pretty };

// Writes floats in the shortest form that reads back as the same float; NaN and infinities,
// which JSON cannot hold, as the strings "NaN", "Infinity" and "-Infinity".
std::string WriteJson(const JsonValue& value, JsonStyle style);
void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonFloat(std::string& out, float value);

}  // namespace engine
