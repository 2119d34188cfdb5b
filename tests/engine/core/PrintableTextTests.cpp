#include "engine/core/PrintableText.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using namespace std::string_literals;

TEST(PrintableText, EscapesControlsAndBrokenUtf8AndKeepsValidText) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain 'text' \\ {}", "plain 'text' \\ {}"},
        {"a\nb\r\tc", "a\\nb\\r\\tc"},
        {"nul\0end"s, "nul\\x00end"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"\x01\x1f", "\\x01\\x1f"},
        {"del\x7f", "del\\x7f"},
        {"\xc2\x9b"
         "2J",
         "\\u009b2J"},                                                       // C1 control CSI, well-formed
        {"\xc2\x85", "\\u0085"},                                             // C1 next line
        {"caf\xc3\xa9 \xc2\xa0|", "caf\xc3\xa9 \xc2\xa0|"},                  // é and no-break space are text
        {"\xe2\x82\xac \xf0\x9f\x9b\xb4", "\xe2\x82\xac \xf0\x9f\x9b\xb4"},  // three and four bytes
        {"\xff\xfe", "\\xff\\xfe"},
        {"\x9b"
         "2J",
         "\\x9b2J"},                                   // a stray continuation byte
        {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong '/'
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},           // overlong, three bytes
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
        {"cut \xe2\x82", "cut \\xe2\\x82"},            // a sequence cut short by the end
        {"\xe2\x82x", "\\xe2\\x82x"},                  // and by an ASCII byte
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        const std::string once = PrintableText(c.in);
        EXPECT_EQ(once, c.out);
        EXPECT_EQ(PrintableText(once), once);  // escaping twice changes nothing
    }
}

}  // namespace
}  // namespace engine::testing
