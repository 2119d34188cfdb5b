/*
 * Pins how a DataPack keeps string pairs in an ordered list, looks them up by key and turns typed
 * values into text, then saves and reloads one through SaveLoad. Entry order and exact text
 * matter, because the saved file is compared character for character.
 */
#include <gtest/gtest.h>

#include <string>

#include "PersistenceTest.h"
#include "kit/persistence/DataPack.h"
#include "kit/persistence/SaveLoad.h"

namespace QuorvelGameKit::testing {
namespace {

TEST(DataPackTest, SetReplacesTheValueOfAKeyOrAppendsAnEntry) {
    DataPack pack;
    EXPECT_EQ(pack.Get("a"), std::nullopt);
    pack.Set("a", "1");
    pack.Set("a", "2");
    pack.Set("b", "");
    pack.Set("A", "upper");
    // Four calls leave three entries: the second "a" replaced the first, while "A" is another key
    // because case matters.
    ASSERT_EQ(pack._data._list.size(), 3u);
    EXPECT_EQ(pack._data._list[0].Key, "a");
    EXPECT_EQ(pack._data._list[1].Key, "b");
    EXPECT_EQ(pack.Get("a"), "2");
    EXPECT_EQ(pack.Get("b"), "") << "an empty value is still a value";
    EXPECT_EQ(pack.Get("A"), "upper");
    EXPECT_EQ(pack.Get("c"), std::nullopt);
}

TEST(DataPackTest, TheFirstOfTwoEntriesWithOneKeyWins) {
    DataPack::BasicVarList list;
    // Set cannot produce two entries with one key, so the list is filled directly.
    list._list = {{"k", "first"}, {"k", "second"}};
    EXPECT_EQ(list.Get("k"), "first");
    EXPECT_EQ(list.GetVar("k"), &list._list[0]);
    list.Set("k", "changed");
    EXPECT_EQ(list._list[0].Value, "changed");
    EXPECT_EQ(list._list[1].Value, "second");
    EXPECT_EQ(list.GetVar("missing"), nullptr);
}

TEST(DataPackTest, SetVarStoresTheValuesOrdinaryTextAndAnswersTheEntry) {
    DataPack::BasicVarList list;
    DataPack::BasicVar& coins = list.SetVar("coins", 42);
    // Checked right away, so the test does not depend on the reference outliving later appends.
    EXPECT_EQ(&coins, &list._list[0]);
    list.SetVar("speed", 0.1f);
    list.SetVar("muted", true);
    list.SetVar("name", std::string("Ada"));
    list.SetVar("title", "Sir");
    // Reuses entry 0, which is why five entries remain after six calls.
    DataPack::BasicVar& again = list.SetVar("coins", -7);
    EXPECT_EQ(&again, &list._list[0]);
    EXPECT_EQ(list.Get("coins"), "-7");
    EXPECT_EQ(list.Get("speed"), "0.1");
    EXPECT_EQ(list.Get("muted"), "true");
    EXPECT_EQ(list.Get("name"), "Ada");
    EXPECT_EQ(list.Get("title"), "Sir");
    EXPECT_EQ(list._list.size(), 5u);
}

class DataPackFileTest : public PersistenceTest {};

TEST_F(DataPackFileTest, TheFileHoldsTheEntriesInOrderWithJsonValuesAsEscapedText) {
    DataPack empty;
    ASSERT_TRUE(SaveLoad::Save(empty, "GameData"));
    EXPECT_EQ(ReadText(FileOf("GameData")), R"({"_data":{"_list":[],"_Self":{"instanceID":0}}})");

    // The level text has quotes and backslashes of its own, so saving escapes it once more: \" in
    // the value becomes \\\" in the file, and loading has to undo exactly one layer.
    const std::string level = R"({"_LevelNumber":3,"_Name":"Ice \"cave\"\\1"})";
    DataPack pack;
    pack.Set("b", "first in");
    pack.Set("LevelManager", level);
    pack.Set("a", "line\nbreak");
    // Replacing "b" last still leaves it in first place in the file.
    pack.Set("b", "replaced");
    ASSERT_TRUE(SaveLoad::Save(pack, "GameData"));
    EXPECT_EQ(ReadText(FileOf("GameData")),
              R"({"_data":{"_list":[{"Key":"b","Value":"replaced"},)"
              R"({"Key":"LevelManager","Value":"{\"_LevelNumber\":3,\"_Name\":\"Ice \\\"cave\\\"\\\\1\"}"},)"
              R"({"Key":"a","Value":"line\nbreak"}],"_Self":{"instanceID":0}}})");

    const std::optional<DataPack> loaded = SaveLoad::Load<DataPack>("GameData");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Get("LevelManager"), level);
    EXPECT_EQ(loaded->Get("a"), "line\nbreak");
    EXPECT_EQ(loaded->_data._list.size(), 3u);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
