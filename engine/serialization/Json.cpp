/*
 * Builds JSON values, compares them and writes them out as text. A value keeps its kind in `type`
 * and its content in the field for that kind; `text` holds a string's content but also the
 * spelling of a number, which the writer prefers to the number itself. WriteJson starts a
 * recursive walk that appends to one string, and strings and keys go through AppendJsonString for
 * escaping. Object members stay in the order they were added, in the output as well as in
 * comparisons.
 */
#include "engine/serialization/Json.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/PrintableText.h"
#include "engine/serialization/JsonNumber.h"

namespace engine {

JsonValue JsonValue::MakeString(std::string value) {
    JsonValue v = Typed(Type::String);
    v.text = std::move(value);
    return v;
}

JsonValue JsonValue::MakeBool(bool value) {
    JsonValue v = Typed(Type::Bool);
    v.boolean = value;
    return v;
}

JsonValue JsonValue::MakeInteger(int64_t value) {
    JsonValue v = Typed(Type::Integer);
    v.integer = value;
    return v;
}

JsonValue JsonValue::MakeFloat(float value) {
    // JSON has no literals for these, so they become strings and the result's type is String, not
    // Number.
    if (!std::isfinite(value)) return MakeString(std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
    JsonValue v = Typed(Type::Number);
    v.number = value;
    // The spelling comes from the float, so 0.1f is kept as "0.1" and written that way later.
    AppendJsonFloat(v.text, value);
    return v;
}

// Searches in order, so the first of two members with the same key is found. Null means there is
// none; otherwise the pointer is to the member's own value, not a copy.
const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const auto& [name, value] : members)
        if (name == key) return &value;
    return nullptr;
}

// Does not look for an existing key: adding one twice keeps both, and both are written. The
// reference returned is to the stored value, so that a caller can go on filling it.
JsonValue& JsonValue::Add(std::string key, JsonValue value) {
    members.push_back(JsonMember{std::move(key), std::move(value)});
    return members.back().second;
}

JsonValue& JsonValue::Push(JsonValue value) {
    items.push_back(std::move(value));
    return items.back();
}

bool operator==(const JsonValue& a, const JsonValue& b) {
    // Content numbers are floats: 0.1 read from a file equals 0.1f written by the engine. -0 is
    // not 0, so that the formatter does not drop a negative zero as equal to a default of 0.
    if (a.IsNumber() && b.IsNumber() && !(a.type == JsonValue::Type::Integer && b.type == JsonValue::Type::Integer)) {
        // Reached when at least one side is not an Integer. Two integers are compared exactly
        // further down: 16777216 and 16777217 stay different, though a float cannot tell them
        // apart.
        const float x = NearestFloat(a), y = NearestFloat(b);
        return x == y && std::signbit(x) == std::signbit(y);
    }
    // From here on both sides have the same type, so one switch on `a` serves for both.
    if (a.type != b.type) return false;
    switch (a.type) {
        case JsonValue::Type::Null:
            return true;
        case JsonValue::Type::Bool:
            return a.boolean == b.boolean;
        case JsonValue::Type::Integer:
            return a.integer == b.integer;
        case JsonValue::Type::Number:
            return a.number == b.number;
        case JsonValue::Type::String:
            return a.text == b.text;
        case JsonValue::Type::Array:
            return a.items == b.items;
        case JsonValue::Type::Object:
            // Order counts: {"a":1,"b":2} does not equal {"b":2,"a":1}.
            return a.members == b.members;
    }
    return false;
}

const char* JsonTypeName(JsonValue::Type type) {
    switch (type) {
        case JsonValue::Type::Null:
            return "null";
        case JsonValue::Type::Bool:
            return "a boolean";
        case JsonValue::Type::Integer:
            return "an integer";
        case JsonValue::Type::Number:
            return "a number";
        case JsonValue::Type::String:
            return "a string";
        case JsonValue::Type::Array:
            return "an array";
        case JsonValue::Type::Object:
            return "an object";
    }
    return "a value";
}

