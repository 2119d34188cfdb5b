/*
 * Checks the content in the assets folder itself, not test samples. One test generates the schemas
 * from the registered types and holds each project, asset and scene file against the one that fits
 * its name; the other loads a sound by its resource name. Types must be registered first, because
 * both the schemas and the loading of clips depend on the registry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DemoComponents.h"
#include "SchemaValidator.h"
#include "TestContext.h"
#include "engine/EngineTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ContentSchema.h"
#include "engine/scene/Resources.h"
#include "game/GameTypes.h"
#include "kit/KitTypes.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Every content file under assets/ is valid against the schema that editors get.
TEST(ShippedContent, ValidatesAgainstTheGeneratedSchema) {
    RegisterEngineTypes(TypeRegistry::Global());
    QuorvelGameKit::RegisterKitTypes(TypeRegistry::Global());
    RegisterGameTypes(TypeRegistry::Global());
    quorvel::RegisterDemoTypes();
    std::vector<std::pair<std::string, JsonValue>> schemas = ContentSchemas(TypeRegistry::Global());
    // Returns a reference into the schemas list, which therefore must not change while the lambda
    // is in use. An unknown name marks the test as failed, and the first schema is returned only
    // so that there is something to refer to.
    auto schemaNamed = [&](const std::string& name) -> const JsonValue& {
        for (const auto& [file, schema] : schemas)
            if (file == name) return schema;
        ADD_FAILURE() << "no schema " << name;
        return schemas.front().second;
    };
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(QUORVEL_SOURCE_DIR) / "assets")) {
        const std::string name = entry.path().filename().string();
        // The order matters: project.json also ends in .json and would be checked as a scene if
        // that ending were tested first.
        const char* schema = name == "project.json"                           ? "project.schema.json"
                             : name.ends_with(AssetDatabase::kAssetExtension) ? "asset.schema.json"
                             : name.ends_with(".json")                        ? "scene.schema.json"
                                                                              : nullptr;
        // Files of other kinds, such as sounds, have no schema and are not counted.
        if (!schema) continue;
        std::string text, error;
        ASSERT_TRUE(ReadTextFile(entry.path(), text, error)) << error;
        JsonParseError parseError;
        auto document = ParseJson(text, parseError);
        ASSERT_TRUE(document) << entry.path() << ": " << parseError.message;
        std::vector<std::string> faults;
        // A file with faults does not end the test, so one run lists the faults of all files; one
        // that cannot be read or parsed does end it.
        EXPECT_TRUE(SchemaValidator(schemaNamed(schema)).Validate(*document, faults))
            << entry.path() << ":\n"
            << ::testing::PrintToString(faults);
        ++checked;
    }
    // Without a lower limit, the test would pass even if the walk found no content at all.
    EXPECT_GE(checked, 3);
}

// The resources that components load by name are there and usable.
TEST(ShippedContent, NamedResourcesLoad) {
    RegisterEngineTypes(TypeRegistry::Global());  // .wav files load as clips
    TestContext context;
    context.UseAssets(fs::path(QUORVEL_SOURCE_DIR) / "assets");
    // The name is relative to a resource folder and has no file ending.
    const AudioClip* click = Resources::Load<AudioClip>("Sounds/ButtonClick");
    ASSERT_NE(click, nullptr);
    // The clip should last 40 milliseconds, give or take one, and be mono.
    EXPECT_NEAR(click->length(), 0.04f, 0.001f);
    EXPECT_EQ(click->channels(), 1);
}

}  // namespace
}  // namespace engine::testing
