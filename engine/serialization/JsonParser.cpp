// The only translation unit that includes the JSON library: its SAX parser feeds our own tree,
// which records where each value stood.
#include <nlohmann/json.hpp>

#include <cctype>
#include <iterator>
#include <string>

#include "engine/core/PrintableText.h"
#include "engine/serialization/Json.h"

namespace engine {
namespace {

constexpr std::size_t kMaxDepth = 256;

// Turns offsets into line and column (both from 1), moving forward only.
class PositionTracker {
public:
    explicit PositionTracker(std::string_view text) : text_(text) {}
    void At(std::size_t offset, uint32_t& line, uint32_t& column) {
        offset = std::min(offset, text_.size());
        for (; scanned_ < offset; ++scanned_) {
            if (text_[scanned_] == '\n') {
                ++line_;
                lineStart_ = scanned_ + 1;
            }
        }
        line = line_;
        column = static_cast<uint32_t>(offset - lineStart_ + 1);
    }

private:
    std::string_view text_;
    std::size_t scanned_ = 0;
    std::size_t lineStart_ = 0;
    uint32_t line_ = 1;
};

class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    TreeBuilder(std::string_view text, JsonParseError& error) : text_(text), positions_(text), error_(error) {}

    bool null() override { return Scalar(JsonValue{}); }
    bool boolean(bool value) override { return Scalar(JsonValue::MakeBool(value)); }
    bool number_integer(number_integer_t value) override { return Number(JsonValue::MakeInteger(value)); }
    bool number_unsigned(number_unsigned_t value) override {
        if (value <= static_cast<number_unsigned_t>(INT64_MAX))
            return Number(JsonValue::MakeInteger(static_cast<int64_t>(value)));
        JsonValue v;
        v.type = JsonValue::Type::Number;
        v.number = static_cast<double>(value);
        return Number(std::move(v));
    }
    bool number_float(number_float_t value, const string_t&) override {
        JsonValue v;
        v.type = JsonValue::Type::Number;
        v.number = value;
        return Number(std::move(v));
    }
    bool string(string_t& value) override { return Scalar(JsonValue::MakeString(std::move(value))); }
    bool binary(binary_t&) override { return Fail(Start(), "binary values are not JSON"); }

    bool start_object(std::size_t) override { return Open(JsonValue::MakeObject()); }
    bool key(string_t& value) override {
        Start();
        SkipToken();
        key_ = std::move(value);
        return true;
    }
    bool end_object() override {
        Start();
        ++cursor_;
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return Open(JsonValue::MakeArray()); }
    bool end_array() override {
        Start();
        ++cursor_;
        stack_.pop_back();
        return true;
    }

    bool parse_error(std::size_t /*position*/, const std::string& lastToken,
                     const nlohmann::detail::exception& ex) override {
        std::string message = ex.what();
        // The library's text repeats the position; keep only what went wrong.
        if (auto at = message.find(": "); at != std::string::npos && message.find("column") < at)
            message = message.substr(at + 2);
        else if (auto colon = message.rfind("] "); colon != std::string::npos)
            message = message.substr(colon + 2);
        if (!lastToken.empty() && message.find("last read") == std::string::npos)
            message += " (near '" + lastToken + "')";
        error_.message = message;
        positions_.At(Start(), error_.line, error_.column);
        return false;
    }

    std::optional<JsonValue> Take() { return std::move(root_); }

private:
    // Events arrive in text order, and each names tokens the parser has already checked, so one
    // cursor stepping over what every event consumed finds where each value begins, and, on a
    // fault, the first character of the token that could not be read.
    static bool IsSeparator(char c) { return c == ' ' || c == '\n' || c == ',' || c == ':' || c == '\t' || c == '\r'; }
    void SkipSeparators() {
        while (cursor_ < text_.size() && IsSeparator(text_[cursor_])) ++cursor_;
    }
    void SkipToken() {
        if (cursor_ < text_.size() && text_[cursor_] == '"') {
            for (++cursor_; cursor_ < text_.size() && text_[cursor_] != '"'; ++cursor_)
                if (text_[cursor_] == '\\') ++cursor_;
            ++cursor_;
            return;
        }
        while (cursor_ < text_.size() && !IsSeparator(text_[cursor_]) && text_[cursor_] != ']' && text_[cursor_] != '}')
            ++cursor_;
    }
    std::size_t Start() {
        SkipSeparators();
        return cursor_;
    }

    JsonValue* Place(JsonValue value, std::size_t start) {
        positions_.At(start, value.line, value.column);
        if (stack_.empty()) {
            root_ = std::move(value);
            return &*root_;
        }
        JsonValue& parent = *stack_.back();
        if (parent.type == JsonValue::Type::Object) return &parent.Add(std::move(key_), std::move(value));
        return &parent.Push(std::move(value));
    }

    bool Scalar(JsonValue value) {
        const std::size_t start = Start();
        SkipToken();
        Place(std::move(value), start);
        return true;
    }

    // A number keeps its token wherever the stored value loses something: the digits of a
    // decimal (so that readers round from them once), an integer past 64 bits, the sign of -0.
    // Any other integer is its own text.
    bool Number(JsonValue value) {
        const std::size_t start = Start();
        SkipToken();
        const std::string_view token = text_.substr(start, cursor_ - start);
        if (value.type != JsonValue::Type::Integer || (value.integer == 0 && token.starts_with('-')))
            value.text.assign(token);
        Place(std::move(value), start);
        return true;
    }

    bool Open(JsonValue container) {
        const std::size_t start = Start();
        ++cursor_;
        if (stack_.size() >= kMaxDepth) return Fail(start, "values are nested more than 256 deep");
        stack_.push_back(Place(std::move(container), start));
        return true;
    }

    bool Fail(std::size_t offset, const char* message) {
        error_.message = message;
        positions_.At(offset, error_.line, error_.column);
        return false;
    }

    std::string_view text_;
    std::size_t cursor_ = 0;
    PositionTracker positions_;
    JsonParseError& error_;
    std::optional<JsonValue> root_;
    std::vector<JsonValue*> stack_;
    std::string key_;
};

}  // namespace

std::optional<JsonValue> ParseJson(std::string_view text, JsonParseError& error) {
    // The library's reader takes a NUL byte for the end of the input: a document followed by a
    // NUL and anything at all would be accepted, and a NUL inside one reported as a cut-off
    // document. No JSON text holds a raw NUL, so the first one is the fault, wherever it stands.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error.message = "NUL byte (byte " + std::to_string(nul) + "): JSON text holds no NUL bytes";
        PositionTracker(text).At(nul, error.line, error.column);
        return std::nullopt;
    }
    TreeBuilder builder(text, error);
    const bool ok =
        nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true);
    if (!ok) {
        // The message may quote the bytes that could not be read.
        error.message = error.message.empty() ? "malformed JSON" : PrintableText(error.message);
        return std::nullopt;
    }
    return builder.Take();
}

}  // namespace engine
