#include "SharedFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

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

// A folder the file cannot be written to makes the answer busy, not missing.
TEST_F(SharedFilesTest, AFileThatCannotBeWrittenIsBusy)
{
    fs::create_directories(folder_);
    std::ofstream(folder_ / "a-file") << "x";
    SharedFiles blocked((folder_ / "a-file" / "below").string());
    const SharedFiles::Found found =
        blocked.Open("vlt:4", [] { return std::optional<std::string>("bytes"); });
    EXPECT_FALSE(found.file.IsOpen());
    EXPECT_TRUE(found.busy);
}
} // namespace
