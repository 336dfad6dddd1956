#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "TestSupport.h"
#include "campaign/SIM_CampaignSaveFaults.h"
#include "campaign/SIM_CampaignSaveSet.h"

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

namespace
{
Files ReadFolder(const std::string& folder)
{
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        if (entry.is_regular_file())
        {
            files[fs::relative(entry.path(), folder).string()] =
                testsupport::ReadFile(entry.path());
        }
    }
    return files;
}

// Stops the process (a kill) or fails the step (a full disk) at the n-th file operation.
struct FaultAt final : SIM_CampaignSaveFaults
{
    int at = -1;
    bool kill = true;
    int seen = 0;
    bool BeforeFileOperation(std::string_view, const std::string&) override
    {
        if (seen++ != at)
        {
            return true;
        }
        if (kill)
        {
            _exit(7);
        }
        return false;
    }
};

const Files kOld = {
    {"progress.txt", "turn = 1\n"},         {"fleets/fleet1.txt", "old fleet 1\n"},
    {"fleets/fleet2.txt", "old fleet 2\n"}, {"logs/1_log.ini", "LOG_CONSTRUCTION,\"built\",0\n"},
    {"enemyfleets/3.ini", "old ai 3\n"},    {"opponents.ini", "[opponents]\n0 = 1\n\n"}};
const Files kNew = {{"progress.txt", "turn = 2\n"},
                    {"fleets/fleet1.txt", "new fleet 1\n"},
                    {"fleets/fleet4.txt", "new fleet 4\n"},
                    {"logs/1_log.ini", "LOG_CONSTRUCTION,\"built\",0\n"},
                    {"logs/4_log.ini", "LOG_CONSTRUCTION,\"built\",1\n"},
                    {"enemyfleets/5.ini", "new ai 5\n"},
                    {"opponents.ini", "[opponents]\n0 = 2\n1 = 1\n\n"}};

bool WriteSet(const std::string& folder, const Files& files)
{
    SIM_CampaignSaveSet set(folder);
    set.ReplaceAll("fleets/*.txt");
    set.ReplaceAll("enemyfleets/*.ini");
    for (const auto& [path, bytes] : files)
    {
        set.Put(path, bytes);
    }
    return set.Commit();
}

class CampaignSaveSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = dir_ / "save";
        ASSERT_TRUE(WriteSet(folder_, kOld));
        ASSERT_EQ(ReadFolder(folder_), kOld);
    }
    testsupport::TempDir dir_;
    std::string folder_;
};

TEST_F(CampaignSaveSetTest, WritesOnlyChangedFilesAndRemovesTheStaleOnes)
{
    SIM_CampaignSaveSet set(folder_);
    set.ReplaceAll("fleets/*.txt");
    set.ReplaceAll("enemyfleets/*.ini");
    for (const auto& [path, bytes] : kNew)
    {
        set.Put(path, bytes);
    }
    ASSERT_TRUE(set.Commit());
    EXPECT_EQ(ReadFolder(folder_), kNew);
    // The unchanged log is not rewritten; fleet2 and the old AI fleet go.
    EXPECT_EQ(set.WrittenCount(), 6);
    EXPECT_EQ(set.DeletedCount(), 2);
    EXPECT_FALSE(fs::exists(folder_ + "/" + SIM_CampaignSaveSet::kJournalName));
}

// A kill at every single file operation of a save: the next load sees the old set or the
// new one, never a mix, and no left-over file.
TEST_F(CampaignSaveSetTest, AKillAtAnyFileOperationLeavesTheOldOrTheNewSet)
{
    int sawOld = 0, sawNew = 0;
    for (int at = 0;; ++at)
    {
        ASSERT_LT(at, 200) << "the save never finished";
        // Each round starts again from the whole old set.
        fs::remove_all(folder_);
        ASSERT_TRUE(WriteSet(folder_, kOld));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            FaultAt fault;
            fault.at = at;
            CampaignSaveFaultsHook().Install(&fault);
            _exit(WriteSet(folder_, kNew) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const int code = WEXITSTATUS(status);
        ASSERT_TRUE(SIM_CampaignSaveSet::Recover(folder_)) << "operation " << at;
        const Files seen = ReadFolder(folder_);
        if (seen == kOld)
        {
            ++sawOld;
        }
        else
        {
            ASSERT_EQ(seen, kNew) << "a mixed save after a kill at operation " << at;
            ++sawNew;
        }
        if (code != 7)
        {
            ASSERT_EQ(code, 0);
            break; // the save ran to its end without reaching this operation
        }
    }
    EXPECT_GT(sawOld, 3);
    EXPECT_GT(sawNew, 3);
}

// A failing step (a full disk, a read-only folder) reports false and keeps the old set,
// unless the new set was already decided.
TEST_F(CampaignSaveSetTest, AFailedStepKeepsTheOldSetAndReportsIt)
{
    FaultAt fault;
    fault.kill = false;
    for (fault.at = 0; fault.at < 9; ++fault.at)
    {
        fs::remove_all(folder_);
        ASSERT_TRUE(WriteSet(folder_, kOld));
        fault.seen = 0;
        ScopedHook<SIM_CampaignSaveFaults> scoped(CampaignSaveFaultsHook(), fault);
        EXPECT_FALSE(WriteSet(folder_, kNew)) << "operation " << fault.at;
        ASSERT_TRUE(SIM_CampaignSaveSet::Recover(folder_));
        EXPECT_EQ(ReadFolder(folder_), kOld) << "operation " << fault.at;
    }
}

TEST_F(CampaignSaveSetTest, StrayTemporaryFilesWithoutAJournalGo)
{
    testsupport::WriteFile(folder_ + "/fleets/fleet9.txt.saving", "half written");
    testsupport::WriteFile(folder_ + "/save.journal.saving", "VELTRANE");
    ASSERT_TRUE(SIM_CampaignSaveSet::Recover(folder_));
    EXPECT_EQ(ReadFolder(folder_), kOld);
}

TEST_F(CampaignSaveSetTest, PathsOutsideTheFolderAreRefused)
{
    SIM_CampaignSaveSet set(folder_);
    set.Put("../escape.txt", "x");
    set.Put("/etc/escape.txt", "x");
    set.Remove("../progress.txt");
    EXPECT_TRUE(set.Commit());
    EXPECT_FALSE(fs::exists(dir_ / "escape.txt"));
    EXPECT_EQ(ReadFolder(folder_), kOld);
}
} // namespace

// A save through a link in place of the campaign folder completes and clears nothing in the
// folder the link points at, and writes nothing there.
TEST_F(CampaignSaveSetTest, NothingIsDoneThroughALinkedFolder)
{
    const std::string outside = dir_ / "outside";
    fs::create_directories(outside);
    testsupport::WriteFile(outside + "/notes.txt.saving", "someone else's\n");
    const std::string linked = dir_ / "linked";
    fs::create_directory_symlink(outside, linked);
    EXPECT_FALSE(SIM_CampaignSaveSet::Recover(linked));
    EXPECT_FALSE(WriteSet(linked, kNew));
    EXPECT_EQ(ReadFolder(outside), (Files{{"notes.txt.saving", "someone else's\n"}}));
}
