/*
 * Checks the table of the player's folders, both through the service that turns it into paths and
 * directly in its creation order. The service's root outlives a test, so the fixture empties it
 * afterwards. The order test reads only the table and needs no home.
 */
#include "app/UserFolderTable.h"
#include "TestSupport.h"
#include "app/UserFolderService.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Leaves the game without folders again, as it was found.
class UserFolderTableTest : public testsupport::HomeFixture
{
protected:
    void TearDown() override
    {
        // Cleared before the base class tears down, so the service does not go on naming folders
        // in this test's home.
        UserFolders().UseUserRoot("");
        HomeFixture::TearDown();
    }
};

// Start-up builds the user root in the documents folder, numbers seven folders and makes
// three more that have no number.
TEST_F(UserFolderTableTest, StartUpMakesEveryFolderAndNumbersTheKeptOnes)
{
    UserFolderService& folders = UserFolders();
    folders.CreateUserDirectories();
    const std::string root = UserRoot();
    // The numbers are written out instead of using the USERFOLDER_ names, so a renumbered folder
    // fails here.
    const std::pair<int, const char*> numbered[] = {
        {0, ""},
        {1, "/ships"},
        {2, "/deployments"},
        {3, "/orders"},
        {4, "/campaignprogress"},
        {5, "/campaigncaptureddesigns"},
        {6, "/web/challengedata"},
    };
    for (const auto& [index, folder] : numbered)
    {
        EXPECT_EQ(folders.GetDirectory(index), root + folder) << index;
        EXPECT_TRUE(std::filesystem::is_directory(root + folder)) << folder;
    }
    // GetDirectory has no index for these, so they can only be checked on disk.
    for (const char* folder : {"/web", "/web/challenges", "/custom_scenarios"})
    {
        EXPECT_TRUE(std::filesystem::is_directory(root + folder)) << folder;
    }
    EXPECT_EQ(folders.GetDirectory(-1), "");
    EXPECT_EQ(folders.GetDirectory(7), "");
}

TEST_F(UserFolderTableTest, AnotherRootMovesEveryFolderAndCreatesNothing)
{
    UserFolderService& folders = UserFolders();
    const std::string root = home_ / "elsewhere";
    folders.UseUserRoot(root);
    EXPECT_EQ(folders.GetDirectory(USERFOLDER_ROOT), root);
    EXPECT_EQ(folders.GetDirectory(USERFOLDER_SHIPS), root + "/ships");
    EXPECT_EQ(folders.GetDirectory(USERFOLDER_CHALLENGEDATA), root + "/web/challengedata");
    // Setting a root only changes the paths handed out; making the folders is left to
    // CreateUserDirectories.
    EXPECT_FALSE(std::filesystem::exists(root));
    folders.UseUserRoot("");
    EXPECT_EQ(folders.GetDirectory(USERFOLDER_ROOT), "");
}

// A folder is made only after the folder it sits in.
TEST(UserFolderTable, ParentsComeBeforeTheirSubfolders)
{
    const auto& order = UserFolderTable::kCreationOrder;
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        const std::string folder = order[i].subfolder;
        // "/web/challenges" gives "/web". "/ships" has only its leading slash and gives "", the
        // user root, which needs no entry before it.
        const std::string parent = folder.substr(0, folder.rfind('/'));
        if (parent.empty())
        {
            continue;
        }
        bool parentEarlier = false;
        // Looks only at entries before i, so a parent listed later does not count.
        for (std::size_t j = 0; j < i; ++j)
        {
            parentEarlier = parentEarlier || parent == order[j].subfolder;
        }
        EXPECT_TRUE(parentEarlier) << folder;
    }
}
} // namespace
