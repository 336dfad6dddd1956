/*
 * Checks that EnsureDirectoryExists makes a whole chain of folders, with either kind of slash, and
 * ends the program when it cannot.
 */
#include "TestSupport.h"

#include "engine/SystemFunctions.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace
{
TEST(EnsureDirectoryExistsTest, CreatesEveryMissingLevel)
{
    testsupport::TempDir dir;
    std::string deep = dir / "a/b/c/d";
    EnsureDirectoryExists(deep);
    EXPECT_TRUE(fs::is_directory(deep));
    // Existing paths, whole or in part, are fine.
    EnsureDirectoryExists(deep);
    EnsureDirectoryExists(dir / "a/b/e");
    EXPECT_TRUE(fs::is_directory(dir / "a/b/e"));
    EnsureDirectoryExists(dir.str());
}

TEST(EnsureDirectoryExistsTest, BackslashesSeparateLevelsToo)
{
    testsupport::TempDir dir;
    EnsureDirectoryExists(dir.str() + "\\x\\y/z");
    EXPECT_TRUE(fs::is_directory(dir / "x/y/z"));
}

TEST(EnsureDirectoryExistsTest, RelativePathsStartAtTheWorkingFolder)
{
    testsupport::TempDir dir;
    // The old working folder is put back before the temporary one is removed, and later tests
    // start from where they expect.
    fs::path old = fs::current_path();
    fs::current_path(dir.path());
    EnsureDirectoryExists("rel/one");
    fs::current_path(old);
    EXPECT_TRUE(fs::is_directory(dir / "rel/one"));
}

using EnsureDirectoryExistsDeathTest = ::testing::Test;

// A plain file stands where a folder is needed, so creation fails with ENOTDIR. That error number
// becomes the exit code, and the message goes to stderr.
TEST_F(EnsureDirectoryExistsDeathTest, AFolderThatCannotBeMadeEndsTheProgram)
{
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "file", "x");
    std::string below = dir / "file/sub";
    EXPECT_EXIT(EnsureDirectoryExists(below), ::testing::ExitedWithCode(ENOTDIR), "WindowsError");
}
} // namespace
