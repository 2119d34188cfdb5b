// Our JSON reader: one pass over the text, filling the tree directly.
//
// Written for the speed of large scene files, which makes a few parts less plain than they could
// be: line and column are counted only while skipping whitespace (the one place a newline may
// stand outside a fault), a string without escapes or non-ASCII bytes is copied in one piece, and
// the values of an open array or object wait on a shared stack until it closes, so that each
// container's list is allocated once at its exact size instead of growing.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/PrintableText.h"
#include "engine/serialization/Json.h"

namespace engine {
namespace {

constexpr std::size_t kMaxDepth = 256;

class Parser {
public:
    Parser(std::string_view text, JsonParseError& error)
        : begin_(text.data()), at_(text.data()), end_(text.data() + text.size()), error_(error) {}

    std::optional<JsonValue> Document() {
        SkipWhitespace();
        JsonValue root;
        if (!Value(root, 0)) return std::nullopt;
        SkipWhitespace();
        if (at_ != end_) return Fail(at_, "syntax error: unexpected content after the document");
        return root;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    void SkipWhitespace() {
        for (; at_ != end_; ++at_) {
            const char c = *at_;
            if (c == ' ' || c == '\t' || c == '\r') continue;
            if (c != '\n') return;
            ++line_;
            lineStart_ = at_ + 1;
        }
    }

    // Every fault is reported at the first character of the token that could not be read (or
    // at the end of the text), which is on the current line: tokens hold no newline.
    std::nullopt_t Fail(const char* where, const char* message) {
        error_.message = message;
        error_.line = line_;
        error_.column = static_cast<uint32_t>(where - lineStart_ + 1);
        return std::nullopt;
    }
    bool Failed(const char* where, const char* message) {
        Fail(where, message);
        return false;
    }

    bool Value(JsonValue& out, std::size_t depth) {
        if (at_ == end_) return Failed(at_, "syntax error: unexpected end of input; expected a value");
        out.line = line_;
        out.column = static_cast<uint32_t>(at_ - lineStart_ + 1);
        switch (*at_) {
            case '{':
                return Object(out, depth);
            case '[':
                return Array(out, depth);
            case '"':
                out.type = JsonValue::Type::String;
                return String(out.text);
            case 't':
                out.type = JsonValue::Type::Bool;
                out.boolean = true;
                return Literal("true");
            case 'f':
                out.type = JsonValue::Type::Bool;
                return Literal("false");
            case 'n':
                return Literal("null");
            default:
                if (*at_ == '-' || IsDigit(*at_)) return Number(out);
                return Failed(at_, "syntax error: expected a value");
        }
    }

    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word ||
            (at_ + word.size() != end_ && IsWordCharacter(at_[word.size()])))
            return Failed(at_, "syntax error: invalid literal");
        at_ += word.size();
        return true;
    }
    static bool IsWordCharacter(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_';
    }

    bool Open(const char* start, std::size_t depth) {
        if (depth >= kMaxDepth) return Failed(start, "values are nested more than 256 deep");
        ++at_;
        SkipWhitespace();
        return true;
    }

    bool Array(JsonValue& out, std::size_t depth) {
        out.type = JsonValue::Type::Array;
        if (!Open(at_, depth)) return false;
        if (at_ != end_ && *at_ == ']') {
            ++at_;
            return true;
        }
        const std::size_t base = items_.size();
        while (true) {
            JsonValue item;
            if (!Value(item, depth + 1)) return false;
            items_.push_back(std::move(item));
            SkipWhitespace();
            if (at_ == end_) return Failed(at_, "syntax error: unexpected end of input; expected ',' or ']'");
            if (*at_ == ']') break;
            if (*at_ != ',') return Failed(at_, "syntax error: expected ',' or ']' after an array element");
            ++at_;
            SkipWhitespace();
        }
        ++at_;
        out.items.reserve(items_.size() - base);
        for (std::size_t i = base; i < items_.size(); ++i) out.items.push_back(std::move(items_[i]));
        items_.resize(base);
        return true;
    }

