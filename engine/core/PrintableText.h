#pragma once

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

}  // namespace engine
