/*
 * Checks the JSON Schemas generated from the type registry against the loader that reads the same
 * content. One group compares the generated definitions with expected JSON, another runs the
 * checked-in files through the validator, and a third feeds each text to both schema and loader
 * and expects the same verdict. The schemas are built from whatever is registered at that moment,
 * so registration comes first. The last tests cover writing the schemas to disk and, with a
 * registry of their own, record types that contain themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SchemaValidator.h"
#include "TestContext.h"
#include "TestTypes.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ContentSchema.h"
#include "engine/scene/SceneLoader.h"
#include "engine/serialization/Json.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(QUORVEL_SOURCE_DIR) / "tests/data/content";

// A helper that returns a value cannot use ASSERT, so bad JSON marks the test as failed and an
// empty value is returned, letting the caller run on.
JsonValue Parse(const std::string& text) {
    JsonParseError error;
    std::optional<JsonValue> value = ParseJson(text, error);
    EXPECT_TRUE(value) << error.message << " in " << text;
    return value ? *value : JsonValue{};
}

using Validator = SchemaValidator;

// Keyed by file name for easy lookup. The order in which the schemas are produced is lost here, so
// the test of the written files reads it from ContentSchemas directly.
std::map<std::string, JsonValue> Schemas(const TypeRegistry& registry) {
    std::map<std::string, JsonValue> byName;
    for (auto& [name, schema] : ContentSchemas(registry)) byName.emplace(name, std::move(schema));
    return byName;
}

std::string Joined(const std::vector<std::string>& errors) {
    std::string text;
    for (const std::string& error : errors) text += error + "\n";
    return text;
}

// The schema of an item of an object's "components".
const JsonValue& ComponentItem(const JsonValue& scene) {
    // The result points into the scene schema that was passed in and lives only as long as it
    // does. Each level on the way down must exist, since the pointers are dereferenced unchecked.
    return *scene.Find("properties")
                ->Find("objects")
                ->Find("items")
                ->Find("properties")
                ->Find("components")
                ->Find("items");
}

// The schema of the named component type's "fields".
const JsonValue* ComponentFields(const JsonValue& scene, const std::string& type) {
    // Each alternative fixes one type name through "const" and describes that type's fields beside
    // it, so matching the constant finds the right fields. A type without an alternative gives
    // null.
    for (const JsonValue& alternative : ComponentItem(scene).Find("oneOf")->items)
        if (alternative.Find("properties")->Find("type")->Find("const")->text == type)
            return alternative.Find("properties")->Find("fields");
    return nullptr;
}

// Edits the value in place and at all depths, so callers pass a copy. It removes members by name
// alone and would also take out a property called "description".
void WithoutDescriptions(JsonValue& value) {
    std::erase_if(value.members, [](const auto& member) { return member.first == "description"; });
    for (auto& member : value.members) WithoutDescriptions(member.second);
    for (JsonValue& item : value.items) WithoutDescriptions(item);
}

class SchemaTest : public ::testing::Test {
protected:
    // The schemas are a snapshot of the registry, so the types have to be registered before they
    // are generated.
    void SetUp() override {
        RegisterTestTypes();
        schemas = Schemas(TypeRegistry::Global());
    }
    // Keys are the names of the schema files, such as "scene.schema.json".
    std::map<std::string, JsonValue> schemas;
};

TEST_F(SchemaTest, DescribesEachProbeFieldByItsKind) {
    const JsonValue& scene = schemas.at("scene.schema.json");
    const JsonValue* fields = ComponentFields(scene, "Probe");
    ASSERT_NE(fields, nullptr);
    // This is what makes a misspelt field an error; by default JSON Schema lets unknown properties
    // pass.
    EXPECT_TRUE(JsonEqual(*fields->Find("additionalProperties"), JsonValue::MakeBool(false)));
    const JsonValue& properties = *fields->Find("properties");
    std::vector<std::string> names;
    for (const auto& [name, schema] : properties.members) names.push_back(name);
    // The whole list is compared, so a field that is added, dropped or moved shows up here. The
    // buddy and prefab fields are checked only by name, as the table below has no row for them.
    EXPECT_EQ(names, (std::vector<std::string>{"speed", "count", "label", "direction", "tint", "mode", "mask", "list",
                                               "target", "buddy", "value", "prefab", "turn", "curve", "onDone"}));

    // The defaults are those of a fresh component, not of one in a scene: speed is 1 here,
    // although the Main scene sets 3.5. An enum accepts names and numbers alike, so mode lists
    // both, and its default is written as a name.
    const struct {
        const char* field;
        const char* schema;
    } cases[] = {
        {"speed", R"({"$ref": "#/$defs/float", "default": 1})"},
        {"count", R"({"$ref": "#/$defs/int", "default": 0})"},
        {"label", R"({"type": "string", "default": ""})"},
        {"direction", R"({"$ref": "#/$defs/vector3", "default": [0, 0, 0]})"},
        {"tint", R"({"$ref": "#/$defs/color", "default": [1, 1, 1, 1]})"},
        {"mode", R"({"enum": ["Slow", "Fast", 0, 5], "default": "Slow"})"},
        {"mask", R"({"$ref": "#/$defs/layerMask", "default": []})"},
        {"list", R"({"type": "array", "items": {"$ref": "#/$defs/int"}, "default": []})"},
        {"target", R"({"$ref": "#/$defs/handle", "default": null})"},
        {"value", R"({"$ref": "#/$defs/handle", "default": null})"},
        {"turn", R"({"$ref": "#/$defs/euler", "default": [0, 0, 0]})"},
        {"curve", R"({"$ref": "#/$defs/AnimationCurve",
                      "default": {"keys": [], "preWrapMode": "ClampForever", "postWrapMode": "ClampForever"}})"},
        {"onDone", R"({"$ref": "#/$defs/Event", "default": {"calls": []}})"},
    };
    for (const auto& c : cases) {
        const JsonValue* actual = properties.Find(c.field);
        ASSERT_NE(actual, nullptr) << c.field;
        // Field schemas are compared as they stand, unlike the shared definitions below, whose
        // descriptions are removed first.
        EXPECT_TRUE(JsonEqual(*actual, Parse(c.schema))) << c.field << ": " << Compact(*actual);
    }

    // The bound lies slightly above the largest float, 3.4028234663852886e38: it is the largest
    // double that still rounds to a finite float. So 3.4028235e38 is accepted, while 3.40283e38
    // would become infinite and is refused. JSON numbers cannot express NaN or the infinities, so
    // those are spelled as strings.
    const char* kFloat = R"({"anyOf": [{"type": "number", "minimum": -3.4028235677973362e38,
                                         "maximum": 3.4028235677973362e38},
                                        {"enum": ["NaN", "Infinity", "-Infinity"]}]})";
    const char* kInt = R"({"type": "integer", "minimum": -2147483648, "maximum": 2147483647})";
    // Ids start at 1, so 0 is refused. The component name is optional, because a handle may mean
    // the object itself.
    const char* kObjectHandle = R"({"type": "object", "required": ["object"], "additionalProperties": false,
        "properties": {"object": {"type": "integer", "minimum": 1, "maximum": 2147483647},
                       "component": {"type": "string"}}})";
    // Fields refer to these shared definitions by key. A color takes three or four numbers, so
    // alpha may be left out, while vector3 and euler need exactly three.
    const struct {
        const char* key;
        std::string schema;
    } defs[] = {
        {"float", kFloat},
        {"int", kInt},
        {"vector3", R"({"type": "array", "items": {"$ref": "#/$defs/float"}, "minItems": 3, "maxItems": 3})"},
        {"euler", R"({"type": "array", "items": {"$ref": "#/$defs/float"}, "minItems": 3, "maxItems": 3})"},
        {"color", R"({"type": "array", "items": {"$ref": "#/$defs/float"}, "minItems": 3, "maxItems": 4})"},
        {"layerMask", R"({"anyOf": [{"type": "array", "items": {"type": "string"}}, {"$ref": "#/$defs/int"}]})"},
        {"handle", std::string(R"({"anyOf": [{"type": "null"}, )") + kObjectHandle + R"(,
            {"type": "object", "properties": {"asset": {"type": "string"}}, "required": ["asset"],
             "additionalProperties": false},
            {"type": "object", "properties": {"prefab": {"type": "string"}}, "required": ["prefab"],
             "additionalProperties": false}]})"},
        {"constant", R"({"anyOf": [{"type": "boolean"},
            {"type": "number", "minimum": -3.4028235677973362e38, "maximum": 3.4028235677973362e38},
            {"type": "string"}, {"$ref": "#/$defs/handle"}]})"},
        {"Event", R"({"type": "object", "additionalProperties": false, "properties": {
            "calls": {"type": "array", "items": {"$ref": "#/$defs/PersistentCall"}, "default": []}}})"},
        {"PersistentCall", R"({"type": "object", "additionalProperties": false, "properties": {
            "target": {"$ref": "#/$defs/handle", "default": null},
            "method": {"type": "string", "default": ""},
            "argument": {"$ref": "#/$defs/constant", "default": null},
            "dynamic": {"type": "boolean", "default": false}}})"},
        {"AnimationCurve", R"({"type": "object", "additionalProperties": false, "properties": {
            "keys": {"type": "array", "items": {"$ref": "#/$defs/Keyframe"}, "default": []},
            "preWrapMode": {"enum": ["Default", "Once", "Loop", "PingPong", "ClampForever", 0, 1, 2, 4, 8],
                            "default": "ClampForever"},
            "postWrapMode": {"enum": ["Default", "Once", "Loop", "PingPong", "ClampForever", 0, 1, 2, 4, 8],
                             "default": "ClampForever"}}})"},
    };
    const JsonValue& sceneDefs = *scene.Find("$defs");
    for (const auto& d : defs) {
        const JsonValue* found = sceneDefs.Find(d.key);
        ASSERT_NE(found, nullptr) << d.key;
        // A copy, because the next step edits it. Leaving descriptions out of the comparison lets
        // their wording change without touching this test.
        JsonValue actual = *found;
        WithoutDescriptions(actual);
        EXPECT_TRUE(JsonEqual(actual, Parse(d.schema))) << d.key << ": " << Compact(actual);
    }
}

// Scene objects cannot be reached from an asset file, so its handles offer only null or another
// asset; the object and prefab forms are absent.
TEST_F(SchemaTest, AssetHandlesNameAssetsOnlyAndAssetTypesPickTheirFields) {
    const JsonValue& asset = schemas.at("asset.schema.json");
    EXPECT_TRUE(JsonEqual(*asset.Find("properties")->Find("type"), Parse(R"({"enum": ["TestValue"]})")));
    EXPECT_TRUE(JsonEqual(*asset.Find("required"), Parse(R"(["format", "type", "id"])")));
    EXPECT_TRUE(JsonEqual(*asset.Find("$defs")->Find("handle"),
                          Parse(R"({"anyOf": [{"type": "null"}, {"type": "object", "properties": {"asset":
                                   {"type": "string"}}, "required": ["asset"], "additionalProperties": false}]})")));
    const JsonValue& alternatives = *asset.Find("oneOf");
    // Must stop the test on failure, since the next check reads the first item.
    ASSERT_EQ(alternatives.items.size(), 1u);
    EXPECT_TRUE(JsonEqual(alternatives.items[0], Parse(R"({"properties": {"type": {"const": "TestValue"},
        "fields": {"type": "object", "additionalProperties": false, "properties": {
            "Value": {"$ref": "#/$defs/float", "default": 0},
            "Next": {"$ref": "#/$defs/handle", "default": null}}}}})")))
        << Compact(alternatives.items[0]);
}

// Picks the schema a content file is checked against by its name.
const char* SchemaFor(const fs::path& file) {
    const std::string name = file.filename().string();
    // The length is compared first because the subtraction is unsigned and would wrap around for a
    // name shorter than the suffix.
    auto endsWith = [&](const std::string& suffix) {
        return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    // Prefabs have the same shape as scenes and share their schema.
    if (endsWith(".scene.json") || endsWith(".prefab.json")) return "scene.schema.json";
    if (endsWith(".asset.json")) return "asset.schema.json";
    if (name == "project.json") return "project.schema.json";
    // Null tells the caller to skip the file.
    return nullptr;
}

// A file that cannot be opened reads as an empty string, which Parse then reports as bad JSON.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(SchemaTest, EveryGoodContentFileValidates) {
    std::map<std::string, int> checked;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kContent)) {
        const fs::path relative = fs::relative(entry.path(), kContent);
        // The first part of the relative path decides, so everything below the Bad folder is left
        // out, however deep it lies.
        if (!entry.is_regular_file() || *relative.begin() == "Bad") continue;
        const char* schema = SchemaFor(entry.path());
        if (!schema) continue;
        std::vector<std::string> errors;
        EXPECT_TRUE(Validator(schemas.at(schema)).Validate(Parse(ReadFile(entry.path())), errors)) << relative << "\n"
                                                                                                   << Joined(errors);
        ++checked[schema];
    }
    // Without these counts the test would also pass if the walk found no files at all, for example
    // after the folder moved.
    EXPECT_GE(checked["scene.schema.json"], 3) << "two scenes and a prefab";
    EXPECT_GE(checked["asset.schema.json"], 2);
    EXPECT_EQ(checked["project.schema.json"], 1);
}

// Only faults of shape are listed. Others in the Bad folder, such as a dangling id or a parent
// cycle, depend on what the ids refer to, which a schema cannot express.
TEST_F(SchemaTest, StructurallyWrongFilesFailAtTheFault) {
    const struct {
        const char* file;
        const char* fault;  // the instance path of the offending value
    } cases[] = {
        {"UnknownField", "/objects/0/components/0/fields/sped"},
        {"WrongType", "/objects/0/components/0/fields/speed"},
        {"BadEnum", "/objects/0/components/0/fields/mode"},
        {"IntOverflow", "/objects/0/components/0/fields/count"},
        {"UnknownType", "/objects/0/components/0/type"},
        {"FutureFormat", "/format"},
    };
    const Validator validator(schemas.at("scene.schema.json"));
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(
            validator.Validate(Parse(ReadFile(kContent / "Bad" / (std::string(c.file) + ".scene.json"))), errors))
            << c.file;
        bool atFault = false;
        // A search that may only match at position 0 is a prefix test, and the colon ends the path
        // so that a longer one does not count. The validator may report several errors; one at the
        // fault is enough.
        for (const std::string& error : errors) atFault = atFault || error.rfind(std::string(c.fault) + ":", 0) == 0;
        EXPECT_TRUE(atFault) << c.file << " should fail at " << c.fault << ", got:\n" << Joined(errors);
    }
}

// The search starts over from the beginning after each replacement, so the new text must not
// contain the old one or the loop would not end. The case names and numbers used here do not.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
    return text;
}

// The schema must take what the loader takes and refuse what it refuses, wherever the fault is a
// matter of shape rather than of what the file refers to.
class SchemaAgreesWithLoader : public SchemaTest {
protected:
    // The errors are handed back even when the text is accepted, so the caller can print them if
    // it expected a refusal.
    bool SchemaAccepts(const char* schema, const std::string& text, std::string& why) {
        std::vector<std::string> errors;
        const bool ok = Validator(schemas.at(schema)).Validate(Parse(text), errors);
        why = Joined(errors);
        return ok;
    }
    // Both verdicts are compared with the expected one and not merely with each other, so a
    // mistake shared by schema and loader is caught too.
    void ExpectAgreement(const char* schema, const std::string& text, bool valid, bool loaded,
                         const std::string& loaderErrors) {
        std::string why;
        EXPECT_EQ(SchemaAccepts(schema, text, why), valid) << text << "\n" << why;
        EXPECT_EQ(loaded, valid) << text << "\n" << loaderErrors;
    }
    TestContext context;
};

struct Case {
    // What the text covers depends on the test: a single field, a whole scene object, or a
    // complete file.
    std::string text;
    bool valid;
};

// The component sits on object 1, so a handle to object 1 leads back to its own object and
// resolves in the loader. That keeps the valid cases free of faults that only the loader could
// see.
TEST_F(SchemaAgreesWithLoader, OnProbeFieldValues) {
    context.UseAssets(kContent);
    // All cases load into this one scene and all use id 1, so ids need to be unique only within
    // one text.
    Scene* scene = context.world().CreateScene("Cases");
    // The pairs sit on either side of a limit: 2147483647 is taken and -2147483649 is not; 3.0
    // counts as an integer and 1.5 does not. Enum names are case-sensitive, so "fast" fails where
    // "Fast" passes, and a number must belong to a listed value: 5 is a mode, 3 is not.
    const Case cases[] = {
        {R"("speed": 2.5)", true},
        {R"("speed": "NaN")", true},
        {R"("speed": "fast")", false},
        {R"("speed": 1e39)", false},
        {R"("speed": 3.4028235e38)", true},
        {R"("speed": -3.4028235e38)", true},
        {R"("speed": 3.40283e38)", false},
        {R"("count": 2147483647)", true},
        {R"("count": -2147483648)", true},
        {R"("count": -2147483649)", false},
        {R"("count": 3.0)", true},
        {R"("count": 1.5)", false},
        {R"("label": 3)", false},
        {R"("direction": [1, "Infinity", 0])", true},
        {R"("direction": [1, 2])", false},
        {R"("direction": [1, "a", 0])", false},
        {R"("tint": [1, 0, 0])", true},
        {R"("tint": [1, 0, 0, 0.5])", true},
        {R"("tint": [1, 0, 0, 0.5, 1])", false},
        {R"("mode": "Fast")", true},
        {R"("mode": 5)", true},
        {R"("mode": 3)", false},
        {R"("mode": "fast")", false},
        {R"("mask": ["Default", "Player"])", true},
        {R"("mask": 256)", true},
        {R"("mask": "Default")", false},
        {R"("list": [1, 2])", true},
        {R"("list": [1, "two"])", false},
        {R"("target": null)", true},
        {R"("target": {"object": 1})", true},
        {R"("buddy": {"object": 1, "component": "Probe"})", true},
        {R"("value": {"asset": "Variables/Speed"})", true},
        {R"("prefab": {"prefab": "Prefabs/Drone"})", true},
        {R"("target": {"object": 1, "asset": "Variables/Speed"})", false},
        {R"("target": {"component": "Probe"})", false},
        {R"("target": {"object": "1"})", false},
        {R"("target": 1)", false},
        {R"("turn": [0, 90, 0])", true},
        {R"("turn": [0, 0, 0, 1])", false},
        {R"("curve": {"keys": [{"time": 0, "value": 1}], "preWrapMode": "Loop", "postWrapMode": 4})", true},
        {R"("curve": {"keys": [{"time": "soon"}]})", false},
        {R"("curve": {"postWrapMode": 3})", false},
        {R"("onDone": {"calls": [{"target": {"object": 1, "component": "Probe"}, "method": "SetCount",
                                  "argument": 3}]})",
         true},
        {R"("onDone": {"calls": [{"target": {"object": 1, "component": "Probe"}, "method": "SetCount",
                                  "argument": [3]}]})",
         false},
        {R"("onDone": {"calls": [{"target": {"object": 1}, "method": "Ping", "extra": true}]})", false},
        {R"("sped": 3)", false},
    };
    for (const Case& c : cases) {
        // Wraps the field in the smallest scene that can hold it, so the verdict depends on that
        // field alone.
        const std::string text =
            R"({"format": 1, "objects": [{"id": 1, "components": [{"type": "Probe", "fields": {)" + c.text + "}}]}]}";
        LoadedContent loaded;
        ContentErrors errors;
        const bool ok = LoadContentText(text, "case.scene.json", *scene, context.assets(), false, loaded, errors);
        ExpectAgreement("scene.schema.json", text, c.valid, ok, JoinErrors(errors));
    }
}

TEST_F(SchemaAgreesWithLoader, OnSceneObjectMembers) {
    context.UseAssets(kContent);
    Scene* scene = context.world().CreateScene("Cases");
    // Layers run from 0 to 31 and may be given by name. An object placed from a prefab may not
    // list components of its own, and TestValue is refused as a component because it is a data
    // asset.
    const Case cases[] = {
        {R"({"id": 1, "name": "A", "tag": "Player", "layer": "Player", "active": false})", true},
        {R"({"id": 1, "layer": 31})", true},
        {R"({"id": 1, "layer": 32})", false},
        {R"({"id": 0})", false},
        {R"({"name": "no id"})", false},
        {R"({"id": 1, "active": "yes"})", false},
        {R"({"id": 1, "extra": 1})", false},
        {R"({"id": 1, "transform": {"position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]}})", true},
        {R"({"id": 1, "transform": {"position": [0, 1]}})", false},
        {R"({"id": 1, "transform": {"pos": [0, 1, 0]}})", false},
        {R"({"id": 1, "prefab": "Prefabs/Drone", "name": "Placed"})", true},
        {R"({"id": 1, "prefab": "Prefabs/Drone", "components": []})", false},
        {R"({"id": 1, "components": [{"type": "Probe", "enabled": false}]})", true},
        {R"({"id": 1, "components": [{"type": "Probe", "enabled": "no"}]})", false},
        {R"({"id": 1, "components": [{"fields": {}}]})", false},
        {R"({"id": 1, "components": [{"type": "Probe", "extra": 1}]})", false},
        {R"({"id": 1, "components": [{"type": "TestValue"}]})", false},
    };
    for (const Case& c : cases) {
        const std::string text = R"({"format": 1, "objects": [)" + c.text + "]}";
        LoadedContent loaded;
        ContentErrors errors;
        const bool ok = LoadContentText(text, "case.scene.json", *scene, context.assets(), false, loaded, errors);
        ExpectAgreement("scene.schema.json", text, c.valid, ok, JoinErrors(errors));
    }
}

// The loader reads assets from disk, so each case is written to a file first and the schema is
// given the same text.
TEST_F(SchemaAgreesWithLoader, OnDataAssets) {
    TempFolder folder;
    AssetDatabase& assets = context.UseAssets(folder.path());
    // $ID and $SELF are filled in for each case. With $SELF the asset refers to itself, so its
    // handle must resolve while that same asset is still loading.
    const Case cases[] = {
        {R"({"format": 1, "type": "TestValue", "id": $ID, "fields": {"Value": 1.5}})", true},
        {R"({"format": 1, "type": "TestValue", "id": $ID})", true},
        {R"({"$schema": "../schema/asset.schema.json", "format": 1, "type": "TestValue", "id": $ID,
             "fields": {"Next": {"asset": "$SELF"}}})",
         true},
        {R"({"format": 1, "type": "TestValue", "id": $ID, "fields": {"Next": {"object": 1}}})", false},
        {R"({"format": 1, "type": "TestValue", "id": $ID, "fields": {"Next": {"prefab": "$SELF"}}})", false},
        {R"({"format": 1, "type": "TestValue", "id": $ID, "fields": {"Value": "x"}})", false},
        {R"({"format": 1, "type": "TestValue", "id": $ID, "fields": {"value": 1}})", false},
        {R"({"format": 1, "type": "TestValue"})", false},
        {R"({"format": 1, "type": "TestValue", "id": 0})", false},
        {R"({"format": 1, "type": "TestValue", "id": "$ID"})", false},
        {R"({"format": 1, "type": "Probe", "id": $ID})", false},
        {R"({"format": 1, "id": $ID})", false},
        {R"({"format": 2, "type": "TestValue", "id": $ID})", false},
        {R"({"format": 1, "type": "TestValue", "id": $ID, "name": "x"})", false},
    };
    // Gives each case its own file name and id, beginning with Case0 and 9100, so no case collides
    // with an asset already loaded.
    int index = 0;
    for (const Case& c : cases) {
        const std::string name = "Case" + std::to_string(index);
        // The name above uses the index before it is raised here, so name and id of a case belong
        // together. For the case with "$ID" in quotes the result is a string, which both sides
        // must refuse.
        const std::string text = Replace(Replace(c.text, "$SELF", name), "$ID", std::to_string(9100 + index++));
        std::ofstream(folder.path() / (name + AssetDatabase::kAssetExtension)) << text;
        ContentErrors errors;
        const bool ok = assets.LoadAsset(name, errors) != nullptr;
        ExpectAgreement("asset.schema.json", text, c.valid, ok, JoinErrors(errors));
    }
}

TEST_F(SchemaAgreesWithLoader, OnProjectSettings) {
    std::string layers;
    // Builds "L0" to "L32", with a comma before all but the first. That makes 33 names, one more
    // than the 32 layers there are.
    for (int i = 0; i < 33; ++i) layers += (i ? ", \"L" : "\"L") + std::to_string(i) + "\"";
    const Case cases[] = {
        {R"({"format": 1, "productName": "P", "scenes": [{"name": "A", "path": "Scenes/A"}],
             "input": {"axes": [{"name": "Fire", "type": "JoystickAxis", "snap": true}]},
             "physics": {"gravity": [0, -1, 0], "layerCollisionMatrix": [1, 2]},
             "screen": {"width": 640, "fullScreen": true}})",
         true},
        {R"({"format": 1, "screen": {"width": "wide"}})", false},
        {R"({"format": 1, "input": {"axes": [{"type": "Wheel"}]}})", false},
        {R"({"format": 1, "physics": {"gravity2D": [0, -1, 0]}})", false},
        {R"({"format": 1, "scenes": [{"name": "A", "file": "x"}]})", false},
        {R"({"format": 1, "extra": 1})", false},
        {R"({"productName": "P"})", false},
        {R"({"format": 1, "layers": [)" + layers + "]}", false},
    };
    for (const Case& c : cases) {
        // A new folder and database for each case, so no settings file is left over from the one
        // before.
        TempFolder folder;
        std::ofstream(folder.path() / "project.json") << c.text;
        AssetDatabase database(folder.path());
        ContentErrors errors;
        const bool ok = database.LoadProjectSettings(errors);
        ExpectAgreement("project.schema.json", c.text, c.valid, ok, JoinErrors(errors));
    }
}

// Compares the files byte for byte with a fresh serialization, so a change in formatting or a lost
// final newline fails the test.
TEST_F(SchemaTest, WritesEachFilePrettyPrintedWithAFinalNewline) {
    TempFolder folder;
    // The test does not create this folder; the writer has to do so.
    const fs::path dir = folder.path() / "schema";
    std::string error;
    ASSERT_TRUE(WriteContentSchemas(TypeRegistry::Global(), dir, error)) << error;
    std::vector<std::string> names;
    for (const auto& [name, schema] : ContentSchemas(TypeRegistry::Global())) {
        names.push_back(name);
        EXPECT_EQ(ReadFile(dir / name), WriteJson(schema, JsonStyle::Pretty) + "\n") << name;
    }
    // Fixes the order in which the schemas are produced, not just their names.
    EXPECT_EQ(names, (std::vector<std::string>{"scene.schema.json", "asset.schema.json", "project.schema.json"}));

    // A regular file now stands where the folder should go, so the writer cannot succeed, and its
    // error must name that path.
    std::ofstream(folder.path() / "plain") << "a file, not a folder";
    EXPECT_FALSE(WriteContentSchemas(TypeRegistry::Global(), folder.path() / "plain", error));
    EXPECT_NE(error.find("plain"), std::string::npos) << error;
}

// A vector may be declared with a type that is still incomplete, which is what lets a record hold
// a list of itself.
struct Node {
    std::string name;
    std::vector<Node> children;
    void Reflect(Reflector& r) {
        r.Field("name", name);
        r.Field("children", children);
    }
};

template <typename T>
struct Box {
    // The braces initialize the value, so a number starts at 0 and the generated default is well
    // defined.
    T content{};
    void Reflect(Reflector& r) { r.Field("content", content); }
};

// A record that holds a list of itself, a record twice, and one named after a class template;
// neither a Behaviour, so it cannot be disabled.
class Tree : public Component {
public:
    // Two fields of one type: the schema should define the record once and refer to it from both.
    Node root;
    Node spare;
    Box<int32_t> box;
    void Reflect(Reflector& r) {
        r.Field("root", root);
        r.Field("spare", spare);
        r.Field("box", box);
    }
};

// Walks the whole schema, including its definitions, so references between records are collected
// as well.
void CollectRefs(const JsonValue& schema, std::vector<std::string>& refs) {
    for (const auto& [key, value] : schema.members) {
        if (key == "$ref") refs.push_back(value.text);
        CollectRefs(value, refs);
    }
    for (const JsonValue& item : schema.items) CollectRefs(item, refs);
}

// RFC 3986: a fragment holds unreserved characters, sub-delimiters, ':', '@', '/', '?' and
// percent-escapes.
bool IsUriFragment(const std::string& ref) {
    if (ref.empty() || ref[0] != '#') return false;
    for (std::size_t i = 1; i < ref.size(); ++i) {
        // The character tests of the C library are undefined for negative values, which a plain
        // char can hold, hence the conversion.
        const auto c = static_cast<unsigned char>(ref[i]);
        if (c == '%') {
            // A percent sign needs two hex digits after it, and the length is checked before they
            // are read: "#%3C" passes, while "#%3" is refused.
            if (i + 2 >= ref.size() || !std::isxdigit(static_cast<unsigned char>(ref[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(ref[i + 2])))
                return false;
            // Skips the two digits; the loop's own step then moves past them.
            i += 2;
        } else if (!std::isalnum(c) && std::string_view("-._~!$&'()*+,;=:@/?").find(ref[i]) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// A record that contains itself can only be described through a reference, as writing its schema
// out in place would never end.
TEST(SchemaRecords, AreDefinedOnceAndReferredToEvenFromInsideThemselves) {
    // A registry of its own keeps the other test types out, so the lists compared below hold
    // nothing but Tree.
    TypeRegistry registry;
    registry.RegisterComponent<Tree>("Tree");
    registry.RegisterBuiltIn<GameObject>("GameObject", {MakeMethod("SetActive", &GameObject::SetActive)});
    // Taken by value because the map is a temporary; a reference into it would dangle after this
    // line.
    const JsonValue scene = Schemas(registry).at("scene.schema.json");
    EXPECT_TRUE(JsonEqual(*ComponentItem(scene).Find("properties")->Find("type"), Parse(R"({"enum": ["Tree"]})")))
        << "built-in types are not components";
    const JsonValue& defs = *scene.Find("$defs");
    int nodes = 0;
    // Counted by walking the members, since Find gives back one match and would not reveal a
    // second definition.
    for (const auto& [key, schema] : defs.members) nodes += key == "Node";
    EXPECT_EQ(nodes, 1);
    ASSERT_NE(defs.Find("Node"), nullptr);
    EXPECT_TRUE(JsonEqual(*defs.Find("Node")->Find("properties")->Find("children")->Find("items"),
                          Parse(R"({"$ref": "#/$defs/Node"})")));

    std::vector<std::string> refs;
    CollectRefs(scene, refs);
    // The definition is keyed "Box<int>", but angle brackets are not allowed in a URI fragment, so
    // they are escaped as %3C and %3E.
    EXPECT_NE(std::find(refs.begin(), refs.end(), "#/$defs/Box%3Cint%3E"), refs.end());
    for (const std::string& ref : refs) EXPECT_TRUE(IsUriFragment(ref)) << ref;

    const Validator validator(scene);
    // The nested cases go several levels down, so the misspelt "nam" is refused only if the rules
    // are applied again at each level through the reference.
    const struct {
        const char* component;  // members of the component besides its type
        bool valid;
    } cases[] = {
        {R"("fields": {"root": {"name": "a", "children": [{"name": "b", "children": [{"name": "c"}]}]}, "spare": {}})",
         true},
        {R"("fields": {"root": {"children": [{"children": [{"nam": "c"}]}]}})", false},
        {R"("fields": {"box": {"content": 3}})", true},
        {R"("fields": {"box": {"content": "three"}})", false},
        {R"("enabled": true)", true},
        {R"("enabled": false)", false},
    };
    for (const auto& c : cases) {
        const std::string text = R"({"format": 1, "objects": [{"id": 1, "components": [{"type": "Tree", )" +
                                 std::string(c.component) + "}]}]}";
        std::vector<std::string> errors;
        EXPECT_EQ(validator.Validate(Parse(text), errors), c.valid) << text << "\n" << Joined(errors);
        // A reference that leads nowhere would also make a text invalid, so the refused cases
        // could pass for the wrong reason. This rules that out.
        for (const std::string& error : errors) EXPECT_EQ(error.find("cannot resolve"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine::testing