    bool Object(JsonValue& out, std::size_t depth) {
        out.type = JsonValue::Type::Object;
        if (!Open(at_, depth)) return false;
        if (at_ != end_ && *at_ == '}') {
            ++at_;
            return true;
        }
        const std::size_t base = members_.size();
        while (true) {
            if (at_ == end_) return Failed(at_, "syntax error: unexpected end of input; expected a member name");
            if (*at_ != '"') return Failed(at_, "syntax error: expected a member name (a string)");
            JsonMember member;
            if (!String(member.first)) return false;
            SkipWhitespace();
            if (at_ == end_) return Failed(at_, "syntax error: unexpected end of input; expected ':'");
            if (*at_ != ':') return Failed(at_, "syntax error: expected ':' after a member name");
            ++at_;
            SkipWhitespace();
            if (!Value(member.second, depth + 1)) return false;
            members_.push_back(std::move(member));
            SkipWhitespace();
            if (at_ == end_) return Failed(at_, "syntax error: unexpected end of input; expected ',' or '}'");
            if (*at_ == '}') break;
            if (*at_ != ',') return Failed(at_, "syntax error: expected ',' or '}' after an object member");
            ++at_;
            SkipWhitespace();
        }
        ++at_;
        out.members.reserve(members_.size() - base);
        for (std::size_t i = base; i < members_.size(); ++i) out.members.push_back(std::move(members_[i]));
        members_.resize(base);
        return true;
    }

    // A string token; `at_` is on its opening quote. The contents must be well-formed UTF-8 with
    // no raw control character; escapes follow RFC 8259, a \u surrogate only as half of a pair.
    bool String(std::string& out) {
        const char* const start = at_;
        const char* run = ++at_;
        while (true) {
            while (at_ != end_) {
                const auto c = static_cast<unsigned char>(*at_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++at_;
            }
            if (at_ == end_) return Failed(start, "syntax error: unexpected end of input inside a string");
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                out.append(run, at_);
                ++at_;
                return true;
            }
            if (c < 0x20) return Failed(start, "syntax error: a string holds a control character; write it escaped");
            if (c >= 0x80) {
                const std::size_t length = Utf8SequenceLength(std::string_view(begin_, end_ - begin_), at_ - begin_);
                if (length == 0) return Failed(start, "syntax error: a string holds bytes that are not UTF-8");
                at_ += length;
                continue;
            }
            out.append(run, at_);
            if (!Escape(start, out)) return false;
            run = at_;
        }
    }

    bool Escape(const char* start, std::string& out) {
        ++at_;  // the backslash
        if (at_ == end_) return Failed(start, "syntax error: unexpected end of input inside a string");
        const char c = *at_++;
        switch (c) {
            case '"':
                out += '"';
                return true;
            case '\\':
                out += '\\';
                return true;
            case '/':
                out += '/';
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return Failed(start, "syntax error: invalid escape in a string");
        }
        uint32_t code = 0;
        if (!Hex4(code)) return Failed(start, "syntax error: '\\u' must be followed by 4 hex digits");
        if (code >= 0xDC00 && code <= 0xDFFF)
            return Failed(start, "syntax error: a low surrogate '\\u' escape without a high one before it");
        if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t low = 0;
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u')
                return Failed(start, "syntax error: a high surrogate '\\u' escape without a low one after it");
            at_ += 2;
            if (!Hex4(low)) return Failed(start, "syntax error: '\\u' must be followed by 4 hex digits");
            if (low < 0xDC00 || low > 0xDFFF)
                return Failed(start, "syntax error: a high surrogate '\\u' escape without a low one after it");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, code);
        return true;
    }

