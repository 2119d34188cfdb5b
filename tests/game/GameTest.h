/*
 * Holds the shared base of the game tests: a fixture that owns a fresh TestContext, and free
 * helpers that read and write files, count log lines and search the object tree. The context is
 * built with the fixture, SetUp then registers the types, and a test that loads scenes calls
 * UseGameContent before LoadScene. FindAnywhere and LoadScene work on the current world, so they
 * need a live context.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/EngineTypes.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "kit/KitTypes.h"
#include "kit/persistence/SaveLoad.h"

namespace game_testing {

namespace fs = std::filesystem;

inline const fs::path kGameContent = fs::path(QUORVEL_SOURCE_DIR) / "tests/data/game";

// Fills the process-wide registry, and SetUp repeats it for each test, so the three calls must
// bear being repeated.
inline void RegisterAllTypes() {
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    QuorvelGameKit::RegisterKitTypes(engine::TypeRegistry::Global());
    RegisterGameTypes(engine::TypeRegistry::Global());
}

// A missing file gives nullopt and an empty one an empty string, so a test can tell the two apart.
inline std::optional<std::string> ReadText(const fs::path& path) {
    if (!fs::is_regular_file(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is closed at the end of the statement, so the text can be read back on the
// next line.
inline void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Counts lines, not occurrences: a line that holds the fragment twice counts once.
inline int CountLines(const engine::LogCapture& log, engine::LogLevel level, const std::string& fragment) {
    int count = 0;
    for (const std::string& text : log.Texts(level))
        if (text.find(fragment) != std::string::npos) ++count;
    return count;
}

// Inactive objects too, which GameObject::Find passes over.
inline engine::GameObject* FindAnywhere(const std::string& name) {
    // Goes depth first, a parent before its children, and the first match wins. The lambda takes
    // itself as a parameter because it cannot name itself.
    auto search = [&](auto& self, engine::Transform& at) -> engine::GameObject* {
        if (at.gameObject()->name() == name) return at.gameObject();
        for (std::size_t i = 0; i < at.childCount(); ++i)
            if (engine::GameObject* found = self(self, *at.GetChild(i))) return found;
        return nullptr;
    };
    for (const auto& scene : engine::World::Current().scenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (engine::GameObject* found = search(search, *root->transform())) return found;
    return nullptr;
}

// The names of an object's active children, in order.
inline std::vector<std::string> ActiveChildren(const engine::GameObject& parent) {
    std::vector<std::string> names;
    const engine::Transform& at = *parent.transform();
    // activeSelf is the child's own flag, so a child is listed even when its parent is inactive.
    for (std::size_t i = 0; i < at.childCount(); ++i)
        if (at.GetChild(i)->gameObject()->activeSelf()) names.push_back(at.GetChild(i)->gameObject()->name());
    return names;
}

// A world with every kit and game type registered; process-wide screen and application state
// goes back to the project's after each test.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllTypes();
        QuorvelGameKit::SaveLoad::ResetReportedFailures();
    }
    // Runs before the context member is destroyed, so the application state is already reset when
    // the world ends.
    void TearDown() override {
        engine::Application::Reset();
        engine::Screen::Reset();
    }

    void UseGameContent() { context.UseAssets(kGameContent); }
    bool LoadScene(const char* name) {
        engine::ContentErrors errors;
        const bool loaded =
            engine::World::FindSystem<engine::SceneSystem>()->LoadNow(name, engine::LoadSceneMode::Single, errors);
        EXPECT_TRUE(loaded) << engine::JoinErrors(errors);
        return loaded;
    }
    fs::path FileOf(const std::string& key) const { return context.dataFolder() / (key + ".json"); }

    engine::testing::TestContext context;
};

}  // namespace game_testing