// Bytes that are not UTF-8 become U+FFFD, so that everything written can be read back.
void AppendJsonString(std::string& out, std::string_view text) {
    out.push_back('"');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                // Replaces a single byte and moves on by one, so two bad bytes in a row give two
                // replacement characters.
                out += "\xEF\xBF\xBD";
            } else {
                out.append(text.substr(i, length));
                // The loop's own step adds the last one: a sequence of 3 bytes at index 5 sets `i`
                // to 7, and the next round starts at 8.
                i += length - 1;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    out += fmt::format("\\u{:04x}", static_cast<unsigned>(static_cast<unsigned char>(c)));
                else
                    out.push_back(c);
        }
    }
    out.push_back('"');
}

void AppendJsonFloat(std::string& out, float value) {
    // Uses the same three strings as MakeFloat, so a float written directly and one that went
    // through a value look alike.
    if (!std::isfinite(value)) {
        AppendJsonString(out, std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
        return;
    }
    // Formatted as a float, with the fewest digits that read back to the same one; widened to
    // double, 0.1f would come out as 0.10000000149011612.
    fmt::format_to(std::back_inserter(out), "{}", value);
}

namespace {

// Two spaces a level: depth 2 gives a line break and 4 spaces.
void Indent(std::string& out, int depth) {
    out.push_back('\n');
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// `depth` is the level of the value's own closing bracket; its children stand one deeper. The
// caller has already placed the cursor, so nothing is indented before the value.
void Write(std::string& out, const JsonValue& value, JsonStyle style, int depth) {
    const bool pretty = style == JsonStyle::Pretty;
    switch (value.type) {
        case JsonValue::Type::Null:
            out += "null";
            break;
        case JsonValue::Type::Bool:
            out += value.boolean ? "true" : "false";
            break;
        case JsonValue::Type::Integer:
            // Whoever changes `integer` on a value that has a spelling must clear `text` too, or
            // the old digits are written.
            if (!value.text.empty())
                out += value.text;  // as read: "-0" keeps its sign
            else
                fmt::format_to(std::back_inserter(out), "{}", value.integer);
            break;
        case JsonValue::Type::Number:
            // The spelling wins here as well. Without one, a number that is not finite is written
            // as null, since the bare word would not be valid JSON.
            if (!value.text.empty())
                out += value.text;
            else if (std::isfinite(value.number))
                fmt::format_to(std::back_inserter(out), "{}", value.number);
            else
                out += "null";
            break;
        case JsonValue::Type::String:
            AppendJsonString(out, value.text);
            break;
        case JsonValue::Type::Array: {
            out.push_back('[');
            // Arrays of plain numbers (vectors, colours) stay on one line.
            bool flat = true;
            // Strings, booleans and nulls count as plain too; a single nested array or object puts
            // the items on lines of their own.
            for (const JsonValue& item : value.items)
                if (item.type == JsonValue::Type::Array || item.type == JsonValue::Type::Object) flat = false;
            for (std::size_t i = 0; i < value.items.size(); ++i) {
                // A flat array gives [1, 2, 3] when pretty and [1,2,3] when compact. In a broken
                // one the comma ends the line, so no space follows it.
                if (i > 0) out += pretty && flat ? ", " : ",";
                if (pretty && !flat) Indent(out, depth + 1);
                Write(out, value.items[i], style, depth + 1);
            }
            // Brings the bracket back to the array's own level. An empty array skips this and
            // stays "[]".
            if (pretty && !flat && !value.items.empty()) Indent(out, depth);
            out.push_back(']');
            break;
        }
        case JsonValue::Type::Object:
            out.push_back('{');
            for (std::size_t i = 0; i < value.members.size(); ++i) {
                if (i > 0) out.push_back(',');
                // Unlike arrays, a pretty object with members is always broken into lines, however
                // plain they are.
                if (pretty) Indent(out, depth + 1);
                AppendJsonString(out, value.members[i].first);
                out += pretty ? ": " : ":";
                Write(out, value.members[i].second, style, depth + 1);
            }
            // Keeps an empty object as "{}" on one line.
            if (pretty && !value.members.empty()) Indent(out, depth);
            out.push_back('}');
            break;
    }
}

}  // namespace

std::string WriteJson(const JsonValue& value, JsonStyle style) {
    std::string out;
    // Starts at depth 0 and adds no line break at the end, so a caller who wants one must append
    // it.
    Write(out, value, style, 0);
    return out;
}

}  // namespace engine
