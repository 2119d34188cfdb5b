#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestContext.h"
#include "TestTypes.h"
#include "engine/core/World.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneLoader.h"

namespace engine::testing {
namespace {

using namespace std::string_literals;

class ContentMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        context.UseAssets(folder.path());
    }
    ContentErrors Load(const std::string& text) {
        ContentErrors errors;
        LoadedContent loaded;
        EXPECT_FALSE(
            LoadContentText(text, "bad", *context.world().CreateScene("Bad"), context.assets(), false, loaded, errors));
        return errors;
    }
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((folder.path() / name).parent_path());
        std::ofstream(folder.path() / name, std::ios::binary) << text;
    }
    TempFolder folder;
    TestContext context;
};

bool IsPlainLine(const std::string& line) {
    for (const char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
    return true;
}

// Bytes from the file that a message quotes (a key, a token the parser stopped at) are printed
// escaped: the fault stays one line and sends nothing to the terminal.
TEST_F(ContentMessageTest, QuotedBytesArePrintedEscapedOnOneLine) {
    const auto scene = [](const std::string& fields) {
        return R"({"format": 1, "objects": [{"id": 1, "components": [{"type": "Probe", "fields": {)" + fields +
               "}}]}]}";
    };
    const struct {
        std::string text;
        std::string message;  // a part of the line
    } cases[] = {
        {scene(R"("a\u0000b": 1)"), "objects[0].components[0].fields.a\\x00b: no such field"},
        {scene(R"("two\nlines": 1)"), "objects[0].components[0].fields.two\\nlines: no such field"},
        {scene(R"("\u001b[2J\u001b]0;title\u0007": 1)"),
         "objects[0].components[0].fields.\\x1b[2J\\x1b]0;title\\x07: no such field"},
        {scene(R"("label": 1, "caf\u00e9": 1)"), "objects[0].components[0].fields.label: expected a string"},
        {scene("\"k\xff\": 1"), "not UTF-8"},
        {scene("\"\x1b[31m\": 1"), ""},  // the parser's own text, one plain line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ContentErrors errors = Load(c.text);
        ASSERT_FALSE(errors.empty());
        const std::string line = errors[0].ToString();
        EXPECT_TRUE(IsPlainLine(line) || line.find("caf\xc3\xa9") != std::string::npos) << line;
        EXPECT_NE(line.find(c.message), std::string::npos) << line;
    }
    // Valid UTF-8 is kept as written.
    const ContentErrors errors = Load(scene(R"("caf\u00e9": 1)"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "objects[0].components[0].fields.caf\xc3\xa9: no such field");
}

// Each fault gets one message, at the place in the file where it stands.
TEST_F(ContentMessageTest, EachFaultIsReportedOnceWhereItStands) {
    const struct {
        const char* objects;
        const char* error;  // "line:column: message"
    } cases[] = {
        // A handle's object id is read like any 32-bit integer.
        {R"({"id": 1, "components": [{"type": "Probe", "fields": {"target": {"object": 2147483648}}}]})",
         "1:91: objects[0].components[0].fields.target: the object of a handle is an id: expected a 32-bit integer, "
         "found 2147483648"},
        {R"({"id": 1, "components": [{"type": "Probe", "fields": {"target": {"object": 9223372036854775808}}}]})",
         "1:91: objects[0].components[0].fields.target: the object of a handle is an id: expected a 32-bit integer, "
         "found 9223372036854775808"},
        // So is an integer constant, however far past 32 bits: never taken for a float.
        {R"({"id": 1, "components": [{"type": "Probe", "fields": {"onDone": {"calls": [{"target": {"object": 1, )"
         R"("component": "Probe"}, "method": "SetCount", "argument": 9223372036854775808}]}}}]})",
         "1:184: objects[0].components[0].fields.onDone.calls[0].argument: expected a 32-bit integer, found "
         "9223372036854775808"},
        // A repeated key is one fault, whether or not the name is known.
        {R"({"id": 1, "components": [{"type": "Probe", "fields": {"sped": 1, "sped": 2}}]})",
         "1:100: objects[0].components[0].fields.sped: appears twice"},
        {R"({"id": 1, "nmae": "a", "nmae": "b"})", "1:58: objects[0].nmae: appears twice"},
        // Ids are positive: 0 names no object, and is not taken as "no parent".
        {R"({"id": 1}, {"id": 2, "parent": 0})",
         "1:58: objects[1].parent: expected the id of another object (a positive integer); a root has no 'parent'"},
        {R"({"id": 1}, {"id": 2, "parent": -1})",
         "1:58: objects[1].parent: expected the id of another object (a positive integer); a root has no 'parent'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objects);
        const ContentErrors errors = Load(R"({"format": 1, "objects": [)" + std::string(c.objects) + "]}");
        EXPECT_EQ(JoinErrors(errors), "bad:"s + c.error);
    }
}

// A prefab that holds itself, as an instance or in a handle, directly or through another prefab,
// is refused at the reference that closes the loop.
TEST_F(ContentMessageTest, APrefabThatContainsItselfIsReportedAtTheReference) {
    Write("Prefabs/Self.prefab.json",
          "{\"format\": 1, \"objects\": [{\"id\": 1},\n  {\"id\": 2, \"parent\": 1, \"prefab\": \"Prefabs/Self\"}]}");
    Write("Prefabs/Spawner.prefab.json",
          "{\"format\": 1, \"objects\": [\n  {\"id\": 1, \"components\": [{\"type\": \"Probe\", \"fields\": "
          "{\"prefab\": {\"prefab\": \"Prefabs/Spawner\"}}}]}]}");
    Write("Prefabs/A.prefab.json", "{\"format\": 1, \"objects\": [{\"id\": 1, \"prefab\": \"Prefabs/B\"}]}");
    Write("Prefabs/B.prefab.json",
          "{\"format\": 1, \"objects\": [{\"id\": 1},\n {\"id\": 2, \"parent\": 1, \"prefab\": \"Prefabs/A\"}]}");
    const std::string dir = (folder.path() / "Prefabs").string();
    const struct {
        const char* prefab;
        std::string where;  // the first error: the reference inside the loop
    } cases[] = {
        {"Prefabs/Self", dir + "/Self.prefab.json:2:36: objects[1].prefab: prefab 'Prefabs/Self' contains itself"},
        {"Prefabs/Spawner",
         dir + "/Spawner.prefab.json:2:67: objects[0].components[0].fields.prefab: prefab 'Prefabs/Spawner' contains "
               "itself"},
        {"Prefabs/A", dir + "/B.prefab.json:2:35: objects[1].prefab: prefab 'Prefabs/A' contains itself"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefab);
        const ContentErrors errors =
            Load(R"({"format": 1, "objects": [{"id": 1, "prefab": ")" + std::string(c.prefab) + "\"}]}");
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front().ToString(), c.where) << JoinErrors(errors);
        for (const ContentError& error : errors) EXPECT_GT(error.line, 0u) << error.ToString();
        EXPECT_EQ(errors.back().ToString(), "bad:1:47: objects[0].prefab: cannot load prefab '"s + c.prefab + "'");
    }
}

}  // namespace
}  // namespace engine::testing
