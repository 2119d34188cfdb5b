/*
 * Checks ParseJson and WriteJson against short literal texts. The parser tests look at the tree a
 * good text gives, and at the line, column and message left in JsonParseError when a text is
 * refused. The writer tests go the other way, comparing whole output strings made from a tree that
 * was parsed or built by hand. Lines and columns count from 1.
 */
#include "engine/serialization/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace engine {
namespace {

using ::testing::HasSubstr;

TEST(JsonParser, ErrorNamesLineAndColumnOfTheBadToken) {
    JsonParseError error;
    // On the third line the key fills columns 3 to 5, then come a colon and a space, so the stray
    // bracket stands at column 8.
    EXPECT_FALSE(ParseJson("{\n  \"a\": 1,\n  \"b\": ]\n}", error));
    EXPECT_EQ(error.line, 3u);
    EXPECT_EQ(error.column, 8u);
    EXPECT_FALSE(error.message.empty());
}

// Readers report faults at these positions, so each must be where its value begins.
TEST(JsonParser, ValuesRememberWhereTheyBegin) {
    JsonParseError error;
    const std::optional<JsonValue> root = ParseJson("{\n  \"a\": 10,\n  \"b\": [true, \"s\", {}]\n}", error);
    ASSERT_TRUE(root) << error.message;
    const auto at = [](const JsonValue& value) { return std::make_pair(value.line, value.column); };
    using Position = std::pair<uint32_t, uint32_t>;
    EXPECT_EQ(at(*root), Position(1, 1));
    EXPECT_EQ(at(*root->Find("a")), Position(2, 8));
    const JsonValue& b = *root->Find("b");
    // The array begins at its bracket, column 8, so its first item is at 9. That item ends at 12;
    // a comma and a space later the string's opening quote is at 15.
    EXPECT_EQ(at(b), Position(3, 8));
    ASSERT_EQ(b.items.size(), 3u);
    EXPECT_EQ(at(b.items[0]), Position(3, 9));
    EXPECT_EQ(at(b.items[1]), Position(3, 15));
    EXPECT_EQ(at(b.items[2]), Position(3, 20));
}

TEST(JsonParser, DuplicateKeysAreKeptInFileOrder) {
    JsonParseError error;
    const std::optional<JsonValue> value = ParseJson(R"({"k":1,"j":2,"k":3})", error);
    ASSERT_TRUE(value) << error.message;
    ASSERT_EQ(value->members.size(), 3u);
    EXPECT_EQ(value->members[0].first, "k");
    EXPECT_EQ(value->members[0].second.integer, 1);
    EXPECT_EQ(value->members[1].first, "j");
    EXPECT_EQ(value->members[2].first, "k");
    EXPECT_EQ(value->members[2].second.integer, 3);
    // Find gives the first of two equal keys, here 1 and not 3; code that must notice a duplicate
    // has to walk members itself.
    EXPECT_EQ(value->Find("k")->integer, 1);
}

TEST(JsonParser, NestingIsLimitedTo256Levels) {
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    JsonParseError error;
    EXPECT_TRUE(ParseJson(nested(256), error)) << error.message;

    // 257 is the first depth past the limit. 100000 is deep enough to threaten the stack of a
    // parser that recursed without a check.
    for (const std::size_t depth : {257u, 100000u}) {
        SCOPED_TRACE(depth);
        JsonParseError deep;
        EXPECT_FALSE(ParseJson(nested(depth), deep));
        EXPECT_THAT(deep.message, HasSubstr("256"));
        EXPECT_EQ(deep.line, 1u);
    }
}

// Whatever follows the document, a NUL byte included, is refused at its own position: a NUL does
// not end the text.
TEST(JsonParser, RefusesNulBytesAndTrailingBytesWhereTheyStand) {
    using namespace std::string_literals;
    const struct {
        // A std::string carries its length, so the s literals below keep the bytes after a NUL.
        std::string text;
        uint32_t line, column;
        // The message counts bytes from 0 and the column counts from 1: in the first case eight
        // bytes come before the NUL, which is byte 8 at column 9.
        const char* message;
    } cases[] = {
        {"{\"a\": 1}\0garbage"s, 1, 9, "NUL byte (byte 8)"},
        {"{\"a\": 1}\n\0"s, 2, 1, "NUL byte (byte 9)"},
        {"{\"a\":\0 1}"s, 1, 6, "NUL byte (byte 5)"},
        {"[\"x\0y\"]"s, 1, 4, "NUL byte (byte 3)"},
        {"\0"s, 1, 1, "NUL byte (byte 0)"},
        {"{\"a\": 1}\n  x"s, 2, 3, "after the document"},
        {"{\"a\": 1} {}"s, 1, 10, "after the document"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(::testing::PrintToString(bad.text));
        JsonParseError error;
        EXPECT_FALSE(ParseJson(bad.text, error));
        EXPECT_THAT(error.message, HasSubstr(bad.message));
        EXPECT_EQ(error.line, bad.line);
        EXPECT_EQ(error.column, bad.column);
    }
}

// What RFC 8259 refuses is refused, at the first character of the token that cannot be read (the
// opening quote of a bad string, the end of the text where it ends too soon).
TEST(JsonParser, RefusesWhatTheGrammarRefusesAtTheBadToken) {
    struct Case {
        const char* text;
        uint32_t line, column;
    };
    // A bad number, word or string is blamed on its start, so [01] and [1.] both give column 2.
    // The text [1 ends after two characters, which puts the fault at column 3. The cases with raw
    // bytes from \x80 up are not valid UTF-8: an overlong form, an encoded surrogate and a
    // sequence cut short.
    const Case cases[] = {
        {"[1,]", 1, 4},
        {"{\"a\" 1}", 1, 6},
        {"[01]", 1, 2},
        {"[1.]", 1, 2},
        {"[-]", 1, 2},
        {"[+1]", 1, 2},
        {"[.5]", 1, 2},
        {"[1e]", 1, 2},
        {"[NaN]", 1, 2},
        {"[tru]", 1, 2},
        {"[truex]", 1, 2},
        {"{'a':1}", 1, 2},
        {"{\"a\":1}}", 1, 8},
        {"[1", 1, 3},
        {"", 1, 1},
        {"\n\n  [1,\n", 4, 1},
        {"[\"a\x01\"]", 1, 2},
        {"[\"a\nb\"]", 1, 2},
        {"[\"\\x\"]", 1, 2},
        {"[\"\\u12\"]", 1, 2},
        {"[\"\\ud800\"]", 1, 2},
        {"[\"\\udc00\"]", 1, 2},
        {"[\"\xc0\xaf\"]", 1, 2},
        {"[\"\xed\xa0\x80\"]", 1, 2},
        {"[\"\xe2\x82\"]", 1, 2},
        {"[1] [2]", 1, 5},
        {"{\"a\":}", 1, 6},
        {"[1 2]", 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonParseError error;
        EXPECT_FALSE(ParseJson(c.text, error));
        EXPECT_EQ(std::make_pair(error.line, error.column), std::make_pair(c.line, c.column)) << error.message;
        EXPECT_THAT(error.message, HasSubstr("syntax error"));
    }
}

// Escapes decode to UTF-8, a surrogate pair to one character; integers keep their exact value
// within 64 bits and their token beyond.
TEST(JsonParser, ReadsEscapesAndTheEdgesOfNumbers) {
    JsonParseError error;
    const std::optional<JsonValue> value =
        ParseJson(R"(["\u00e9\ud83d\ude00\n\/\"\\\t", "hé", -9223372036854775808, 9223372036854775807,)"
                  R"( 9223372036854775808, 1e-400, 2.5E-1, true, false, null])",
                  error);
    ASSERT_TRUE(value) << error.message;
    const std::vector<JsonValue>& items = value->items;
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0].text, "\xc3\xa9\xf0\x9f\x98\x80\n/\"\\\t");
    EXPECT_EQ(items[1].text, "h\xc3\xa9");
    EXPECT_EQ(items[2].type, JsonValue::Type::Integer);
    EXPECT_EQ(items[2].integer, INT64_MIN);
    EXPECT_EQ(items[3].integer, INT64_MAX);
    // One more than INT64_MAX does not fit a signed 64-bit integer, so the type turns to Number
    // and text keeps the digits.
    EXPECT_EQ(items[4].type, JsonValue::Type::Number);
    EXPECT_EQ(items[4].text, "9223372036854775808");
    EXPECT_EQ(items[5].text, "1e-400");
    // Too small for a double, the value becomes zero and is still accepted; -1e400 below is too
    // large and is refused.
    EXPECT_EQ(items[5].number, 0.0);
    EXPECT_DOUBLE_EQ(items[6].number, 0.25);
    EXPECT_EQ(items[7].type, JsonValue::Type::Bool);
    EXPECT_TRUE(items[7].boolean);
    EXPECT_FALSE(items[8].boolean);
    EXPECT_EQ(items[9].type, JsonValue::Type::Null);

