/*
 * Gives the persistence tests a ticking world with its own data folder, plus helpers to read,
 * write and search files and logs. Each test gets a new context; SetUp registers the component
 * types and clears the failures SaveLoad remembers, so a derived fixture that loads a scene has to
 * call it first.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/reflection/Reflector.h"
#include "engine/reflection/TypeRegistry.h"
#include "kit/persistence/PersistenceTypes.h"
#include "kit/persistence/SaveLoad.h"
#include "kit/variables/VariablesTypes.h"

namespace QuorvelGameKit::testing {

inline const std::filesystem::path kPersistenceContent =
    std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/data/persistence";

// A listener for editor-wired events: counts the calls it gets.
class AfterLoadCounter : public engine::Behaviour {
public:
    int32_t calls = 0;
    void Reflect(engine::Reflector& r) {
        r.Field("calls", calls);
        r.Method("Count", &AfterLoadCounter::Count);
    }
    void Count() { ++calls; }
};

inline void RegisterPersistenceTestTypes() {
    // The registry is global and this runs for every test, so repeated registration has to be
    // allowed.
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    RegisterVariablesTypes(registry);
    RegisterPersistenceTypes(registry);
    registry.RegisterComponent<AfterLoadCounter>("AfterLoadCounter");
}

inline std::optional<std::string> ReadText(const std::filesystem::path& path) {
    // An absent file gives nullopt, while an empty one gives an empty string.
    if (!std::filesystem::is_regular_file(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text can be read back at
    // once; earlier content is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

// Counts log texts, not occurrences: a text holding the fragment twice counts once.
inline int CountLines(const engine::LogCapture& log, engine::LogLevel level, const std::string& fragment) {
    int count = 0;
    for (const std::string& text : log.Texts(level))
        if (text.find(fragment) != std::string::npos) ++count;
    return count;
}

// A world ticked at a quarter second a frame (exact in binary, so that ten seconds are exactly
// forty frames), with the persistence types registered and its own data folder.
class PersistenceTest : public ::testing::Test {
protected:
    static constexpr float kFrameTime = 0.25f;

    void SetUp() override {
        RegisterPersistenceTestTypes();
        // SaveLoad remembers reported failures beyond a single test; without this reset an error
        // already reported in one test could go unlogged in the next and upset its counts.
        SaveLoad::ResetReportedFailures();
    }

    std::filesystem::path FileOf(const std::string& key) const { return context.dataFolder() / (key + ".json"); }
    int SavesLogged(const std::string& key) {
        return CountLines(context.log(), engine::LogLevel::Info, "Save complete " + FileOf(key).string());
    }
    engine::testing::TestContext context{kFrameTime};
};

}  // namespace QuorvelGameKit::testing
