/*
 * Runs SafeFileWriter in a temporary folder and checks what is on the disk after a save that
 * succeeds, fails at one step or stops midway, and after a damaged file is copied or moved aside.
 * Tests that need a fault set it on a FaultyFileOperations object, then install that object with
 * FileOperations::Scope, so the writer's calls go through it and are recorded. The helpers below
 * use the standard library directly, so results are read back without passing through the injected
 * faults.
 */
#include "engine/serialization/SafeFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/serialization/FaultyFileOperations.h"
#include "engine/serialization/FileOperations.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Op = FaultyFileOperations::Operation;

// Gives nullopt when no regular file is there, which keeps a missing file apart from an empty one.
// An empty optional equals no string, so comparing the result with a text also checks that the
// file exists.
std::optional<std::string> ReadText(const fs::path& path) {
    if (!fs::is_regular_file(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes in place, with no backup or temporary file. The stream is a temporary object, so the file
// is closed before the next statement runs.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so the names are sorted to compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

std::error_code Errno(int value) { return {value, std::generic_category()}; }

// Big enough that a half-written copy is plainly not the whole text.
std::string Content(const std::string& label) {
    std::string text = "{\"label\":\"" + label + "\",\"filler\":\"";
    // Labels of one letter give texts of equal length that differ all through the filler, so a mix
    // of Content("o") and Content("n") equals neither.
    text.append(4000, label[0]);
    return text + "\"}";
}

class SafeFileWriterTest : public ::testing::Test {
protected:
    // Must stay the first member: the two paths below are initialised from it, in declaration
    // order.
    testing::TempFolder folder;
    fs::path file = folder.path() / "GameData.json";
    fs::path backup = folder.path() / "GameData.json.bak";
};

TEST_F(SafeFileWriterTest, ReplacesTheWholeFileAndKeepsThePreviousOneAsBackup) {
    const fs::path nested = folder.path() / "made" / "on demand" / "Progress.json";
    ASSERT_TRUE(SafeFileWriter::Write(nested, "first"));
    EXPECT_EQ(ReadText(nested), "first");
    EXPECT_EQ(FolderEntries(nested.parent_path()), std::vector<std::string>{"Progress.json"}) << "no backup yet";

    ASSERT_TRUE(SafeFileWriter::Write(file, Content("a")));
    // Only one earlier version is kept: this save puts the long text in the backup, and the empty
    // save after it replaces that with "short".
    ASSERT_TRUE(SafeFileWriter::Write(file, "short"));
    EXPECT_EQ(ReadText(file), "short") << "a shorter text leaves nothing of the longer one behind";
    EXPECT_EQ(ReadText(backup), Content("a"));
    ASSERT_TRUE(SafeFileWriter::Write(file, ""));
    EXPECT_EQ(ReadText(file), "");
    EXPECT_EQ(ReadText(backup), "short");
    EXPECT_EQ(FolderEntries(folder.path()), (std::vector<std::string>{"GameData.json", "GameData.json.bak", "made"}));
}

// The new text is on the disk before it takes the file's name, and the name change is flushed
// after it is made.
TEST_F(SafeFileWriterTest, FlushesTheNewFileBeforeItTakesTheNameAndTheFolderAfterwards) {
    WriteText(file, "old");
    // Declared before the scope, so it is destroyed after it and outlives its own installation.
    FaultyFileOperations ops;
    FileOperations::Scope scope(ops);
    ASSERT_TRUE(SafeFileWriter::Write(file, "new"));

    std::vector<std::string> steps;
    for (const auto& call : ops.calls()) {
        // Status checks and removals are left out, so the list fixes the order of the steps that
        // matter and not how often the writer looks or cleans up.
        if (call.operation == Op::Status || call.operation == Op::Remove) continue;
        steps.push_back(std::string(FaultyFileOperations::NameOf(call.operation)) +
                        (call.path.empty() ? "" : " " + call.path.filename().string()));
    }
    // Link and Rename are listed by the name they create. The old file gets a second name,
    // GameData.json.bak.tmp, which is renamed over the backup; only then does the new text take
    // the main name. The main name thus leads to a complete file at every moment, and an existing
    // backup is replaced in one step.
    const std::vector<std::string> expected{
        "CreateDirectories " + folder.path().filename().string(),
        "OpenForWrite GameData.json.tmp",
        "Write",
        "Sync",
        "Close",
        "Link GameData.json.bak.tmp",
        "Rename GameData.json.bak",
        "Rename GameData.json",
        "SyncDirectory " + folder.path().filename().string(),
    };
    EXPECT_EQ(steps, expected);
}

struct Fault {
    const char* label;
    Op operation;
    int error;
    const char* reason;  // what the message must say
    // Found by GoogleTest through the argument type, so a failure shows the label instead of the
    // raw bytes of the struct.
    friend void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.label; }
};

class SafeFileWriterFaultTest : public SafeFileWriterTest, public ::testing::WithParamInterface<Fault> {};

// Each fault fails the save, names the file and the system's reason, leaves the previous file
// and its backup whole, and leaves no temporary file behind.
TEST_P(SafeFileWriterFaultTest, AFailedStepKeepsThePreviousFileWhole) {
    const Fault& fault = GetParam();
    // Two saves before any fault is set give both a file and a backup to protect: "older" moves to
    // the backup when the second text is saved.
    ASSERT_TRUE(SafeFileWriter::Write(file, "older"));
    ASSERT_TRUE(SafeFileWriter::Write(file, Content("o")));

    FaultyFileOperations ops;
    ops.Fail(fault.operation, Errno(fault.error));
    FileOperations::Scope scope(ops);
    std::string error;
    EXPECT_FALSE(SafeFileWriter::Write(file, Content("n"), &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(fault.reason), std::string::npos) << error;
    EXPECT_EQ(ReadText(file), Content("o"));
    // This matters most for RenameFails, since the first rename of a save is the one onto the
    // backup name.
    EXPECT_EQ(ReadText(backup), "older");
    EXPECT_EQ(FolderEntries(folder.path()), (std::vector<std::string>{"GameData.json", "GameData.json.bak"}));
}

// The reasons are the system's own texts for the errno values. The labels become part of the test
// names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, SafeFileWriterFaultTest,
                         ::testing::Values(Fault{"DiskFullMidway", Op::Write, ENOSPC, "No space left on device"},
                                           Fault{"FolderNotWritable", Op::OpenForWrite, EACCES, "Permission denied"},
                                           Fault{"FolderCannotBeMade", Op::CreateDirectories, EROFS,
                                                 "Read-only file system"},
                                           Fault{"FlushFails", Op::Sync, EIO, "Input/output error"},
                                           Fault{"CloseFails", Op::Close, EDQUOT, "Disk quota exceeded"},
                                           Fault{"RenameFails", Op::Rename, EACCES, "Permission denied"}),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.label); });

