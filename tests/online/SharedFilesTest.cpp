#include "SharedFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace
{
using vserver::OpenFile;
using vserver::SharedFiles;
namespace fs = std::filesystem;

// All that is left to read from the descriptor, from its start.
std::string ReadAll(const OpenFile& file)
{
    std::string bytes;
    char buffer[4096];
    for (off_t at = 0;;)
    {
        const ssize_t got = ::pread(file.Descriptor(), buffer, sizeof buffer, at);
        if (got <= 0)
        {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
}

class SharedFilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() /
                  ("veltrane_shared_files_" + std::to_string(::getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    fs::path folder_;
};

TEST_F(SharedFilesTest, AFileIsWrittenOnceAndEachAnswerOpensItsOwn)
{
    SharedFiles files(folder_.string());
    int loads = 0;
    const auto load = [&loads]
    {
        ++loads;
        return std::optional<std::string>("abc");
    };
    const SharedFiles::Found first = files.Open("vlt:1", load);
    const SharedFiles::Found second = files.Open("vlt:1", load);
    EXPECT_EQ(loads, 1);
    ASSERT_TRUE(first.file.IsOpen());
    ASSERT_TRUE(second.file.IsOpen());
    EXPECT_NE(first.file.Descriptor(), second.file.Descriptor());
    EXPECT_EQ(first.file.Size(), 3u);
    EXPECT_EQ(ReadAll(first.file), "abc");
    EXPECT_EQ(ReadAll(second.file), "abc");
    // A file that is not there is neither sent nor busy.
    const SharedFiles::Found none =
        files.Open("vlt:2", [] { return std::optional<std::string>(); });
    EXPECT_FALSE(none.file.IsOpen());
    EXPECT_FALSE(none.busy);
    // Nor is a key that names no file in the folder.
    EXPECT_FALSE(files.Open("../vlt:1", load).file.IsOpen());
    EXPECT_EQ(loads, 1);
}

// A file changed while an answer sends it: that answer still reads the file it opened, whole,
// and answers opened later read the new one.
TEST_F(SharedFilesTest, AChangedFileIsReadAnewWhileTheOldOneIsStillSent)
{
    SharedFiles files(folder_.string());
    const std::string old(300000, 'o');
    const SharedFiles::Found before =
        files.Open("jpg:7", [&] { return std::optional<std::string>(old); });
    files.Forget("jpg:7");
    const SharedFiles::Found after =
        files.Open("jpg:7", [] { return std::optional<std::string>("fresh"); });
    ASSERT_TRUE(before.file.IsOpen());
    ASSERT_TRUE(after.file.IsOpen());
    EXPECT_TRUE(ReadAll(before.file) == old);
    EXPECT_EQ(before.file.Size(), old.size());
    EXPECT_EQ(ReadAll(after.file), "fresh");
    // Written under another name and renamed into place: only the file itself is left.
    std::size_t names = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_))
    {
        ++names;
    }
    EXPECT_EQ(names, 1u);
}

// What an earlier run left in the folder is not sent: the store may have changed since.
TEST_F(SharedFilesTest, AnEarlierRunsFilesAreNotSent)
{
    fs::create_directories(folder_);
    {
        SharedFiles files(folder_.string());
        files.Open("vlt:3", [] { return std::optional<std::string>("stale"); });
    }
    SharedFiles files(folder_.string());
    const SharedFiles::Found found =
        files.Open("vlt:3", [] { return std::optional<std::string>("stored"); });
    ASSERT_TRUE(found.file.IsOpen());
    EXPECT_EQ(ReadAll(found.file), "stored");
}

// A file that cannot be written to the folder is neither missing nor busy: it cannot be sent
// now, and the host is told the path and the system's reason, once for each reason however
// many downloads it refuses.
TEST_F(SharedFilesTest, AFileThatCannotBeWrittenIsToldOnceForEachReason)
{
    std::vector<std::string> told;
    SharedFiles files(folder_.string(), [&told](const std::string& line) { told.push_back(line); });
    const auto bytes = [] { return std::optional<std::string>("bytes"); };
    // The folder made a plain file, then gone.
    fs::remove_all(folder_);
    std::ofstream(folder_) << "x";
    for (const char* key : {"vlt:4", "vlt:5", "jpg:4"})
    {
        const SharedFiles::Found found = files.Open(key, bytes);
        EXPECT_FALSE(found.file.IsOpen()) << key;
        EXPECT_TRUE(found.unwritable) << key;
        EXPECT_FALSE(found.busy) << key;
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "veltrane-server: cannot write " + (folder_ / "vlt-4.new").string() +
                           " for sending: Not a directory; downloads of stored files not copied "
                           "yet are refused");
    fs::remove(folder_);
    EXPECT_TRUE(files.Open("vlt:6", bytes).unwritable);
    EXPECT_TRUE(files.Open("vlt:7", bytes).unwritable);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(
        told[1].find((folder_ / "vlt-6.new").string() + " for sending: No such file or directory"),
        std::string::npos)
        << told[1];
    // The folder back, the file is written and sent, and nothing more is told.
    fs::create_directories(folder_);
    const SharedFiles::Found sent = files.Open("vlt:4", bytes);
    ASSERT_TRUE(sent.file.IsOpen());
    EXPECT_EQ(ReadAll(sent.file), "bytes");
    EXPECT_EQ(told.size(), 2u);
}

// A folder that cannot be made when the server starts is told at once.
TEST_F(SharedFilesTest, AFolderThatCannotBeMadeIsToldAtTheStart)
{
    fs::create_directories(folder_);
    std::ofstream(folder_ / "a-file") << "x";
    std::vector<std::string> told;
    SharedFiles blocked((folder_ / "a-file" / "below").string(),
                        [&told](const std::string& line) { told.push_back(line); });
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(
        told[0].find((folder_ / "a-file" / "below").string() + " for sending: Not a directory"),
        std::string::npos)
        << told[0];
    const SharedFiles::Found found =
        blocked.Open("vlt:4", [] { return std::optional<std::string>("bytes"); });
    EXPECT_FALSE(found.file.IsOpen());
    EXPECT_TRUE(found.unwritable);
    EXPECT_EQ(told.size(), 1u) << "the same reason";
}
} // namespace
