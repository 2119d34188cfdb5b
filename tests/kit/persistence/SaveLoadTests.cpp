/*
 * Drives SaveLoad against real files in a test data folder and checks three things side by side:
 * what a load returns, what text each file then holds, and what was logged. A save writes
 * Progress.json and turns the text it replaces into Progress.json.bak; a text that cannot be
 * loaded moves to a .corrupt name, and the backup is loaded in its place. Damage comes either from
 * bad text written straight to the folder or from a FaultyFileOperations, which has to be
 * installed through a FileOperations::Scope before the call it should disturb. The last recovery
 * test records the file operations of one run and replays that run once for each point at which it
 * could stop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "PersistenceTest.h"
#include "engine/core/GameObject.h"
#include "engine/serialization/FaultyFileOperations.h"
#include "engine/serialization/FileOperations.h"
#include "kit/persistence/SaveLoad.h"

namespace QuorvelGameKit::testing {
namespace {

namespace fs = std::filesystem;
using engine::FaultyFileOperations;
using engine::LogLevel;
using Op = FaultyFileOperations::Operation;

struct Progress {
    // The initial value is one that no test saves, so a loaded 7 can only mean that the text had
    // no level.
    int32_t level = 7;
    std::string name;
    // Saved as the object's instance ID, so it resolves to the same pointer as long as that object
    // still exists.
    engine::Ref<engine::GameObject> owner;
    // The order of these calls is the order of the members in the saved text, which the first test
    // compares character by character.
    void Reflect(engine::Reflector& r) {
        r.Field("level", level);
        r.Field("name", name);
        r.Field("owner", owner);
    }
};

// Leaves owner unset; a test that needs the reference assigns it afterwards.
Progress MakeProgress(int32_t level, std::string name) {
    Progress progress;
    progress.level = level;
    progress.name = std::move(name);
    return progress;
}

// The generic category makes the code's message the system's own text for the errno value, which
// tests search for in the log: EIO reads "Input/output error".
std::error_code Errno(int value) { return {value, std::generic_category()}; }

// Adds nothing to the shared fixture, but gives these tests a suite name and the later fixtures a
// common base.
class SaveLoadTest : public PersistenceTest {};

TEST_F(SaveLoadTest, SavesTheCompactFormUnderTheKeyAndLogsTheFullPath) {
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    // The quotes inside the name make the writer escape them and the reader undo that, so the
    // round trip covers both directions.
    Progress progress = MakeProgress(3, "Ada \"the\" first");
    progress.owner = owner;
    EXPECT_FALSE(SaveLoad::Exists("Progress"));
    ASSERT_TRUE(SaveLoad::Save(progress, "Progress"));

    // The whole text is compared, so added whitespace, another member order or a different form of
    // the reference would fail here.
    EXPECT_EQ(ReadText(FileOf("Progress")),
              "{\"level\":3,\"name\":\"Ada \\\"the\\\" first\",\"owner\":{\"instanceID\":" +
                  std::to_string(owner->GetInstanceID()) + "}}");
    // Comparing the full list also proves that the save logged exactly one info line.
    EXPECT_EQ(context.log().Texts(LogLevel::Info),
              std::vector<std::string>{"Save complete " + FileOf("Progress").string()});
    EXPECT_TRUE(SaveLoad::Exists("Progress"));

    const std::optional<Progress> loaded = SaveLoad::Load<Progress>("Progress");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->level, 3);
    EXPECT_EQ(loaded->name, "Ada \"the\" first");
    EXPECT_EQ(loaded->owner.Get(), owner);
    EXPECT_TRUE(context.log().Texts(LogLevel::Error).empty());
}

TEST_F(SaveLoadTest, LoadingTakesWhatTheFileHasAndIgnoresTheRest) {
    // Written by hand with spaces, an unknown array ahead of a known member, and no level: the
    // reader must step over the array and still find the name.
    WriteText(FileOf("Progress"), R"({ "extra": [1, 2], "name": "Bo" })");
    const std::optional<Progress> loaded = SaveLoad::Load<Progress>("Progress");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->level, 7) << "a member the file lacks keeps its initial value";
    EXPECT_EQ(loaded->name, "Bo");
}

TEST_F(SaveLoadTest, MakesTheDataFolderWhenItIsMissing) {
    // Two levels are missing, so creating just the innermost folder would not be enough.
    const fs::path folder = context.dataFolder() / "not" / "yet";
    context.world().dataFolder(folder);
    ASSERT_TRUE(SaveLoad::Save(MakeProgress(1, "x"), "Progress"));
    EXPECT_TRUE(fs::is_regular_file(folder / "Progress.json"));
}

TEST_F(SaveLoadTest, DeleteRemovesTheFileAndItsBackupAndAMissingFileIsNoError) {
    ASSERT_TRUE(SaveLoad::Save(MakeProgress(1, "one"), "Progress"));
    // The second save is what brings the backup into being: the file of "one" becomes
    // Progress.json.bak when "two" replaces it.
    ASSERT_TRUE(SaveLoad::Save(MakeProgress(2, "two"), "Progress"));
    ASSERT_TRUE(fs::exists(context.dataFolder() / "Progress.json.bak"));
    // A text set aside is not part of the save, so Delete must leave it even though its name
    // starts like the file's.
    WriteText(context.dataFolder() / "Progress.json.corrupt", "kept");

    SaveLoad::Delete("Progress");
    EXPECT_FALSE(SaveLoad::Exists("Progress"));
    EXPECT_FALSE(fs::exists(context.dataFolder() / "Progress.json.bak"));
    EXPECT_EQ(ReadText(context.dataFolder() / "Progress.json.corrupt"), "kept");
    // One key whose file is already gone and one that never had a file: both calls must stay
    // silent, which the empty error log below confirms.
    SaveLoad::Delete("Progress");
    SaveLoad::Delete("NeverSaved");
    EXPECT_TRUE(context.log().Texts(LogLevel::Error).empty());
}

// Keys name files inside the data folder and nothing else. A decoy stands where a key that
// leads out of the folder would land; every operation with such a key is refused and touches
// neither it nor the folder.
struct KeyCase {
    const char* label;
    // Held as std::string rather than a C string because one key contains a NUL byte in its
    // middle.
    std::string key;
    // GoogleTest finds this by argument-dependent lookup and prints the label, so raw control
    // characters do not reach the test output.
    friend void PrintTo(const KeyCase& key, std::ostream* out) { *out << key.label; }
};

class SaveLoadKeyTest : public SaveLoadTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SaveLoadKeyTest, ARefusedKeyTouchesNoFile) {
    // The data folder is moved one level down so that "../escape" plus ".json" would land exactly
    // on the decoy in the parent folder.
    const fs::path saves = context.dataFolder() / "saves";
    fs::create_directories(saves);
    context.world().dataFolder(saves);
    const fs::path decoy = context.dataFolder() / "escape.json";
    WriteText(decoy, "decoy");
    std::string key = GetParam().key;
    // The folder's path is known only at run time, after the parameters are written down, so "ABS"
    // stands in for it: "ABS/escape" becomes the outer folder's path plus "/escape". Calling rfind
    // with position 0 tests for a prefix.
    if (key.rfind("ABS", 0) == 0) key = context.dataFolder().string() + key.substr(3);

    EXPECT_FALSE(SaveLoad::IsValidKey(key));
    EXPECT_FALSE(SaveLoad::Save(MakeProgress(1, "x"), key));
    EXPECT_FALSE(SaveLoad::Exists(key));
    EXPECT_FALSE(SaveLoad::Load<Progress>(key).has_value());
    SaveLoad::Delete(key);

    EXPECT_EQ(ReadText(decoy), "decoy");
    EXPECT_TRUE(fs::is_empty(saves));
    // The calls above all used the same refused key, yet the log may hold one line about it.
    EXPECT_EQ(CountLines(context.log(), LogLevel::Error, "refused the save key"), 1) << "once, not at every call";
    // The cast matters where char is signed: a byte of 0x80 or more would otherwise be negative
    // and fail the comparison.
    for (const std::string& line : context.log().Texts(LogLevel::Error))
        for (char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "control characters are shown escaped";
    EXPECT_TRUE(context.log().Texts(LogLevel::Info).empty());
}

// "esc\x01" and "ape" are separate literals because a hex escape takes every hex digit that
// follows, and 'a' is one. The NUL key passes its length, 6 + 1 + 5 = 12, since a plain C string
// would end after "escape". TooLong is a single character over the limit; the longest allowed key
// is used in the next test. The labels become test names, so they may hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(BadKeys, SaveLoadKeyTest,
                         ::testing::Values(KeyCase{"Empty", ""}, KeyCase{"Dot", "."}, KeyCase{"DotDot", ".."},
                                           KeyCase{"ParentFolder", "../escape"}, KeyCase{"Subfolder", "sub/escape"},
                                           KeyCase{"AbsolutePath", "ABS/escape"}, KeyCase{"Backslash", "..\\escape"},
                                           KeyCase{"ControlCharacter", std::string("esc\x01"
                                                                                   "ape")},
                                           KeyCase{"Newline", "a\nb"},
                                           KeyCase{"NulCharacter", std::string("escape\0.json", 12)},
                                           KeyCase{"DelCharacter", "a\x7f"},
                                           KeyCase{"TooLong", std::string(SaveLoad::kMaxKeyLength + 1, 'a')}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.label); });

// Keys are used unchanged: spaces, other scripts and punctuation are file names like any other,
// up to the longest name whose every companion file (".json.corrupt.9999") the file system takes.
TEST_F(SaveLoadTest, AnyFileNameIsAKeyAndNamesItsFileUnchanged) {
    // These sit close to the refused keys: "..dots" and ".hidden" start with dots without being
    // "." or "..", and the last key is exactly kMaxKeyLength long. The literal is split before
    // "cial" because 'c' would be read as part of the hex escape. The list needs a file system
    // that accepts characters such as '*', '?' and '|' in names.
    for (const std::string& key :
         {std::string("GameData"), std::string("a"), std::string("level-1_b.c"), std::string("..dots"),
          std::string(".hidden"), std::string("My Save"),
          std::string("sp\xc3\xa9"
                      "cial \xe5\xad\x98\xe6\xa1\xa3"),
          std::string("C:colon"), std::string("a'b\"c*?<>|"), std::string(SaveLoad::kMaxKeyLength, 'z')}) {
        EXPECT_TRUE(SaveLoad::IsValidKey(key)) << key;
        EXPECT_TRUE(SaveLoad::Save(MakeProgress(1, key), key)) << key;
        EXPECT_TRUE(SaveLoad::Exists(key)) << key;
        EXPECT_TRUE(fs::is_regular_file(context.dataFolder() / (key + ".json"))) << key;
        const std::optional<Progress> loaded = SaveLoad::Load<Progress>(key);
        ASSERT_TRUE(loaded.has_value()) << key;
        // Each save stores its own key as the name, so two keys that ended up in one file would
        // show here.
        EXPECT_EQ(loaded->name, key);
    }
    // The longest key's companions fit too: a corrupt file is set aside beside it.
    const std::string longest(SaveLoad::kMaxKeyLength, 'z');
    ASSERT_TRUE(SaveLoad::Save(MakeProgress(2, longest), longest)) << "the first save's file is now the backup";
    // A lone brace cannot be parsed, which forces the load to create the .corrupt name, longer
    // than that of the file or its backup.
    WriteText(context.dataFolder() / (longest + ".json"), "{");
    EXPECT_TRUE(SaveLoad::Load<Progress>(longest).has_value()) << "falls back on the backup";
    EXPECT_TRUE(fs::is_regular_file(context.dataFolder() / (longest + ".json.corrupt")));
}

class SaveLoadRecoveryTest : public SaveLoadTest {
protected:
    // The suffix is joined to the name before the path is built, because operator/ would make it a
    // component of its own: ".bak" gives Progress.json.bak.
    fs::path Beside(const char* suffix) { return context.dataFolder() / (std::string("Progress.json") + suffix); }
};

TEST_F(SaveLoadRecoveryTest, AnUnparsableFileIsSetAsideAndItsBackupLoadedAndPutBack) {
    ASSERT_TRUE(SaveLoad::Save(MakeProgress(1, "one"), "Progress"));
    // Read now because the next save turns this very text into the backup. The dereference relies
    // on the save asserted just before.
    const std::string backupText = *ReadText(FileOf("Progress"));
    ASSERT_TRUE(SaveLoad::Save(MakeProgress(2, "two"), "Progress"));
    // Written past SaveLoad, so no backup is made of "two" and Progress.json.bak still holds
    // "one".
    WriteText(FileOf("Progress"), "{\"level\":2,\"na");  // cut short by a crash of old

    const std::optional<Progress> loaded = SaveLoad::Load<Progress>("Progress");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->level, 1);
    EXPECT_EQ(loaded->name, "one");
    EXPECT_EQ(ReadText(Beside(".corrupt")), "{\"level\":2,\"na");
    EXPECT_EQ(ReadText(FileOf("Progress")), backupText) << "the backup is the file again";

    const std::vector<std::string> errors = context.log().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(FileOf("Progress").string() + ":1:", 0), 0u) << "file and position first: " << errors[0];
    EXPECT_NE(errors[0].find("Progress.json.corrupt"), std::string::npos) << errors[0];
}

TEST_F(SaveLoadRecoveryTest, AFileOfTheWrongShapeCountsAsUnparsable) {
    WriteText(FileOf("Progress"), "{\"level\":\"three\"}");
    EXPECT_FALSE(SaveLoad::Load<Progress>("Progress").has_value()) << "and there is no backup";
    // The column counts from 1: {"level": takes nine characters, so the value that has the wrong
    // type starts at column 10.
    EXPECT_TRUE(context.log().Contains(FileOf("Progress").string() + ":1:10: level: expected an integer"));
    EXPECT_EQ(ReadText(Beside(".corrupt")), "{\"level\":\"three\"}");
    // The only file was moved aside and there is no backup, so nothing is left under the key.
    EXPECT_FALSE(SaveLoad::Exists("Progress"));
}

TEST_F(SaveLoadRecoveryTest, EarlierCorruptCopiesAreNeverReplaced) {
    // The first .corrupt name is already taken, so the text "second" has to go to .corrupt.1.
    WriteText(Beside(".corrupt"), "first");
    WriteText(Beside(".bak"), "not json either");
    WriteText(FileOf("Progress"), "second");
    EXPECT_FALSE(SaveLoad::Load<Progress>("Progress").has_value());
    EXPECT_EQ(ReadText(Beside(".corrupt")), "first");
    EXPECT_EQ(ReadText(Beside(".corrupt.1")), "second");
    EXPECT_TRUE(context.log().Contains("the backup cannot be read either"));

    // Saving goes on after the failed load, and two saves replace both the file and its backup;
    // the texts set aside must survive that.
    ASSERT_TRUE(SaveLoad::Save(MakeProgress(5, "fresh"), "Progress"));
    ASSERT_TRUE(SaveLoad::Save(MakeProgress(6, "fresher"), "Progress"));
    EXPECT_EQ(ReadText(Beside(".corrupt")), "first");
    EXPECT_EQ(ReadText(Beside(".corrupt.1")), "second");
}

TEST_F(SaveLoadRecoveryTest, AFileThatCannotBeReadIsSetAsideLikeAnUnparsableOne) {
    ASSERT_TRUE(SaveLoad::Save(MakeProgress(1, "one"), "Progress"));
    const std::string backupText = *ReadText(FileOf("Progress"));
    ASSERT_TRUE(SaveLoad::Save(MakeProgress(2, "two"), "Progress"));
    // This text is perfectly good; only reading it will fail. It is kept to show that the file is
    // moved aside unchanged.
    const std::string unreadText = *ReadText(FileOf("Progress"));
    FaultyFileOperations ops;
    // The fault is tied to Progress.json, so the backup beside it can still be read and loaded.
    ops.FailOn(Op::ReadFile, "Progress.json", Errno(EIO));
    engine::FileOperations::Scope scope(ops);

    const std::optional<Progress> loaded = SaveLoad::Load<Progress>("Progress");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->name, "one");
    EXPECT_EQ(ReadText(Beside(".corrupt")), unreadText);
    EXPECT_EQ(ReadText(FileOf("Progress")), backupText);
    EXPECT_TRUE(context.log().Contains(FileOf("Progress").string() + ": cannot be read: Input/output error"));
}

TEST_F(SaveLoadRecoveryTest, AFolderInTheFilesPlaceIsLeftWhereItIs) {
    // The inner folder makes the obstacle non-empty, so its contents show whether anything was
    // moved or removed.
    fs::create_directories(FileOf("Progress") / "inside");
    EXPECT_FALSE(SaveLoad::Exists("Progress"));
    EXPECT_FALSE(SaveLoad::Load<Progress>("Progress").has_value());
    EXPECT_TRUE(fs::is_directory(FileOf("Progress") / "inside"));
    EXPECT_FALSE(fs::exists(Beside(".corrupt")));
    // Save must give up rather than clear the folder away to make room.
    EXPECT_FALSE(SaveLoad::Save(MakeProgress(1, "x"), "Progress"));
    EXPECT_TRUE(context.log().Contains("something other than a file"));
}

// What stands at the file's place and at its backup's when a run starts; whatever it is, a
// load followed by two saves loses nothing: the backup is loaded when the file cannot be, and
// every text that cannot be loaded is kept aside.
struct StartCase {
    const char* label;
    std::optional<std::string> file;  // nothing: no file; "folder": a folder
    // Nothing means that no backup is written.
    std::optional<std::string> backup;
    // The level the load must return; nothing means that the load must fail.
    std::optional<int32_t> loadedLevel;
    std::vector<std::pair<std::string, std::string>> kept;  // suffix of Progress.json, text it holds after the saves
    friend void PrintTo(const StartCase& c, std::ostream* out) { *out << c.label; }
};

// The two texts carry different levels, 1 and 2, so a loaded level tells which of them it came
// from.
const std::string kGoodBackup = R"({"level":1,"name":"one"})";
const std::string kCutShort = R"({"level":2,"na)";

class SaveLoadStartTest : public SaveLoadRecoveryTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SaveLoadStartTest, NoTextIsLostByALoadAndTheTwoSavesAfterIt) {
    const StartCase& c = GetParam();
    // An empty optional compares unequal to any string, so a case without a file falls through
    // both branches and writes nothing.
    if (c.file == "folder")
        fs::create_directories(FileOf("Progress"));
    else if (c.file)
        WriteText(FileOf("Progress"), *c.file);
    if (c.backup) WriteText(Beside(".bak"), *c.backup);

    // Presence counts, not readability: BothCutShort exists although its load fails, and a backup
    // alone is enough.
    EXPECT_EQ(SaveLoad::Exists("Progress"), c.file != "folder" || c.backup.has_value());
    const std::optional<Progress> loaded = SaveLoad::Load<Progress>("Progress");
    // An assertion rather than an expectation, because the dereference of loadedLevel below needs
    // both to agree.
    ASSERT_EQ(loaded.has_value(), c.loadedLevel.has_value());
    if (loaded) {
        EXPECT_EQ(loaded->level, *c.loadedLevel);
    }
    // Only OnlyTheBackup gets here; the folder case also loads its backup but cannot put it back.
    // Using a backup because no file exists is a warning, not an error.
    if (loaded && !c.file) {
        EXPECT_EQ(ReadText(FileOf("Progress")), c.backup) << "the backup is the file again";
        EXPECT_EQ(
            context.log().Texts(LogLevel::Warning),
            std::vector<std::string>{"there is no save file " + FileOf("Progress").string() + ": loaded the backup " +
                                     Beside(".bak").string() + " in place of " + FileOf("Progress").string()});
        EXPECT_TRUE(context.log().Texts(LogLevel::Error).empty());
    }

    // The results are ignored on purpose: with a folder in the way these saves fail, and only the
    // kept texts matter.
    SaveLoad::Save(MakeProgress(5, "five"), "Progress");
    SaveLoad::Save(MakeProgress(6, "six"), "Progress");
    // Two saves are needed because the second one replaces the backup: after "five" and "six" the
    // backup holds "five", so an older text survives only if it was set aside.
    for (const auto& [suffix, text] : c.kept) EXPECT_EQ(ReadText(Beside(suffix.c_str())), text) << suffix;
}

// OnlyTheBackup lists nothing to keep, since its text was loaded and may be replaced like any
// older save. A bad backup is kept under .bak.corrupt, apart from the .corrupt name of the file
// itself.
INSTANTIATE_TEST_SUITE_P(
    States, SaveLoadStartTest,
    ::testing::Values(StartCase{"OnlyTheBackup", std::nullopt, kGoodBackup, 1, {}},
                      StartCase{"AFolderAndTheBackup", "folder", kGoodBackup, 1, {{".bak", kGoodBackup}}},
                      StartCase{"BothCutShort",
                                kCutShort,
                                "not json",
                                std::nullopt,
                                {{".corrupt", kCutShort}, {".bak.corrupt", "not json"}}},
                      StartCase{
                          "OnlyABackupCutShort", std::nullopt, kCutShort, std::nullopt, {{".bak.corrupt", kCutShort}}},
                      StartCase{"ACutShortFileAndItsBackup", kCutShort, kGoodBackup, 1, {{".corrupt", kCutShort}}}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.label); });

// A file that was read, though part of it could not be used, is copied aside before the first
// save replaces it, and only then.
TEST_F(SaveLoadRecoveryTest, AFilePartlyUnreadIsKeptBeforeTheFirstSaveReplacesIt) {
    // SaveLoad itself reads this text without trouble; it is the caller that finds part of it
    // unusable and says so with KeepBeforeNextSave.
    const std::string partly = R"({"level":3,"name":"record of the wrong shape"})";
    WriteText(FileOf("Progress"), partly);
    WriteText(Beside(".bak"), kGoodBackup);
    ASSERT_TRUE(SaveLoad::Load<Progress>("Progress").has_value());
    // This only marks the key; the copy is made by the next save, which is also when the warning
    // counted below is logged.
    SaveLoad::KeepBeforeNextSave("Progress");

    // After the first save the old text is also the backup, and the second save pushes it out.
    // From then on .corrupt is the only place that holds it.
    ASSERT_TRUE(SaveLoad::Save(MakeProgress(5, "five"), "Progress"));
    ASSERT_TRUE(SaveLoad::Save(MakeProgress(6, "six"), "Progress"));
    ASSERT_TRUE(SaveLoad::Save(MakeProgress(7, "seven"), "Progress"));
    EXPECT_EQ(ReadText(Beside(".corrupt")), partly);
    EXPECT_FALSE(fs::exists(Beside(".corrupt.1"))) << "one copy, before the first save only";
    EXPECT_EQ(CountLines(context.log(), LogLevel::Warning, "Progress.json.corrupt before it is replaced"), 1);

    // A save that cannot keep the copy does not replace the file.
    SaveLoad::KeepBeforeNextSave("Progress");
    const std::string current = *ReadText(FileOf("Progress"));
    FaultyFileOperations ops;
    // With both linking and opening a file for writing made to fail, no way of keeping a copy is
    // left. The save itself could fail here too, so the log line checked below is what shows that
    // the missing copy was the reason.
    ops.Fail(Op::Link, Errno(EPERM));
    ops.Fail(Op::OpenForWrite, Errno(ENOSPC));
    engine::FileOperations::Scope scope(ops);
    EXPECT_FALSE(SaveLoad::Save(MakeProgress(8, "eight"), "Progress"));
    EXPECT_EQ(ReadText(FileOf("Progress")), current);
    EXPECT_TRUE(context.log().Contains("no copy of it could be kept"));
}

// A run that starts with a cut-short file and a good backup sets the file aside, puts the
// backup back and saves once. Stopped before any one of its file operations (every operation
// from there on does nothing, as if the process had died), it leaves a folder from which the
// next start loads the newest data that was complete: the new save once it has taken the
// file's name, the backup before that. The cut-short text is kept aside in every case.
TEST_F(SaveLoadRecoveryTest, AStopAtAnyStepOfARecoveryLeavesTheNewestCompleteDataToLoad) {
    // Called before a fault scope is installed, so the starting state is always written in full.
    // The folder is emptied first, or a .corrupt left by the previous round would push the next
    // one to .corrupt.1.
    const auto prepare = [&] {
        fs::remove_all(context.dataFolder());
        fs::create_directories(context.dataFolder());
        WriteText(FileOf("Progress"), kCutShort);
        WriteText(Beside(".bak"), kGoodBackup);
    };
    // The good backup has level 1, so the new save gets 1 + 4 = 5. If nothing was loaded it gets
    // 0, which matches neither level accepted below.
    const auto recover = [] {
        const std::optional<Progress> loaded = SaveLoad::Load<Progress>("Progress");
        SaveLoad::Save(MakeProgress(loaded ? loaded->level + 4 : 0, "after recovery"), "Progress");
    };

    // Filled by a run without faults. The rounds below rely on a recovery making the same calls in
    // the same order each time.
    std::vector<FaultyFileOperations::Call> steps;
    {
        prepare();
        FaultyFileOperations ops;
        engine::FileOperations::Scope scope(ops);
        recover();
        steps = ops.calls();
    }
    // The save takes the file's name at the last rename onto it.
    std::size_t saved = steps.size();
    // Later matches overwrite earlier ones, because putting the backup back may also rename onto
    // this path. The start value, steps.size(), means that no such rename was found.
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].operation == Op::Rename && steps[i].path == FileOf("Progress")) saved = i;
    ASSERT_LT(saved, steps.size());
    // Guards the loop below: with hardly any steps recorded it would pass while testing almost
    // nothing.
    ASSERT_GE(steps.size(), 20u) << "set aside, restore and save";

    // The bound is inclusive: the extra last round runs without a stop and must meet the same
    // checks.
    for (std::size_t stopAt = 0; stopAt <= steps.size(); ++stopAt) {
        SCOPED_TRACE(stopAt < steps.size() ? "stopped before step " + std::to_string(stopAt) + " (" +
                                                 FaultyFileOperations::NameOf(steps[stopAt].operation) + " " +
                                                 steps[stopAt].path.filename().string() + ")"
                                           : std::string("not stopped"));
        prepare();
        {
            FaultyFileOperations ops;
            if (stopAt < steps.size()) {
                const Op operation = steps[stopAt].operation;
                // Crash wants the how-manyth call of its kind to stop at, not the overall step. If
                // step 7 is the third rename among steps 0 to 7, the count is 3; the + 1 makes the
                // range include the step itself.
                ops.Crash(operation, static_cast<int>(std::count_if(
                                         steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(stopAt) + 1,
                                         [&](const auto& step) { return step.operation == operation; })));
            }
            engine::FileOperations::Scope scope(ops);
            recover();
            // Without this, a round whose stop was never reached would pass as if it had been
            // tested. The scope ends right after it, so the next start works with the real file
            // operations.
            ASSERT_EQ(ops.crashed(), stopAt < steps.size());
        }
        ASSERT_TRUE(SaveLoad::Exists("Progress"));
        const std::optional<Progress> next = SaveLoad::Load<Progress>("Progress");
        ASSERT_TRUE(next.has_value());
        // The stop comes before the step, so at stopAt == saved the rename has not happened and
        // the backup's level 1 is due; from saved + 1 on it is 5.
        EXPECT_EQ(next->level, stopAt > saved ? 5 : 1);
        EXPECT_EQ(ReadText(Beside(".corrupt")), kCutShort);
        // A second copy would mean that the next start had set the same text aside again.
        EXPECT_FALSE(fs::exists(Beside(".corrupt.1")));
        // Whatever the stop left behind must not block later saves either.
        ASSERT_TRUE(SaveLoad::Save(MakeProgress(9, "next run"), "Progress"));
        EXPECT_EQ(SaveLoad::Load<Progress>("Progress")->level, 9);
    }
}

// A save that keeps failing the same way is reported once, until one succeeds again.
TEST_F(SaveLoadTest, ARepeatedFailureIsReportedOnceUntilASaveSucceeds) {
    ASSERT_TRUE(SaveLoad::Save(MakeProgress(1, "kept"), "Progress"));
    const std::string kept = *ReadText(FileOf("Progress"));
    FaultyFileOperations ops;
    // Fails from the first such call and keeps failing, so all three saves below hit the same
    // error.
    ops.Fail(Op::OpenForWrite, Errno(EACCES), 1, true);
    engine::FileOperations::Scope scope(ops);

    for (int i = 0; i < 3; ++i) EXPECT_FALSE(SaveLoad::Save(MakeProgress(2, "lost"), "Progress"));
    EXPECT_EQ(CountLines(context.log(), LogLevel::Error, FileOf("Progress").string()), 1);
    EXPECT_TRUE(context.log().Contains("Permission denied"));
    EXPECT_EQ(ReadText(FileOf("Progress")), kept);
    EXPECT_EQ(SavesLogged("Progress"), 1) << "a failed save is not reported as complete";

    ops.Clear();
    // Opening works again and writing fails instead. Count + 1 names the next write, however many
    // have been made so far.
    ops.Fail(Op::Write, Errno(ENOSPC), ops.Count(Op::Write) + 1, true);
    EXPECT_FALSE(SaveLoad::Save(MakeProgress(2, "lost"), "Progress"));
    EXPECT_EQ(CountLines(context.log(), LogLevel::Error, "No space left on device"), 1) << "a new reason is news";

    ops.Clear();
    // The success clears what was remembered, which is why the same "No space left on device"
    // counts a second time below.
    EXPECT_TRUE(SaveLoad::Save(MakeProgress(3, "saved"), "Progress"));
    EXPECT_EQ(SavesLogged("Progress"), 2);
    ops.Fail(Op::Write, Errno(ENOSPC), ops.Count(Op::Write) + 1, true);
    EXPECT_FALSE(SaveLoad::Save(MakeProgress(4, "lost"), "Progress"));
    EXPECT_EQ(CountLines(context.log(), LogLevel::Error, "No space left on device"), 2) << "reported again";
}

}  // namespace
}  // namespace QuorvelGameKit::testing
