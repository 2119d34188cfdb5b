#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text taken from content or input (keys, names, tokens, paths) made safe to quote in a message:
// one fault stays one line, and nothing reaches a terminal as a control sequence.
//
// Valid UTF-8 is kept as it is. A control character (C0, DEL, C1) is written as an escape:
// \n, \r and \t by name, any other as \xNN (C1 characters, which are two bytes in UTF-8, as
// \u0080 to \u009f). A byte that is not part of well-formed UTF-8 (a stray continuation, an
// overlong form, a surrogate, a sequence cut short) is written as \xNN. The result is printable
// ASCII wherever the input was not valid printable text, so escaping it again changes nothing: a
// message may pass through more than one layer that escapes.
std::string PrintableText(std::string_view text);

// The length of the well-formed UTF-8 sequence of two or more bytes that starts at text[at], or 0
// when the bytes there are not one (an ASCII byte, a stray continuation, an overlong form, a
// surrogate, a code point past U+10FFFF, a sequence cut short). The one UTF-8 check of the
// engine: the JSON reader, the JSON writer and the messages agree on what is text.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

}  // namespace engine