TEST_F(SafeFileWriterTest, AFolderStandingAtTheFilesPlaceIsRefusedAndLeftAlone) {
    // Creating a folder below the path makes GameData.json itself a folder.
    fs::create_directories(file / "inside");
    std::string error;
    EXPECT_FALSE(SafeFileWriter::Write(file, "new", &error));
    EXPECT_NE(error.find("something other than a file"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"GameData.json"});
}

TEST_F(SafeFileWriterTest, WhereLinksAreRefusedTheBackupIsACopy) {
    WriteText(file, Content("o"));
    FaultyFileOperations ops;
    ops.Fail(Op::Link, Errno(EPERM));
    FileOperations::Scope scope(ops);
    ASSERT_TRUE(SafeFileWriter::Write(file, "new"));
    EXPECT_EQ(ReadText(file), "new");
    EXPECT_EQ(ReadText(backup), Content("o"));
    // One flush is for the new text and one for the copied backup; a link would have added no file
    // data to flush.
    EXPECT_EQ(ops.Count(Op::Sync), 2) << "the copy is flushed too";
}

TEST_F(SafeFileWriterTest, AFolderFlushThatFailsIsReportedThoughTheNewFileIsInPlace) {
    WriteText(file, "old");
    FaultyFileOperations ops;
    ops.Fail(Op::SyncDirectory, Errno(EIO));
    FileOperations::Scope scope(ops);
    std::string error;
    // By this step both renames are done, so false does not mean that the old file is still there,
    // only that the change may not survive a power loss.
    EXPECT_FALSE(SafeFileWriter::Write(file, "new", &error));
    EXPECT_NE(error.find("flushing the folder"), std::string::npos) << error;
    EXPECT_EQ(ReadText(file), "new");
    EXPECT_EQ(ReadText(backup), "old");
}

