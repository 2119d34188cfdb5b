/*
 * Makes text readable on one line by writing control characters and bytes that are not valid UTF-8
 * as escapes, leaving other characters unchanged. PrintableText copies the leading run of
 * printable ASCII, then walks the rest, asking Utf8SequenceLength whether a whole character starts
 * at each non-ASCII byte. Backslashes are not escaped, so the result cannot always be turned back
 * into the input.
 */
#include "engine/core/PrintableText.h"

#include <fmt/core.h>

#include <cstdint>

namespace engine {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

void AppendControl(std::string& out, unsigned char c) {
    switch (c) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            out += fmt::format("\\x{:02x}", c);
    }
}

}  // namespace

// Returns 0 when no valid multi-byte sequence starts at the position, which includes ASCII, so
// callers handle bytes below 0x80 first. The position must lie inside the text.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char secondLow = 0x80, secondHigh = 0xBF;  // the second byte's range excludes overlong forms
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 followed by 80 to 9F would encode a value below U+0800, which fits in two bytes.
        if (lead == 0xE0) secondLow = 0xA0;
        if (lead == 0xED) secondHigh = 0x9F;  // U+D800 to U+DFFF are surrogates, not characters
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // Must precede the reads below, so that a sequence cut off by the end of the text is rejected
    // without reading past it.
    if (at + length > text.size()) return 0;
    if (byte(1) < secondLow || byte(1) > secondHigh) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!IsContinuation(byte(k))) return 0;
    return length;
}

std::string PrintableText(std::string_view text) {
    std::size_t plain = 0;
    while (plain < text.size() && text[plain] >= 0x20 && text[plain] < 0x7F) ++plain;
    if (plain == text.size()) return std::string(text);

    std::string out(text.substr(0, plain));
    for (std::size_t at = plain; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F)
                AppendControl(out, c);
            else
                out += static_cast<char>(c);
            ++at;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0) {
            // Only the one bad byte is consumed, so valid text after it survives: E2 41 becomes
            // \xe2 followed by A.
            out += fmt::format("\\x{:02x}", c);
            ++at;
        } else if (c == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            out += fmt::format("\\u{:04x}", static_cast<unsigned char>(text[at + 1]));  // a C1 control
            at += length;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

}  // namespace engine
