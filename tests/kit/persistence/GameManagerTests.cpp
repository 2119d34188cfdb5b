/*
 * Exercises GameManager, the owner of the "GameData" pack, together with GameData stores that
 * write save files too. The first _Instance call makes the manager on an object that survives
 * scene loads and reads the file; after that its timer runs the _BeforSave listeners and saves
 * each time ten seconds are passed. The tests then read the file, its .bak and .corrupt neighbours
 * and the captured log. A period takes forty frames plus one, so ticking kFramesPerPeriod + 1
 * frames yields one save. A file belongs to whoever claims it first, which the owner tests check
 * from both sides.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <ostream>
#include <string>

#include "PersistenceTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialization/FaultyFileOperations.h"
#include "engine/serialization/FileOperations.h"
#include "kit/persistence/GameData.h"
#include "kit/persistence/GameManager.h"

namespace QuorvelGameKit::testing {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// Exact text of a pack without entries, shared by the tests that expect an empty save.
constexpr const char* kEmptyPackText = R"({"_data":{"_list":[],"_Self":{"instanceID":0}}})";
// Ten seconds of frames: the next frame saves.
constexpr int kFramesPerPeriod = 40;

class GameManagerTest : public PersistenceTest {
protected:
    bool LoadScene(const char* name) {
        engine::ContentErrors errors;
        const bool loaded =
            engine::World::FindSystem<engine::SceneSystem>()->LoadNow(name, engine::LoadSceneMode::Single, errors);
        EXPECT_TRUE(loaded) << engine::JoinErrors(errors);
        return loaded;
    }
};

TEST_F(GameManagerTest, AFreshInstallStartsEmptyAndWritesTheFileAfterTenSecondsAndAFrame) {
    EXPECT_FALSE(GameManager::LocalInstance);
    GameManager* manager = GameManager::_Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(GameManager::_Instance(), manager);
    EXPECT_EQ(GameManager::LocalInstance.Get(), manager);
    EXPECT_EQ(manager->gameObject()->name(), "GameManager");
    EXPECT_EQ(engine::GameObject::Find("GameManager"), manager->gameObject());
    EXPECT_TRUE(manager->_Data._data._list.empty());

    int beforeSave = 0;
    manager->_BeforSave += [&] {
        ++beforeSave;
        EXPECT_EQ(SavesLogged("GameData"), beforeSave - 1) << "listeners run before the save";
        // Set inside the listener, so finding "1" in the file below proves that the save takes in
        // changes made by listeners.
        GameManager::_Instance()->_Data.Set("saves", std::to_string(beforeSave));
    };

    // 40 frames of 0.25 make 10.0, which reaches the period without exceeding it; the 41st frame
    // saves and puts the timer back to 0.
    context.Tick(kFramesPerPeriod);
    EXPECT_FALSE(fs::exists(FileOf("GameData")));
    EXPECT_EQ(manager->_tang, 10.0f);
    context.Tick();
    EXPECT_EQ(beforeSave, 1);
    EXPECT_EQ(ReadText(FileOf("GameData")),
              R"({"_data":{"_list":[{"Key":"saves","Value":"1"}],"_Self":{"instanceID":0}}})");
    EXPECT_EQ(SavesLogged("GameData"), 1);
    EXPECT_EQ(manager->_tang, 0.0f);

    context.Tick(kFramesPerPeriod);
    EXPECT_EQ(beforeSave, 1);
    context.Tick();
    EXPECT_EQ(beforeSave, 2);
    EXPECT_EQ(SavesLogged("GameData"), 2) << "rewritten every period";
    EXPECT_EQ(manager->_Data.Get("saves"), "2");
    // The listener counts into this scope; the save at the end of the world comes after it.
    manager->_BeforSave.Clear();
}

TEST_F(GameManagerTest, AFreshInstallWritesAnEmptyList) {
    GameManager::_Instance();
    context.Tick(kFramesPerPeriod + 1);
    EXPECT_EQ(ReadText(FileOf("GameData")), kEmptyPackText);
}

TEST_F(GameManagerTest, TheFirstUseLoadsTheFileOnce) {
    // The second "LevelManager" entry is a duplicate; lookups answer the first.
    WriteText(FileOf("GameData"), R"({"_data":{"_list":[{"Key":"LevelManager","Value":"{\"_LevelNumber\":4}"},)"
                                  R"({"Key":"LevelManager","Value":"shadowed"}],"_Self":{"instanceID":0}}})");
    GameManager* manager = GameManager::_Instance();
    EXPECT_EQ(manager->_Data.Get("LevelManager"), R"({"_LevelNumber":4})");

    // With the file gone, a second read could not give the old value.
    fs::remove(FileOf("GameData"));
    EXPECT_EQ(GameManager::_Instance()->_Data.Get("LevelManager"), R"({"_LevelNumber":4})") << "no second load";
}

TEST_F(GameManagerTest, TheManagerSurvivesSceneLoadsAndOneInASceneIsNotTheInstance) {
    context.UseAssets(kPersistenceContent);
    ASSERT_TRUE(LoadScene("Placed"));
    engine::GameObject* placed = engine::GameObject::Find("GameManager");
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(placed->GetComponent<GameManager>(), nullptr);

    GameManager* manager = GameManager::_Instance();
    EXPECT_NE(manager, placed->GetComponent<GameManager>());
    // A Ref can tell whether its object is still alive, so the check after the scene load does not
    // rely on a raw pointer to an object that might be gone.
    engine::Ref<GameManager> kept(manager);
    EXPECT_TRUE(kept->gameObject()->scene()->keepOnLoad());

    ASSERT_TRUE(LoadScene("Empty"));
    context.Tick();
    EXPECT_TRUE(kept.IsLive());
    EXPECT_EQ(GameManager::_Instance(), kept.Get());
}

// The placed manager never loaded the file: were it to save, its empty pack would replace the
// game's data every period.
TEST_F(GameManagerTest, AManagerPlacedInASceneNeverWritesTheFile) {
    context.UseAssets(kPersistenceContent);
    ASSERT_TRUE(LoadScene("Placed"));
    GameManager::_Instance()->_Data.Set("level", "3");
    // 82 frames hold two periods of the real manager; a save by the placed one would raise the
    // count above 2.
    context.Tick(2 * (kFramesPerPeriod + 1));
    EXPECT_EQ(SavesLogged("GameData"), 2);
    EXPECT_EQ(ReadText(FileOf("GameData")),
              R"({"_data":{"_list":[{"Key":"level","Value":"3"}],"_Self":{"instanceID":0}}})");
}

TEST_F(GameManagerTest, AManagerThatIsGoneIsMadeAgainAndLoadsTheFileAgain) {
    GameManager* first = GameManager::_Instance();
    first->_Data.Set("a", "1");
    // Puts the value on disk before the manager is destroyed, so that the next one can read it
    // from there.
    context.Tick(kFramesPerPeriod + 1);
    engine::Object::DestroyImmediate(first->gameObject());

    GameManager* second = GameManager::_Instance();
    // Not compared with first: the new object may occupy the freed address, so equal pointers
    // would prove nothing.
    EXPECT_NE(second, nullptr);
    EXPECT_TRUE(GameManager::LocalInstance.IsLive());
    EXPECT_EQ(second->_Data.Get("a"), "1");
}

TEST_F(GameManagerTest, AnUnreadableFileGivesTheBackupOrElseAnEmptyPackAndIsKept) {
    WriteText(FileOf("GameData") += ".bak", R"({"_data":{"_list":[{"Key":"a","Value":"from backup"}]}})");
    // Cut off in the middle of an entry, so parsing fails and the backup is used; the broken text
    // is kept as .corrupt.
    WriteText(FileOf("GameData"), "{\"_data\":{\"_list\":[{\"Key\":");
    EXPECT_EQ(GameManager::_Instance()->_Data.Get("a"), "from backup");
    EXPECT_EQ(ReadText(FileOf("GameData") += ".corrupt"), "{\"_data\":{\"_list\":[{\"Key\":");
    EXPECT_EQ(CountLines(context.log(), LogLevel::Error, FileOf("GameData").string() + ":1:"), 1);
}

TEST_F(GameManagerTest, AnUnreadableFileWithoutBackupGivesAnEmptyPack) {
    // Valid JSON, but an array where the pack needs an object, which counts as unreadable too.
    WriteText(FileOf("GameData"), "[]");
    GameManager* manager = GameManager::_Instance();
    EXPECT_TRUE(manager->_Data._data._list.empty());
    EXPECT_EQ(ReadText(FileOf("GameData") += ".corrupt"), "[]");
    context.Tick(kFramesPerPeriod + 1);
    EXPECT_EQ(ReadText(FileOf("GameData")), kEmptyPackText);
    EXPECT_EQ(ReadText(FileOf("GameData") += ".corrupt"), "[]") << "the next save leaves the kept file alone";
}

// A disk that stays full: one error for the whole run of failed saves, the last good file kept,
// and saving picks up again once there is room.
TEST_F(GameManagerTest, APeriodicSaveThatKeepsFailingIsReportedOnce) {
    GameManager* manager = GameManager::_Instance();
    manager->_Data.Set("a", "good");
    context.Tick(kFramesPerPeriod + 1);
    const std::string good = *ReadText(FileOf("GameData"));

    engine::FaultyFileOperations ops;
    // Writes fail with "no space left" until ops.Clear(). The scope is built on ops, so ops is
    // declared first and destroyed last.
    ops.Fail(engine::FaultyFileOperations::Operation::Write, {ENOSPC, std::generic_category()}, 1, true);
    engine::FileOperations::Scope scope(ops);
    manager->_Data.Set("a", "not written");
    // 123 frames give three attempts and not one per frame, so a failed save restarts the timer
    // just as a good one does.
    context.Tick(3 * (kFramesPerPeriod + 1));
    EXPECT_EQ(ops.Count(engine::FaultyFileOperations::Operation::Write), 3);
    EXPECT_EQ(context.log().Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(CountLines(context.log(), LogLevel::Error, FileOf("GameData").string()), 1);
    EXPECT_EQ(ReadText(FileOf("GameData")), good);

    ops.Clear();
    context.Tick(kFramesPerPeriod + 1);
    EXPECT_EQ(GameManager::_Instance()->_Data.Get("a"), "not written");
    EXPECT_NE(ReadText(FileOf("GameData"))->find("not written"), std::string::npos);
    // The first save and this one; failed attempts log no completion.
    EXPECT_EQ(SavesLogged("GameData"), 2);
}

// One file, one owner: of two that would write one file (the data pack and a store keyed
// "GameData", or two stores with one key), the second is refused, reads and writes nothing, and
// the first one's data stays in the file however their saves interleave.
enum class Who { Pack, PackKeyStore, StoreA, StoreB };

struct OwnersCase {
    const char* label;
    Who first;
    Who second;
    const char* key;
    // GoogleTest finds this by argument-dependent lookup and prints the label instead of raw
    // bytes.
    friend void PrintTo(const OwnersCase& c, std::ostream* out) { *out << c.label; }
};

class SaveFileOwnersTest : public GameManagerTest, public ::testing::WithParamInterface<OwnersCase> {
protected:
    // No marker is contained in another, so a text search can tell the owners apart.
    static const char* Marker(Who who) {
        switch (who) {
            case Who::Pack:
                return "PackRecord";
            case Who::PackKeyStore:
                return "PackKeyStoreEntry";
            case Who::StoreA:
                return "StoreAEntry";
            case Who::StoreB:
                return "StoreBEntry";
        }
        return "";
    }

    void Load(Who who) {
        if (who == Who::Pack) {
            GameManager::_Instance()->_Data.Set(Marker(who), "1");
            return;
        }
        GameData* store = engine::GameObject::Create(Marker(who))->AddComponent<GameData>();
        store->_SaveFileName = who == Who::PackKeyStore ? GameManager::kFileKey : "Progress";
        // Off, so the frames ticked to make the pack save do not make the stores save as well.
        store->_AutoSaveLoad.Constance = false;
        store->Load();
        GameData::Data::Ints entry;
        entry.name = Marker(who);
        // Added after Load, which would have replaced the entries. A refused store keeps the
        // marker in memory, so it would show up in the file if that store ever wrote.
        store->_Data._IntList.push_back(entry);
        stores_[static_cast<int>(who)] = store;
    }

    // Either way makes one save: the pack by ticking a full period, a store by a direct call.
    void Save(Who who) {
        if (who == Who::Pack)
            context.Tick(kFramesPerPeriod + 1);
        else
            stores_[static_cast<int>(who)]->Save();
    }

private:
    // Indexed by Who; the Pack slot stays null because the pack is reached through GameManager.
    GameData* stores_[4] = {};
};

TEST_P(SaveFileOwnersTest, TheSecondOwnerOfAFileIsRefused) {
    const OwnersCase& c = GetParam();
    Load(c.first);
    Load(c.second);
    // The refused owner saves both before and after the first one, so neither order may let its
    // marker in.
    Save(c.second);
    Save(c.first);
    Save(c.second);

    const std::optional<std::string> text = ReadText(FileOf(c.key));
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find(Marker(c.first)), std::string::npos) << *text;
    EXPECT_EQ(text->find(Marker(c.second)), std::string::npos) << *text;
    // The backup is checked as well, since a later save could have moved a wrongly written file
    // there; it may not exist.
    const std::optional<std::string> backup = ReadText(FileOf(c.key) += ".bak");
    if (backup) {
        EXPECT_EQ(backup->find(Marker(c.second)), std::string::npos) << *backup;
    }
    // The second owner makes a load and two saves, three chances to report, but one line is
    // expected.
    EXPECT_EQ(CountLines(context.log(), LogLevel::Error, std::string("refused the save key \"") + c.key + "\""), 1)
        << "once, not at every call";
    EXPECT_EQ(context.log().Texts(LogLevel::Error).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Pairs, SaveFileOwnersTest,
                         ::testing::Values(OwnersCase{"PackThenStore", Who::Pack, Who::PackKeyStore, "GameData"},
                                           OwnersCase{"StoreThenPack", Who::PackKeyStore, Who::Pack, "GameData"},
                                           OwnersCase{"TwoStoresOneKey", Who::StoreA, Who::StoreB, "Progress"}),
                         [](const ::testing::TestParamInfo<OwnersCase>& info) {
                             // Test names come from the labels, so these must be unique and hold
                             // only letters, digits or underscores.
                             return std::string(info.param.label);
                         });

TEST_F(GameManagerTest, AStoreFreedByItsDestructionLeavesTheFileToTheNext) {
    GameData* first = engine::GameObject::Create("First")->AddComponent<GameData>();
    first->_SaveFileName = "Progress";
    first->_AutoSaveLoad.Constance = false;
    first->Load();
    // Destroying the owner must release the file; otherwise the second store would be refused and
    // its save would not be logged.
    engine::Object::DestroyImmediate(first->gameObject());
    GameData* second = engine::GameObject::Create("Second")->AddComponent<GameData>();
    second->_SaveFileName = "Progress";
    second->_AutoSaveLoad.Constance = false;
    second->Load();
    second->Save();
    EXPECT_EQ(SavesLogged("Progress"), 2) << "the first one's new file, and the second one's save";
    EXPECT_TRUE(context.log().Texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace QuorvelGameKit::testing
