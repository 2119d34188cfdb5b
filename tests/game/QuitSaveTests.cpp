/*
 * Checks that GameManager writes its data when the world ends after a normal quit. RunAndQuit
 * plays one run: it points a new context at the folder, lets the caller make its changes, ticks,
 * quits and returns. The save happens as the context is destroyed on return, so the tests compare
 * the file only after RunAndQuit is back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameTest.h"
#include "game/Quite.h"
#include "kit/persistence/GameManager.h"

namespace game_testing {
namespace {

using QuorvelGameKit::GameManager;

// The entries are pasted in as they are, so the caller separates them with commas and escapes
// them.
std::string PackOf(const std::string& entries) {
    return R"({"_data":{"_list":[)" + entries + R"(],"_Self":{"instanceID":0}}})";
}

// One run of the game on `folder`, quit normally two seconds in (well before the periodic save),
// after `play` did its part.
template <typename Play>
void RunAndQuit(const fs::path& folder, Play&& play) {
    // The file may already exist from an earlier run, so the check before the world's end compares
    // with this state.
    const std::optional<std::string> before = ReadText(folder / "GameData.json");
    engine::testing::TestContext run;
    run.world().dataFolder(folder);
    play();
    run.Tick(100);
    engine::GameObject::Create("Quit")->AddComponent<QuorvelGameKit::Quite>()->_Quite();
    run.Tick();
    EXPECT_TRUE(engine::Application::isQuitting());
    EXPECT_EQ(ReadText(folder / "GameData.json"), before) << "not yet: the world has not ended";
    // Comes before the context is destroyed, so the save cannot depend on the quitting state still
    // being set.
    engine::Application::Reset();
}

TEST(QuitSaveTest, AChangeMadeJustBeforeANormalQuitIsOnDiskWithWhatTheListenersStored) {
    RegisterAllTypes();
    engine::testing::TempFolder folder;
    // Lives outside the run because the listener changes it while the context is being destroyed.
    int listenerCalls = 0;
    RunAndQuit(folder.path(), [&] {
        GameManager* manager = GameManager::_Instance();
        manager->_Data.Set("a", "1");
        manager->_BeforSave += [&] {
            ++listenerCalls;
            GameManager::_Instance()->_Data.Set("b", "from the listener");
        };
    });
    EXPECT_EQ(listenerCalls, 1);
    EXPECT_EQ(ReadText(folder.path() / "GameData.json"),
              PackOf(R"({"Key":"a","Value":"1"},{"Key":"b","Value":"from the listener"})"));

    RunAndQuit(folder.path(), [] { EXPECT_EQ(GameManager::_Instance()->_Data.Get("a"), "1"); });
}

// Only the live instance saves when the world ends, and a manager made again after the first
// was destroyed takes over.
TEST(QuitSaveTest, OnlyTheLiveInstanceSavesWhenTheWorldEnds) {
    RegisterAllTypes();
    const struct {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so each case finds or
        // creates its manager itself.
        void (*play)();
        std::optional<std::string> saved;
    } cases[] = {
        {"a manager placed by hand",
         [] { engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->_Data.Set("a", "placed"); },
         std::nullopt},
        {"the instance destroyed",
         [] {
             GameManager::_Instance()->_Data.Set("a", "gone");
             engine::Object::DestroyImmediate(GameManager::_Instance()->gameObject());
         },
         std::nullopt},
        {"the instance made again",
         [] {
             // The first manager must be gone at once, so that the next _Instance call makes a new
             // one.
             engine::Object::DestroyImmediate(GameManager::_Instance()->gameObject());
             GameManager::_Instance()->_Data.Set("a", "again");
         },
         PackOf(R"({"Key":"a","Value":"again"})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder, so a file saved by one cannot be mistaken for another's.
        engine::testing::TempFolder folder;
        RunAndQuit(folder.path(), c.play);
        EXPECT_EQ(ReadText(folder.path() / "GameData.json"), c.saved);
    }
}

}  // namespace
}  // namespace game_testing
