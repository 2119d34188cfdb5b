/*
 * Follows the level number from the click that chooses it to the child object shown for it and the
 * record on disk. LevelManager holds the number, ActiveSelectedLevelChild turns it into one active
 * child on activation, and GameManager writes it to GameData.json, on a periodic save or when the
 * world ends. The stored record is read when the manager is first asked for, so a test puts its
 * file in place before the first _Instance call. Saved files are compared as exact text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "game/ActiveSelectedLevelChild.h"
#include "game/LevelActions.h"
#include "game/LevelManager.h"
#include "game/Quite.h"
#include "kit/persistence/GameManager.h"

namespace game_testing {
namespace {

using QuorvelGameKit::ActiveSelectedLevelChild;
using QuorvelGameKit::GameManager;
using QuorvelGameKit::LevelActions;
using QuorvelGameKit::LevelManager;
using Names = std::vector<std::string>;

// The level record is JSON kept as a string inside the pack's JSON, so its quotes and backslashes
// are escaped: {"_LevelNumber":4} is stored as {\"_LevelNumber\":4}. Other characters pass
// unchanged.
std::string PackWithLevel(const std::string& value) {
    std::string escaped;
    for (char c : value) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return R"({"_data":{"_list":[{"Key":"LevelManager","Value":")" + escaped + R"("}],"_Self":{"instanceID":0}}})";
}

// The current world must contain an object named "Levels", because the search result is
// dereferenced directly.
Names LevelShown() { return ActiveChildren(*FindAnywhere("Levels")); }

class LevelTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseGameContent();
    }

    // Presses and releases the left mouse button over a point of the screen.
    void ClickAt(engine::Vector2 point) {
        engine::InputSystem& input = engine::World::Current().GetOrAddSystem<engine::InputSystem>();
        // The move comes first so that the press lands on the point. Press and release then fall
        // into the same frame, run by the one Tick.
        input.MoveMouse(point);
        input.PressMouse(0);
        input.ReleaseMouse(0);
        context.Tick();
    }
};

TEST_F(LevelTest, TheFirstReadMakesTheManagersAndTakesTheStoredLevel) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;  // the pack's "LevelManager" value, if any
        int level;
        int warnings;
    };
    const Case cases[] = {
        {"first start", std::nullopt, 0, 0},
        {"stored level", R"({"_LevelNumber":4})", 4, 0},
        {"unreadable record", "four", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a world of its own, so no manager of the previous case is left over.
        engine::testing::TestContext run;
        // Has to happen before the first _Instance call, which takes the stored level.
        if (c.stored) WriteText(run.dataFolder() / "GameData.json", PackWithLevel(*c.stored));
        EXPECT_FALSE(LevelManager::LocalInstance);
        LevelManager* manager = LevelManager::_Instance();
        EXPECT_EQ(LevelManager::_Instance(), manager);
        EXPECT_EQ(manager->gameObject()->name(), "LevelManager");
        EXPECT_TRUE(manager->gameObject()->scene()->keepOnLoad());
        ASSERT_TRUE(GameManager::LocalInstance) << "made with the level manager";
        EXPECT_EQ(GameManager::LocalInstance->_BeforSave.Count(), 1u);
        EXPECT_EQ(manager->SelectedLevel(), c.level);
        EXPECT_EQ(CountLines(run.log(), engine::LogLevel::Warning, "LevelManager"), c.warnings);

        // The new number stays in the level manager: in the second case it says 5 while the pack
        // still holds the record for 4.
        manager->SelectedLevel(c.level + 1);
        EXPECT_EQ(GameManager::_Instance()->_Data.Get("LevelManager"), c.stored) << "writing does not save";
    }
}

// The pack file is read whole but its level record is not: the file is kept aside before the
// first save replaces it, so that the record can still be mended by hand.
TEST_F(LevelTest, AFileWithAnUnreadableLevelIsKeptBeforeTheFirstSaveReplacesIt) {
    const fs::path file = context.dataFolder() / "GameData.json";
    const std::string unreadable = PackWithLevel("three");
    WriteText(file, unreadable);
    // A readable backup with level 2 lies beside the file, yet level 0 is expected: an unreadable
    // record does not bring the backup in. The += works on a temporary copy, so file keeps its
    // name.
    WriteText(fs::path(file) += ".bak", PackWithLevel(R"({"_LevelNumber":2})"));
    EXPECT_EQ(LevelManager::_Instance()->SelectedLevel(), 0);
    EXPECT_EQ(CountLines(context.log(), engine::LogLevel::Warning, "the stored level"), 1);

    // Two frames of slack for each period and two more at the end: about two save periods plus six
    // frames, enough for two saves but not for a third.
    const float period = GameManager::kSavePeriod + 2 * context.frameTime;
    context.Tick(2 * static_cast<int>(period / context.frameTime) + 2);  // two periodic saves
    EXPECT_EQ(CountLines(context.log(), engine::LogLevel::Info, "Save complete " + file.string()), 2);
    // The copy still equals the first text after two saves, so the second save did not replace it.
    EXPECT_EQ(ReadText(fs::path(file) += ".corrupt"), unreadable);
    EXPECT_EQ(ReadText(file), PackWithLevel(R"({"_LevelNumber":0})"));
}

// The fourth of five sibling buttons stands for level 3.
TEST_F(LevelTest, ALevelButtonSelectsItsPlaceAmongItsSiblingsAndLoadsTheLevelScene) {
    ASSERT_TRUE(LoadScene("LevelSelect"));
    context.Tick();
    // The first button is clicked at x = 240 further down, and 840 is three steps of 200 from
    // there: index 3. The children are named from 1, so it shows "Level 4".
    ClickAt(engine::Vector2(840, 360));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Levels");
    EXPECT_EQ(LevelManager::_Instance()->SelectedLevel(), 3);
    EXPECT_EQ(LevelShown(), (Names{"Level 4"}));

    // Back on the level-select screen, the first button is level 0.
    ASSERT_TRUE(LoadScene("LevelSelect"));
    context.Tick();
    ClickAt(engine::Vector2(240, 360));
    EXPECT_EQ(LevelManager::_Instance()->SelectedLevel(), 0);
    EXPECT_EQ(LevelShown(), (Names{"Level 1"}));
}

// Each activation shows the child for the level number modulo the number of children.
TEST_F(LevelTest, TheChooserShowsTheNonNegativeRemainderOfTheLevelByItsChildren) {
    engine::GameObject* chooser = engine::GameObject::Create("Levels");
    // Kept inactive while it is put together, so that each SetActive(true) below is a fresh
    // activation with all five children present.
    chooser->SetActive(false);
    chooser->AddComponent<ActiveSelectedLevelChild>();
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->transform()->SetParent(chooser->transform());
    }
    // A C++ remainder takes the sign of the level, so a negative one needs 5 added: -6 % 5 is -1,
    // which becomes 4, "E", and INT_MIN % 5 is -3, which becomes 2, "C". For -5 the remainder is 0
    // and must stay 0, "A".
    const struct {
        int level;
        const char* shown;
    } cases[] = {{0, "A"},  {3, "D"},  {4, "E"},       {5, "A"},       {7, "C"},          {-1, "E"},
                 {-6, "E"}, {-5, "A"}, {INT_MAX, "C"}, {INT_MIN, "C"}, {INT_MIN + 1, "D"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LevelManager::_Instance()->SelectedLevel(c.level);
        chooser->SetActive(true);
        EXPECT_EQ(ActiveChildren(*chooser), Names{c.shown});
        chooser->SetActive(false);
    }

    // A level change shows only at the next activation.
    chooser->SetActive(true);
    // Level 1 would be "B", but the chooser keeps "D", the child for INT_MIN + 1 from the last
    // case.
    LevelManager::_Instance()->SelectedLevel(1);
    context.Tick();
    EXPECT_EQ(ActiveChildren(*chooser), Names{"D"});
}

TEST_F(LevelTest, AChooserWithoutChildrenShowsNothing) {
    engine::GameObject* chooser = engine::GameObject::Create("Empty Levels");
    // Without children the remainder would have a divisor of zero, so this case must be settled
    // before the division.
    chooser->AddComponent<ActiveSelectedLevelChild>();
    context.Tick();
    EXPECT_EQ(chooser->transform()->childCount(), 0u);
    EXPECT_TRUE(LevelManager::LocalInstance) << "the level was read all the same";
}

// The level-finish window's "next level" button of the last level: the restarted level scene
// shows the first child again while the stored number keeps growing.
TEST_F(LevelTest, TheNextLevelAfterTheLastCyclesToTheFirstChild) {
    LevelManager::_Instance()->SelectedLevel(4);
    ASSERT_TRUE(LoadScene("Levels"));
    context.Tick();
    EXPECT_EQ(LevelShown(), (Names{"Level 5"}));

    // Calls the button's listeners directly, without a click. The number rises at once, while the
    // restarted scene is there only after the next Tick, where 5 % 5 = 0 picks the first child.
    FindAnywhere("Next Level")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(LevelManager::_Instance()->SelectedLevel(), 5);
    context.Tick();
    EXPECT_EQ(LevelShown(), (Names{"Level 1"}));

    engine::GameObject::Create("Actions")->AddComponent<LevelActions>()->SelectNextLevel();
    EXPECT_EQ(LevelManager::_Instance()->SelectedLevel(), 6);
    // Puts the save timer at its period so that the next frame saves, instead of ticking through
    // the whole wait.
    GameManager::_Instance()->_tang = GameManager::kSavePeriod;
    context.Tick();
    EXPECT_EQ(GameManager::_Instance()->_Data.Get("LevelManager"), R"({"_LevelNumber":6})");
    EXPECT_EQ(ReadText(FileOf("GameData")), PackWithLevel(R"({"_LevelNumber":6})"));
}

TEST_F(LevelTest, TheLevelNumberWrapsPastTheLargestNumber) {
    // The largest int plus one has to come out as the smallest. C++ leaves the overflow of a plain
    // int addition undefined, so the increment must not rely on it.
    LevelManager::_Instance()->SelectedLevel(INT_MAX);
    engine::GameObject::Create("Actions")->AddComponent<LevelActions>()->SelectNextLevel();
    EXPECT_EQ(LevelManager::_Instance()->SelectedLevel(), INT_MIN);
}

// Two runs of the game on one data folder. The first chooses level 3 two seconds in, far from
// the periodic save, and quits through the level-finish window's quit button.
TEST(LevelRestartTest, TheSelectedLevelSurvivesARestartAfterANormalQuit) {
    // There is no fixture here, because two contexts live one after the other. The types are
    // therefore registered and the application state is reset by hand.
    RegisterAllTypes();
    // Declared outside the block so that it outlives the first run and serves the second.
    engine::testing::TempFolder folder;
    {
        engine::testing::TestContext first;
        first.world().dataFolder(folder.path());
        first.UseAssets(kGameContent);
        LevelManager::_Instance()->SelectedLevel(2);
        first.Tick(100);
        engine::GameObject::Create("Actions")->AddComponent<LevelActions>()->SelectNextLevel();
        engine::GameObject::Create("Quit")->AddComponent<QuorvelGameKit::Quite>()->_Quite();
        first.Tick();
        EXPECT_TRUE(engine::Application::isQuitting());
        EXPECT_FALSE(fs::exists(folder.path() / "GameData.json")) << "no periodic save yet";
    }
    // The end of the block destroyed the first context and its world, which is when the file was
    // written. Without the reset the second run would begin in the quitting state.
    engine::Application::Reset();
    EXPECT_EQ(ReadText(folder.path() / "GameData.json"), PackWithLevel(R"({"_LevelNumber":3})"));

    engine::testing::TestContext second;
    second.world().dataFolder(folder.path());
    second.UseAssets(kGameContent);
    EXPECT_FALSE(LevelManager::LocalInstance) << "the first run's manager went with its world";
    engine::ContentErrors errors;
    ASSERT_TRUE(
        engine::World::FindSystem<engine::SceneSystem>()->LoadNow("Levels", engine::LoadSceneMode::Single, errors));
    EXPECT_EQ(LevelManager::_Instance()->SelectedLevel(), 3);
    EXPECT_EQ(LevelShown(), (Names{"Level 4"}));
}

}  // namespace
}  // namespace game_testing
