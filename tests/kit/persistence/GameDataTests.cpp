/*
 * Runs a GameData component in a small store scene and follows values between its entry lists, the
 * variable assets they are bound to and a save file. In auto mode the first frame loads the file,
 * or writes the entries' defaults when there is none, and hands the values to the variables; the
 * after-load event is raised in either mode. A timer then adds up frame time and saves once it
 * passes the interval, while Save and Load do the same work on demand. Settings meant for the
 * first load are therefore changed before the first Tick, and variables after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PersistenceTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "kit/persistence/GameData.h"
#include "kit/variables/BoolVariable.h"
#include "kit/variables/FloatVariable.h"
#include "kit/variables/IntVariable.h"
#include "kit/variables/StringVariable.h"

namespace QuorvelGameKit::testing {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::Resources;

// What the store scene's entries write with their defaults.
const std::string kDefaultsText =
    R"({"_StringList":[{"name":"Player","value":"Ada","defaultValue":"Ada","scriptable":{"instanceID":9301}}],)"
    R"("_FloatList":[{"name":"Volume","value":0.75,"defaultValue":0.75,"scriptable":{"instanceID":9303}},)"
    R"({"name":"Luck","value":0.5,"defaultValue":0.5,"scriptable":{"instanceID":9305}}],)"
    R"("_IntList":[{"name":"Coins","value":10,"defaultValue":10,"scriptable":{"instanceID":9302}}],)"
    R"("_BoolList":[{"name":"Music","value":true,"defaultValue":true,"scriptable":{"instanceID":9304}}]})";

// The variables of the store scene, as the assets folder gives them.
struct Variables {
    // Load answers the live asset and not a fresh copy, so a Variables made after a tick sees what
    // the store has written into it; several tests rely on that.
    StringVariable* player = Resources::Load<StringVariable>("Variables/PlayerName");
    IntVariable* coins = Resources::Load<IntVariable>("Variables/Coins");
    FloatVariable* volume = Resources::Load<FloatVariable>("Variables/Volume");
    FloatVariable* luck = Resources::Load<FloatVariable>("Variables/Luck");
    BoolVariable* music = Resources::Load<BoolVariable>("Variables/MusicOn");

    bool AllLoaded() const { return player && coins && volume && luck && music; }
};

class GameDataTest : public PersistenceTest {
public:
    // Loads the store scene in `run`; its assets come fresh from the files.
    static GameData* UseStore(engine::testing::TestContext& run) {
        // Only this call goes through run; the scene load and the lookup act on the current world,
        // so run has to be that world.
        run.UseAssets(kPersistenceContent);
        engine::ContentErrors errors;
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed load is
        // recorded here and the lookup still runs.
        EXPECT_TRUE(
            engine::World::FindSystem<engine::SceneSystem>()->LoadNow("Store", engine::LoadSceneMode::Single, errors))
            << engine::JoinErrors(errors);
        engine::GameObject* store = engine::GameObject::Find("Store");
        return store ? store->GetComponent<GameData>() : nullptr;
    }

protected:
    void SetUp() override {
        // The base registers the component types first; the scene load needs them to build its
        // objects.
        PersistenceTest::SetUp();
        UseStore(context);
    }

    static AfterLoadCounter* Listener() {
        return engine::GameObject::Find("Listener")->GetComponent<AfterLoadCounter>();
    }
    GameData* Store() { return engine::GameObject::Find("Store")->GetComponent<GameData>(); }
};

TEST_F(GameDataTest, TheFirstRunWritesTheDefaultsGivesThemToTheVariablesAndThenSavesPeriodically) {
    Variables vars;
    ASSERT_TRUE(vars.AllLoaded());
    // The asset's own value, still untouched because the load waits for the first frame.
    EXPECT_EQ(vars.player->Value, "Nobody");
    EXPECT_FALSE(fs::exists(FileOf("Progress")));

    context.Tick();
    EXPECT_EQ(ReadText(FileOf("Progress")), kDefaultsText);
    EXPECT_EQ(vars.player->Value, "Ada");
    EXPECT_EQ(vars.volume->Value, 0.75f);
    EXPECT_EQ(vars.luck->Value, 0.5f);
    EXPECT_EQ(vars.coins->Value, 10);
    EXPECT_TRUE(vars.music->Value);
    EXPECT_EQ(Listener()->calls, 1);
    // Writing the defaults counts as a save, so later counts start from 1.
    EXPECT_EQ(SavesLogged("Progress"), 1);

    // Five seconds of frames do not pass the interval; the next frame does.
    vars.coins->Value = 11;
    // The first frame already put 0.25 on the timer: 20 frames of 0.25 make 5.0, which reaches the
    // interval but does not exceed it.
    context.Tick(19);
    EXPECT_EQ(SavesLogged("Progress"), 1);
    EXPECT_EQ(Store()->_AutoSaveTang, 5.0f);
    context.Tick();
    EXPECT_EQ(SavesLogged("Progress"), 2);
    // The timer restarts from 0; the 0.25 beyond the interval is not carried over.
    EXPECT_EQ(Store()->_AutoSaveTang, 0.0f);
    EXPECT_NE(ReadText(FileOf("Progress"))->find(R"("name":"Coins","value":11,)"), std::string::npos);
    EXPECT_EQ(Listener()->calls, 1) << "raised once";
}

// Two runs of the game, one world each (the fixture's world loads nothing, so the assets' ids
// are free for them): the second finds the variables the first one saved.
class GameDataRunsTest : public PersistenceTest {};

TEST_F(GameDataRunsTest, AFileWrittenInOneRunRestoresTheSameVariablesInTheNext) {
    // Declared outside both blocks so that the folder outlives the first run and is still there
    // for the second.
    engine::testing::TempFolder saves;
    {
        engine::testing::TestContext first(kFrameTime);
        first.world().dataFolder(saves.path());
        GameData* store = GameDataTest::UseStore(first);
        ASSERT_NE(store, nullptr);
        // The first frame loads, so changes made before it would be overwritten with the defaults.
        first.Tick();
        Variables vars;
        vars.player->GetSet("Grace");
        vars.coins->Value = 42;
        vars.volume->Value = 0.3f;
        vars.luck->Value = 12.5f;
        vars.music->Value = false;
        store->Save();
    }
    {
        engine::testing::TestContext second(kFrameTime);
        second.world().dataFolder(saves.path());
        ASSERT_NE(GameDataTest::UseStore(second), nullptr);
        Variables vars;
        ASSERT_TRUE(vars.AllLoaded());
        EXPECT_EQ(vars.player->Value, "Nobody") << "fresh from the asset file";
        second.Tick();
        EXPECT_EQ(vars.player->Value, "Grace");
        EXPECT_EQ(vars.coins->Value, 42);
        EXPECT_EQ(vars.volume->Value, 0.3f);
        EXPECT_EQ(vars.luck->Value, 12.5f);
        EXPECT_FALSE(vars.music->Value);
        EXPECT_TRUE(second.log().Texts(LogLevel::Error).empty());
        EXPECT_TRUE(second.log().Texts(LogLevel::Warning).empty());
    }
}

TEST_F(GameDataTest, WithAutoModeOffNothingIsLoadedOrSavedButTheEventIsStillRaised) {
    GameData* store = Store();
    // Set before the first Tick, because that is the frame in which the load would happen.
    store->_AutoSaveLoad.Constance = false;
    context.Tick(100);
    EXPECT_FALSE(fs::exists(FileOf("Progress")));
    EXPECT_EQ(Variables().player->Value, "Nobody");
    EXPECT_EQ(Listener()->calls, 1);
    EXPECT_EQ(store->_AutoSaveTang, 0.0f) << "the timer does not run";

    // Switched on later, the timer counts on from where it stood.
    store->_AutoSaveLoad.Constance = true;
    // These 8 frames count 2.0 seconds, the 40 with auto mode off add nothing, and 12 more bring
    // the timer to exactly 5.0, so one further frame is needed.
    context.Tick(8);
    store->_AutoSaveLoad.Constance = false;
    context.Tick(40);
    EXPECT_EQ(store->_AutoSaveTang, 2.0f);
    store->_AutoSaveLoad.Constance = true;
    context.Tick(12);
    EXPECT_FALSE(fs::exists(FileOf("Progress")));
    context.Tick();
    EXPECT_TRUE(fs::exists(FileOf("Progress"))) << "after 5.25 seconds of auto mode in all";
    EXPECT_EQ(Listener()->calls, 1);
}

TEST_F(GameDataTest, TheIntervalIsReadAfreshEveryFrame) {
    context.Tick();
    Store()->_AutoSaveInterval.FloatValue = 0.0f;
    // One save came from the first frame; with an interval of 0 each of these three frames adds
    // 0.25 and passes it, giving 1 + 3 = 4.
    context.Tick(3);
    EXPECT_EQ(SavesLogged("Progress"), 4) << "a save in every frame once the interval is 0";
}

TEST_F(GameDataTest, ALoadReplacesTheEntriesWithTheFilesUntilTheFileIsDeleted) {
    context.Tick();
    Variables vars;
    GameData* store = Store();
    GameData::Data::Ints added;
    added.name = "Added later";
    added.defaultValue = 99;
    added.scriptable = vars.coins;
    // Exists only in memory, so the load must drop it along with its binding to coins.
    store->_Data._IntList.push_back(added);
    vars.coins->Value = 5;

    store->Load();
    ASSERT_EQ(store->_Data._IntList.size(), 1u) << "the file's entries only";
    EXPECT_EQ(vars.coins->Value, 10);

    vars.player->Value = "Changed";
    vars.coins->Value = 77;
    store->Save();
    store->DeleteSaveFile();
    EXPECT_FALSE(SaveLoad::Exists("Progress"));
    EXPECT_FALSE(fs::exists(FileOf("Progress") += ".bak"));
    EXPECT_EQ(vars.coins->Value, 77) << "deleting leaves the variables";
    EXPECT_EQ(store->_Data._IntList[0].value, 77) << "and the entries";

    // With no file left the defaults apply: coins becomes 10 again although its entry still held
    // 77, and the file is written anew.
    store->Load();
    EXPECT_EQ(vars.player->Value, "Ada");
    EXPECT_EQ(vars.coins->Value, 10);
    EXPECT_EQ(ReadText(FileOf("Progress")), kDefaultsText);
    store->DeleteSaveFile();
    // A second delete finds nothing to remove and must not count as an error.
    store->DeleteSaveFile();
    EXPECT_TRUE(context.log().Texts(LogLevel::Error).empty());
}

TEST_F(GameDataTest, AComputedVariableSavesItsStoredValue) {
    context.Tick();
    Variables vars;
    vars.luck->Value = 0.625f;
    const float read = vars.luck->GetSet();
    EXPECT_NE(read, 0.625f) << "reads are random";
    // Saving through GetSet would store a random reading instead of 0.625.
    Store()->Save();
    EXPECT_NE(ReadText(FileOf("Progress"))->find(R"("name":"Luck","value":0.625,)"), std::string::npos);
}

TEST_F(GameDataTest, AnUnreadableFileFallsBackOnItsBackupAndThenOnTheDefaults) {
    context.Tick();
    Variables vars;
    vars.coins->Value = 20;
    Store()->Save();  // the defaults are now the backup
    vars.coins->Value = 30;
    Store()->Save();  // and coins 20 the backup
    WriteText(FileOf("Progress"), R"({"_StringList":[{"name":)");

    // The file held 30 and its backup 20, so falling back loses one save but not the data before
    // it.
    Store()->Load();
    EXPECT_EQ(vars.coins->Value, 20);
    EXPECT_TRUE(fs::exists(FileOf("Progress") += ".corrupt"));

    WriteText(FileOf("Progress"), "not json");
    // With both copies unreadable only the defaults remain. The name .corrupt is taken by the
    // earlier file, so this one is kept as .corrupt.1.
    WriteText(FileOf("Progress") += ".bak", "nor this");
    vars.coins->Value = 55;
    Store()->Load();
    EXPECT_EQ(vars.coins->Value, 10) << "the entries' defaults";
    EXPECT_EQ(vars.player->Value, "Ada");
    EXPECT_EQ(ReadText(FileOf("Progress") += ".corrupt.1"), "not json");
    EXPECT_EQ(ReadText(FileOf("Progress")), kDefaultsText);
}

TEST_F(GameDataTest, AnEntryNamingAVariableThatIsNotThereIsLeftAlone) {
    std::string text = kDefaultsText;
    const std::string coinsId = R"("defaultValue":10,"scriptable":{"instanceID":9302})";
    text.replace(text.find(coinsId), coinsId.size(), R"("defaultValue":10,"scriptable":{"instanceID":424242})");
    // 64 differs from both the default of 10 and the asset's own 0, so it shows where each value
    // came from. The 11 is the length of the text being replaced.
    text.replace(text.find(R"("value":10,)"), 11, R"("value":64,)");
    WriteText(FileOf("Progress"), text);

    context.Tick();
    Variables vars;
    EXPECT_EQ(vars.coins->Value, 0) << "the entry reaches no variable";
    EXPECT_EQ(vars.player->Value, "Ada");
    EXPECT_EQ(CountLines(context.log(), LogLevel::Warning, "1 entries name no loaded variable"), 1);

    Store()->Save();
    EXPECT_NE(ReadText(FileOf("Progress"))->find(R"("name":"Coins","value":64,)"), std::string::npos)
        << "its value stays in the file";
    EXPECT_NE(ReadText(FileOf("Progress"))->find(R"("scriptable":{"instanceID":424242})"), std::string::npos)
        << "and so does the variable it names, for a build that has it again";
}

TEST_F(GameDataTest, ARefusedFileNameStillGivesTheDefaultsAndIsReportedOnce) {
    GameData* store = Store();
    store->_SaveFileName = "../Progress";
    // 100 frames are 25 seconds, enough for the timer to pass its interval several times, yet the
    // refusal is logged once.
    context.Tick(100);
    EXPECT_EQ(Variables().player->Value, "Ada");
    EXPECT_EQ(CountLines(context.log(), LogLevel::Error, "refused the save key \"../Progress\""), 1);
    EXPECT_EQ(context.log().Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(fs::is_empty(context.dataFolder()));
    // The place outside the data folder where the key would lead if it were used as a path.
    EXPECT_FALSE(fs::exists(context.dataFolder().parent_path() / "Progress.json"));
}

TEST_F(GameDataTest, ValidationNamesUnboundEntriesAndABadFileName) {
    GameData* data = engine::GameObject::Create("Unwired")->AddComponent<GameData>();
    data->_SaveFileName = "a/b";
    // Resizing leaves both entries unbound; the second is then bound and must bring no warning.
    data->_Data._FloatList.resize(2);
    data->_Data._FloatList[1].name = "Speed";
    data->_Data._FloatList[1].scriptable = Variables().volume;
    data->_Data._BoolList.resize(1);
    data->_Data._BoolList[0].name = "Sound";
    std::vector<std::string> warnings;
    data->CollectWarnings(warnings);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("_SaveFileName 'a/b'"), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[1], "_Data._FloatList[0] ('') is bound to no FloatVariable: it is neither saved nor loaded");
    EXPECT_EQ(warnings[2], "_Data._BoolList[0] ('Sound') is bound to no BoolVariable: it is neither saved nor loaded");

    data->_SaveFileName = "My Save";
    warnings.clear();
    data->CollectWarnings(warnings);
    EXPECT_EQ(warnings.size(), 2u) << "a name with a space is a key";
}

}  // namespace
}  // namespace QuorvelGameKit::testing