    JsonParseError overflow;
    EXPECT_FALSE(ParseJson("[1,\n -1e400]", overflow));
    EXPECT_EQ(std::make_pair(overflow.line, overflow.column), std::make_pair(2u, 2u));
    EXPECT_THAT(overflow.message, HasSubstr("'-1e400'"));
}

// The formatter rewrites content files through the tree: a number must come out as it went in,
// including the sign of -0 and integers past 64 bits, which no stored value holds.
TEST(JsonWriter, NumbersAreWrittenBackAsTheyWereRead) {
    // Writing from a stored number would lose the spelling of -0, 1e3 and 0.10, and the last two
    // integers lie just outside what 64 bits hold (unsigned maximum, and one below INT64_MIN).
    const char* text = "[-0,0,-7,1e3,0.10,-0.0,18446744073709551615,-9223372036854775809]";
    JsonParseError error;
    const std::optional<JsonValue> value = ParseJson(text, error);
    ASSERT_TRUE(value) << error.message;
    EXPECT_EQ(WriteJson(*value, JsonStyle::Compact), text);
}

TEST(JsonWriter, PrettyAndCompactOutputOfASmallTree) {
    JsonValue root = JsonValue::MakeObject();
    root.Add("name", JsonValue::MakeString("x"));
    // Each reference that Add returns is filled before root gets its next member, so the test does
    // not rely on it staying valid while the member list grows.
    JsonValue& pos = root.Add("pos", JsonValue::MakeArray());
    pos.Push(JsonValue::MakeInteger(1));
    pos.Push(JsonValue::MakeFloat(2.5f));
    // Must come out as 0.1, not as the longer digits the same float shows once widened to a
    // double.
    pos.Push(JsonValue::MakeFloat(0.1f));
    JsonValue& list = root.Add("list", JsonValue::MakeArray());
    list.Push(JsonValue::MakeObject()).Add("a", JsonValue::MakeBool(true));
    list.Push(JsonValue{});
    root.Add("empty", JsonValue::MakeObject());
    root.Add("none", JsonValue::MakeArray());

    // An array of plain values stays on one line, while one that holds an object gives each item
    // its own line.
    EXPECT_EQ(WriteJson(root, JsonStyle::Pretty),
              "{\n"
              "  \"name\": \"x\",\n"
              "  \"pos\": [1, 2.5, 0.1],\n"
              "  \"list\": [\n"
              "    {\n"
              "      \"a\": true\n"
              "    },\n"
              "    null\n"
              "  ],\n"
              "  \"empty\": {},\n"
              "  \"none\": []\n"
              "}");
    EXPECT_EQ(WriteJson(root, JsonStyle::Compact),
              R"({"name":"x","pos":[1,2.5,0.1],"list":[{"a":true},null],"empty":{},"none":[]})");
}

}  // namespace
}  // namespace engine