// A crash before any one step of a save (and after the last) leaves the file with its old
// content or its new one, complete, and the next save goes through.
class SafeFileWriterCrashTest : public SafeFileWriterTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SafeFileWriterCrashTest, ACrashAtAnyStepLeavesTheOldOrTheNewFileComplete) {
    const bool hadFile = GetParam();
    const std::string oldText = Content("o");
    const std::string newText = Content("n");

    // A clean run lists the steps.
    std::vector<FaultyFileOperations::Call> steps;
    {
        testing::TempFolder scratch;
        // The same file name in another folder gives the same sequence of steps as the runs below.
        const fs::path probe = scratch.path() / "GameData.json";
        if (hadFile) WriteText(probe, oldText);
        FaultyFileOperations ops;
        FileOperations::Scope scope(ops);
        ASSERT_TRUE(SafeFileWriter::Write(probe, newText));
        steps = ops.calls();
    }
    ASSERT_GE(steps.size(), 6u);

    // The last round, with crashAt equal to the number of steps, sets no crash and checks the
    // complete save.
    for (std::size_t crashAt = 0; crashAt <= steps.size(); ++crashAt) {
        SCOPED_TRACE(crashAt < steps.size() ? std::string("crash before step ") + std::to_string(crashAt) + " (" +
                                                  FaultyFileOperations::NameOf(steps[crashAt].operation) + ")"
                                            : std::string("no crash"));
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        if (hadFile) WriteText(file, oldText);
        {
            FaultyFileOperations ops;
            if (crashAt < steps.size()) {
                const Op operation = steps[crashAt].operation;
                // Turns a position in the whole list into a count for one operation, including the
                // step itself: if the step is the second Rename in the list, nth is 2.
                const int nth =
                    static_cast<int>(std::count_if(steps.begin(), steps.begin() + crashAt + 1,
                                                   [&](const auto& s) { return s.operation == operation; }));
                ops.Crash(operation, nth);
            }
            FileOperations::Scope scope(ops);
            SafeFileWriter::Write(file, newText);
            // Shows that the chosen step was really reached; otherwise the round would pass
            // without testing a crash.
            ASSERT_EQ(ops.crashed(), crashAt < steps.size());
        }
        const std::optional<std::string> left = ReadText(file);
        // With no file beforehand, finding none is a valid result. With one, an empty optional
        // equals neither text, so a lost file fails here.
        if (left || hadFile) {
            ASSERT_TRUE(left == oldText || left == newText)
                << "a partial file: " << left.value_or("(none)").size() << " bytes";
        }
        if (const auto kept = ReadText(backup)) {
            // When there was no file at the start, oldText was never on the disk, so any backup at
            // all fails this check.
            EXPECT_EQ(*kept, oldText);
        }

        // The next run saves over whatever the crash left.
        ASSERT_TRUE(SafeFileWriter::Write(file, "after"));
        EXPECT_EQ(ReadText(file), "after");
        for (const std::string& name : FolderEntries(folder.path()))
            EXPECT_TRUE(name == "GameData.json" || name == "GameData.json.bak") << name << " left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(OverAFileOrNone, SafeFileWriterCrashTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "OverAnOldFile" : "WithNoFileYet");
                         });

