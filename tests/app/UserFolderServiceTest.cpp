// Where the game keeps the player's files, and what a start does to files that a killed
// run left there.
#include "NothingMadeAt.h"
#include "TestSupport.h"

#include "app/PrefsFile.h"
#include "app/UserFolderService.h"
#include "app/UserFolderTable.h"
#include "engine/GDebugLog.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using testsupport::ReadFile;
using testsupport::WriteFile;

// Adds nothing of its own: home_ and UserRoot() come from the shared fixture. The service behind
// UserFolders() keeps its root between calls, so a test sets that root, with CreateUserDirectories
// or UseUserRoot, before it relies on a path.
class UserFolderServiceTest : public testsupport::HomeFixture
{
};

TEST_F(UserFolderServiceTest, EveryFolderIndexGivesItsFolder)
{
    UserFolders().CreateUserDirectories();
    const std::string root = UserRoot();
    // The position in this list is the index under test, with the root itself at 0. If
    // kFolderCount grows without a new entry here, the last string stays empty and the directory
    // check below fails.
    const std::string expected[UserFolderTable::kFolderCount] = {
        root,
        root + "/ships",
        root + "/deployments",
        root + "/orders",
        root + "/campaignprogress",
        root + "/campaigncaptureddesigns",
        root + "/web/challengedata",
    };
    for (int index = 0; index < UserFolderTable::kFolderCount; ++index)
    {
        EXPECT_EQ(UserFolders().GetDirectory(index), expected[index]) << index;
        EXPECT_TRUE(std::filesystem::is_directory(expected[index])) << index;
    }
    // One below the first index and one past the last both give an empty path.
    EXPECT_EQ(UserFolders().GetDirectory(-1), "");
    EXPECT_EQ(UserFolders().GetDirectory(UserFolderTable::kFolderCount), "");
}

TEST_F(UserFolderServiceTest, TheDocumentsFolderComesFromTheUserDirsFile)
{
    // Written before the folders are created, so that call already finds it. The comment and the
    // desktop entry have to be passed over, and $HOME stands for the fixture's home:
    // "$HOME/Dokumente" becomes home_ + "/Dokumente".
    WriteFile(home_ / ".config/user-dirs.dirs",
              "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
              "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    UserFolders().CreateUserDirectories();
    EXPECT_EQ(UserFolders().GetDirectory(0), home_.str() + "/Dokumente/My Games/Veltrane");
    EXPECT_EQ(UserFolders().GetDirectory(1), home_.str() + "/Dokumente/My Games/Veltrane/ships");
    EXPECT_TRUE(std::filesystem::is_directory(home_.str() + "/Dokumente/My Games/Veltrane"));
}

TEST_F(UserFolderServiceTest, AStartRemovesStaleTemporaryFilesOnly)
{
    const std::string root = UserRoot();
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
    // The names cover both forms, with and without the hexadecimal tail, and both a file in the
    // root and one in a subfolder whose name has a space.
    const std::string stale[] = {root + "/config.txt.tmp1-0", root + "/sc.dat.tmp1-1",
                                 root + "/ships/My Ship.txt.tmp33-4-0123456789abcdef"};
    for (const std::string& path : stale)
    {
        WriteFile(path, "cut short");
        // Writing sets the file time to now, so the time is put back only after the write.
        std::filesystem::last_write_time(path, longAgo);
    }
    WriteFile(root + "/ships/My Ship.txt", "[ship]\n");
    // Named like the stale files but just written: only its age tells it apart, and removing it
    // would break a save still in progress.
    WriteFile(root + "/sc.dat.tmp2-0", "being written by another copy of the game");

    UserFolders().CreateUserDirectories();
    for (const std::string& path : stale)
    {
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    }
    EXPECT_EQ(ReadFile(root + "/ships/My Ship.txt"), "[ship]\n");
    EXPECT_TRUE(std::filesystem::exists(root + "/sc.dat.tmp2-0"));
}

// Before start-up makes the folders they are empty, and "" + "/prefs.ini" is a file at the
// filesystem's root: the preferences and the tutorial's fleets are not written then, and the
// debug log says what was not.
TEST_F(UserFolderServiceTest, BeforeTheFoldersAreMadeNothingIsWrittenAtTheRoot)
{
    UserFolders().UseUserRoot("");
    // The log gets the fixture's root directly, because the service has none to give at this
    // point.
    GetDebugLog().Open(UserRoot());
    // These start values differ from the results expected below, so the checks show that Read
    // really set all three.
    int width = 0, height = 0;
    bool windowed = true;
    testsupport::ExpectNothingMadeAt({"/prefs.ini", "/tutorial1", "/tutorial2"},
                                     [&]
                                     {
                                         // Saves other values than Read is given: had the file
                                         // been written and read back, the result would be 1024 x
                                         // 768 windowed, not the 1280 x 800 full screen expected
                                         // below.
                                         PrefsFile::Save(1024, 768, true);
                                         PrefsFile::Read(1280, 800, width, height, windowed);
                                         UserFolders().CopyTutorialDeployments();
                                     });

    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 800);
    EXPECT_FALSE(windowed);
    const std::string log = ReadFile(UserRoot() + "/debug/debug.txt");
    // Both tutorials are named in a single message, so the second entry is matched as one string.
    for (const char* what : {"prefs.ini", "deployments/tutorial1, deployments/tutorial2"})
    {
        EXPECT_NE(
            log.find(std::string("Not written, the player's folders are not made yet: ") + what),
            std::string::npos)
            << what << "\n"
            << log;
    }
    GetDebugLog().Close();
}

TEST_F(UserFolderServiceTest, TutorialDeploymentsAreCopiedWholeAndRepairedWhenBroken)
{
    const std::string sample = ReadFile("data/sample deployment/deployed.txt");
    // With an empty sample the comparisons below would also pass for copies that were never
    // filled.
    ASSERT_FALSE(sample.empty());
    UserFolders().CreateUserDirectories();
    const std::string first = UserRoot() + "/deployments/tutorial1/deployed.txt";
    const std::string second = UserRoot() + "/deployments/tutorial2/deployed.txt";

    UserFolders().CopyTutorialDeployments();
    EXPECT_EQ(ReadFile(first), sample);
    EXPECT_EQ(ReadFile(second), sample);

    // A copy killed half-way: an empty file and one cut inside its first section.
    WriteFile(first, "");
    WriteFile(second, sample.substr(0, 5));
    UserFolders().CopyTutorialDeployments();
    EXPECT_EQ(ReadFile(first), sample);
    EXPECT_EQ(ReadFile(second), sample);

    // The player's own fleet stays, and so does a folder the player has emptied.
    const std::string own = "[config]\nfleetname = Mine\n";
    // Differs from the sample but is whole, so a repair must not replace a file merely for being
    // different.
    WriteFile(second, own);
    // Only the file goes; the tutorial1 folder stays. A missing file in an existing folder is left
    // missing, unlike the empty file above, which was filled again.
    std::filesystem::remove(first);
    UserFolders().CopyTutorialDeployments();
    EXPECT_EQ(ReadFile(second), own);
    EXPECT_FALSE(std::filesystem::exists(first));
    // Exactly one entry means the three copy calls left no temporary file beside the fleet.
    EXPECT_EQ(std::distance(
                  std::filesystem::directory_iterator(UserRoot() + "/deployments/tutorial2"), {}),
              1);
}
} // namespace
