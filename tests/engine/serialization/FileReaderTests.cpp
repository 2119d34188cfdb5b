#include "engine/serialization/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TestContext.h"
#include "engine/serialization/FileOperations.h"
#include "engine/serialization/Json.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Each of these once blocked forever (a pipe with no writer), read until memory ran out
// (/dev/zero) or allocated the size the file claims (a sparse 8 GiB file). Each is refused at
// once, through the call saves use and the call content uses alike, and leaves nothing read.
TEST(FileReader, RefusesAnythingButARegularFileWithinTheLimit) {
    TempFolder folder;
    const std::filesystem::path pipe = folder.path() / "pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path sparse = folder.path() / "sparse.json";
    {
        const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, int64_t{8} << 30), 0);
        ::close(fd);
    }
    const struct {
        std::filesystem::path path;
        const char* reason;
    } cases[] = {
        {folder.path(), "is a directory, not a file"},
        {"/dev/zero", "is not a regular file (a device, a pipe or a socket)"},
        {sparse, "is over the size limit of 67108864 bytes (maxFileKiB in project.json)"},
        {pipe, "is not a regular file (a device, a pipe or a socket)"},
        {folder.path() / "missing.json", "cannot be opened (No such file or directory)"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.path.string());
        std::string bytes = "left from before";
        const std::error_code code = ReadWholeFile(bad.path, bytes);
        ASSERT_TRUE(code);
        EXPECT_EQ(DescribeReadError(code), bad.reason);
        EXPECT_TRUE(bytes.empty());
        std::string text;
        EXPECT_EQ(FileOperations::System().ReadFile(bad.path, text), code);
    }
}

TEST(FileReader, ReadsAFileJustAtTheLimitAndRefusesOneByteMore) {
    TempFolder folder;
    const FileReader::LimitScope limit(100);
    const std::string at(100, 'a');
    WriteBytes(folder.path() / "at", at);
    WriteBytes(folder.path() / "over", at + "b");
    WriteBytes(folder.path() / "empty", "");

    std::string bytes;
    EXPECT_FALSE(ReadWholeFile(folder.path() / "at", bytes));
    EXPECT_EQ(bytes, at);
    EXPECT_FALSE(ReadWholeFile(folder.path() / "empty", bytes));
    EXPECT_EQ(bytes, "");
    const std::error_code over = ReadWholeFile(folder.path() / "over", bytes);
    EXPECT_EQ(over, FileReadError::OverTheSizeLimit);
    EXPECT_EQ(DescribeReadError(over), "is over the size limit of 100 bytes (maxFileKiB in project.json)");
    EXPECT_TRUE(bytes.empty());
}

// A save file read whole keeps the bytes after a NUL, and the parser refuses them at their place.
TEST(FileReader, ASaveFileWithANulAndGarbageAfterItsDocumentIsRefused) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "save.json";
    using namespace std::string_literals;
    WriteBytes(file, "{\"score\":3}\0garbage"s);
    std::string text;
    ASSERT_FALSE(FileOperations::System().ReadFile(file, text));
    EXPECT_EQ(text.size(), 19u);
    JsonParseError error;
    EXPECT_FALSE(ParseJson(text, error));
    EXPECT_THAT(error.message, HasSubstr("NUL byte (byte 11)"));
    EXPECT_EQ(error.column, 12u);
}

}  // namespace
}  // namespace engine::testing