// A link planted at either temporary name (the process may run as a user who can write where
// its owner cannot) is removed, never written through: the file it points to stays as it was.
class SafeFileWriterLinkTest : public SafeFileWriterTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SafeFileWriterLinkTest, ALinkAtATemporaryNameIsNotWrittenThrough) {
    const fs::path victim = folder.path() / "victim";
    WriteText(victim, "victim");
    WriteText(file, "old");
    fs::create_symlink(victim, folder.path() / (std::string("GameData.json") + GetParam()));
    FaultyFileOperations ops;
    ops.Fail(Op::Link, Errno(EPERM));  // the backup is then written as a copy, through its own temporary file
    FileOperations::Scope scope(ops);

    std::string error;
    ASSERT_TRUE(SafeFileWriter::Write(file, "new", &error)) << error;
    EXPECT_EQ(ReadText(victim), "victim");
    EXPECT_EQ(ReadText(file), "new");
    EXPECT_EQ(ReadText(backup), "old");
    // The planted link is gone from its temporary name, while the file it pointed to is still
    // listed.
    EXPECT_EQ(FolderEntries(folder.path()), (std::vector<std::string>{"GameData.json", "GameData.json.bak", "victim"}));
}

INSTANTIATE_TEST_SUITE_P(TemporaryNames, SafeFileWriterLinkTest, ::testing::Values(".tmp", ".bak.tmp"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // The suffixes contain dots, which test names may not, so the name
                             // comes from the position in the list above; reordering the values
                             // would swap the names.
                             return std::string(info.index == 0 ? "NewText" : "BackupCopy");
                         });

TEST_F(SafeFileWriterTest, KeepCopyLeavesTheFileInPlaceAndNeverReplacesAnEarlierCopy) {
    WriteText(folder.path() / "GameData.json.corrupt", "earlier");
    WriteText(file, "partly unreadable");
    const std::optional<fs::path> copy = SafeFileWriter::KeepCopy(file);
    ASSERT_TRUE(copy.has_value());
    // The plain .corrupt name is already taken, so the copy gets the first numbered one.
    EXPECT_EQ(copy->filename(), "GameData.json.corrupt.1");
    EXPECT_EQ(ReadText(*copy), "partly unreadable");
    EXPECT_EQ(ReadText(file), "partly unreadable");
    EXPECT_EQ(ReadText(folder.path() / "GameData.json.corrupt"), "earlier");

    FaultyFileOperations ops;
    ops.Fail(Op::Link, Errno(EPERM));
    FileOperations::Scope scope(ops);
    const std::optional<fs::path> copied = SafeFileWriter::KeepCopy(file);
    ASSERT_TRUE(copied.has_value()) << "where links are refused the copy is written";
    EXPECT_EQ(ReadText(*copied), "partly unreadable");
    // The suffix is added to a temporary path, so copied itself does not change.
    EXPECT_FALSE(fs::exists(fs::path(*copied) += ".tmp"));
}

TEST_F(SafeFileWriterTest, SetAsideNeverReplacesAnEarlierCopy) {
    for (const char* text : {"bad one", "bad two", "bad three"}) {
        WriteText(file, text);
        // Unlike KeepCopy this moves the file away, so each round has to write it again and the
        // next free name is used: .corrupt, then .corrupt.1, then .corrupt.2.
        ASSERT_TRUE(SafeFileWriter::SetAside(file).has_value());
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(ReadText(folder.path() / "GameData.json.corrupt"), "bad one");
    EXPECT_EQ(ReadText(folder.path() / "GameData.json.corrupt.1"), "bad two");
    EXPECT_EQ(ReadText(folder.path() / "GameData.json.corrupt.2"), "bad three");

    std::string error;
    EXPECT_FALSE(SafeFileWriter::SetAside(file, &error).has_value()) << "nothing to move";
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
