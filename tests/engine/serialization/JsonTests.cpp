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
    EXPECT_EQ(value->Find("k")->integer, 1);
}

TEST(JsonParser, NestingIsLimitedTo256Levels) {
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    JsonParseError error;
    EXPECT_TRUE(ParseJson(nested(256), error)) << error.message;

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
        std::string text;
        uint32_t line, column;
        const char* message;
    } cases[] = {
        {"{\"a\": 1}\0garbage"s, 1, 9, "NUL byte (byte 8)"},
        {"{\"a\": 1}\n\0"s, 2, 1, "NUL byte (byte 9)"},
        {"{\"a\":\0 1}"s, 1, 6, "NUL byte (byte 5)"},
        {"[\"x\0y\"]"s, 1, 4, "NUL byte (byte 3)"},
        {"\0"s, 1, 1, "NUL byte (byte 0)"},
        {"{\"a\": 1}\n  x"s, 2, 3, "end of input"},
        {"{\"a\": 1} {}"s, 1, 10, "end of input"},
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

// The formatter rewrites content files through the tree: a number must come out as it went in,
// including the sign of -0 and integers past 64 bits, which no stored value holds.
TEST(JsonWriter, NumbersAreWrittenBackAsTheyWereRead) {
    const char* text = "[-0,0,-7,1e3,0.10,-0.0,18446744073709551615,-9223372036854775809]";
    JsonParseError error;
    const std::optional<JsonValue> value = ParseJson(text, error);
    ASSERT_TRUE(value) << error.message;
    EXPECT_EQ(WriteJson(*value, JsonStyle::Compact), text);
}

TEST(JsonWriter, PrettyAndCompactOutputOfASmallTree) {
    JsonValue root = JsonValue::MakeObject();
    root.Add("name", JsonValue::MakeString("x"));
    JsonValue& pos = root.Add("pos", JsonValue::MakeArray());
    pos.Push(JsonValue::MakeInteger(1));
    pos.Push(JsonValue::MakeFloat(2.5f));
    pos.Push(JsonValue::MakeFloat(0.1f));
    JsonValue& list = root.Add("list", JsonValue::MakeArray());
    list.Push(JsonValue::MakeObject()).Add("a", JsonValue::MakeBool(true));
    list.Push(JsonValue{});
    root.Add("empty", JsonValue::MakeObject());
    root.Add("none", JsonValue::MakeArray());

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