    bool Hex4(uint32_t& code) {
        if (end_ - at_ < 4) return false;
        for (int i = 0; i < 4; ++i) {
            const char c = *at_++;
            code <<= 4;
            if (IsDigit(c))
                code |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= static_cast<uint32_t>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    static void AppendUtf8(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // A number keeps its token wherever the stored value loses something: the digits of a
    // decimal (so that readers round from them once), an integer past 64 bits, the sign of -0.
    // Any other integer is its own text.
    bool Number(JsonValue& out) {
        const char* const start = at_;
        const bool negative = *at_ == '-';
        if (negative) ++at_;
        if (at_ == end_ || !IsDigit(*at_)) return Failed(start, "syntax error: invalid number; expected a digit");
        uint64_t magnitude = 0;
        bool overflow = false;
        if (*at_ == '0') {
            ++at_;
        } else {
            for (; at_ != end_ && IsDigit(*at_); ++at_) {
                const auto digit = static_cast<uint64_t>(*at_ - '0');
                if (magnitude > (UINT64_MAX - digit) / 10) overflow = true;
                magnitude = magnitude * 10 + digit;
            }
        }
        bool integral = true;
        if (at_ != end_ && *at_ == '.') {
            integral = false;
            ++at_;
            if (at_ == end_ || !IsDigit(*at_))
                return Failed(start, "syntax error: invalid number; expected a digit after '.'");
            while (at_ != end_ && IsDigit(*at_)) ++at_;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            integral = false;
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (at_ == end_ || !IsDigit(*at_))
                return Failed(start, "syntax error: invalid number; expected a digit in the exponent");
            while (at_ != end_ && IsDigit(*at_)) ++at_;
        }
        if (at_ != end_ && (IsWordCharacter(*at_) || *at_ == '.' || *at_ == '+' || *at_ == '-'))
            return Failed(start, "syntax error: invalid number");
        const std::string_view token(start, static_cast<std::size_t>(at_ - start));
        if (integral && !overflow) {
            if (!negative && magnitude <= static_cast<uint64_t>(INT64_MAX)) {
                out.type = JsonValue::Type::Integer;
                out.integer = static_cast<int64_t>(magnitude);
                return true;
            }
            if (negative && magnitude <= static_cast<uint64_t>(INT64_MAX) + 1) {
                out.type = JsonValue::Type::Integer;
                out.integer = magnitude == 0 ? 0 : static_cast<int64_t>(0 - magnitude);
                if (magnitude == 0) out.text.assign(token);
                return true;
            }
            if (!negative) {
                out.type = JsonValue::Type::Number;
                out.number = static_cast<double>(magnitude);
                out.text.assign(token);
                return true;
            }
        }
        out.type = JsonValue::Type::Number;
        out.text.assign(token);
        const auto result = std::from_chars(token.data(), token.data() + token.size(), out.number);
        if (result.ec == std::errc::result_out_of_range) out.number = std::strtod(out.text.c_str(), nullptr);
        // Past the range of a double no reader could use the value: refused. Below it, it reads as
        // a subnormal or zero.
        if (!std::isfinite(out.number)) return Failed(start, ("number overflow parsing '" + out.text + "'").c_str());
        return true;
    }

    const char* begin_;
    const char* at_;
    const char* end_;
    const char* lineStart_ = begin_;
    uint32_t line_ = 1;
    JsonParseError& error_;
    std::vector<JsonValue> items_;     // elements of the open arrays, innermost last
    std::vector<JsonMember> members_;  // members of the open objects, innermost last
};

}  // namespace

std::optional<JsonValue> ParseJson(std::string_view text, JsonParseError& error) {
    // No JSON text holds a raw NUL byte, so the first one is the fault wherever it stands: after
    // the document (which would otherwise look like trailing garbage) or inside it.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        const std::string_view before = text.substr(0, nul);
        const std::size_t lineStart = before.rfind('\n');
        error.message = "NUL byte (byte " + std::to_string(nul) + "): JSON text holds no NUL bytes";
        error.line = static_cast<uint32_t>(1 + std::count(before.begin(), before.end(), '\n'));
        error.column = static_cast<uint32_t>(lineStart == std::string_view::npos ? nul + 1 : nul - lineStart);
        return std::nullopt;
    }
    std::optional<JsonValue> value = Parser(text, error).Document();
    // A message may quote the bytes that could not be read.
    if (!value) error.message = PrintableText(error.message);
    return value;
}

}  // namespace engine
