/*
 * Checks how the game looks for an update, downloads it, verifies its signature and keeps it,
 * without running it. The time and the public key are handed to Check, so a test picks the day and
 * uses the key that belongs to its sample files. Most cases go through a real server: Offer fills
 * its patch folder, Check asks as the signed-up player Ann, and the result shows in the outcome,
 * her patches folder, the log and the server's request list. One case uses a canned answer
 * instead, to return a path outside the patch folder.
 */
#include "CannedServerFixture.h"
#include "OnlineTestSupport.h"

#include "online/SIM_AutoUpdater.h"

#include <filesystem>

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace
{
const std::string kUpdateFolder = std::string(VELTRANE_SOURCE_DIR) + "/tests/online/update/";

// Turns the 64 hex digits at the start of the file into the 32 raw bytes that Check takes as its
// key. Cutting at 64 keeps a trailing newline out of the conversion, where stoi would throw on it.
std::string TestPublicKey()
{
    const std::string hex = ReadFile(kUpdateFolder + "test_public_key.hex").substr(0, 64);
    std::string key;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    {
        key += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return key;
}

// 5 March 2031, 23:59:30 UTC, and the first minute of the next UTC day.
constexpr std::time_t kLateOnTheFifth = 1930521570;
constexpr std::time_t kJustAfterMidnight = kLateOnTheFifth + 60;

class SIM_AutoUpdaterTest : public RealServerFixture
{
protected:
    void SetUp() override
    {
        RealServerFixture::SetUp();
        // The players are held through unique_ptr, so this pointer stays valid even if a test adds
        // more of them.
        ann_ = &AddPlayer("ann");
        ASSERT_TRUE(ann_->SignUp("Ann"));
    }
    // Places a sample file in the server's patch folder and names it in latest.txt as the one on
    // offer. The signature may come from another file but is stored under this file's name, which
    // is how a mismatch is made; an empty signatureFrom leaves it out. copy_file throws if the
    // target exists, so one test cannot offer the same file twice.
    void Offer(const std::string& file, const std::string& signatureFrom)
    {
        const std::string patches = home_ / "serverdata/patches/";
        std::filesystem::create_directories(patches);
        std::filesystem::copy_file(kUpdateFolder + file, patches + file);
        if (!signatureFrom.empty())
        {
            std::filesystem::copy_file(kUpdateFolder + signatureFrom, patches + file + ".sig");
        }
        WriteFile(patches + "latest.txt", "999999 " + file + "\n");
    }
    // Looks for the update script by name, so that the sign-up from SetUp and the downloads do not
    // count.
    int PatchRequests()
    {
        int count = 0;
        for (const std::string& line : process_->Requests())
        {
            count += line.find("getlatestpatch.php") != std::string::npos ? 1 : 0;
        }
        return count;
    }
    SIM_AutoUpdater::Outcome Check(std::time_t now)
    {
        return SIM_AutoUpdater::Check(*ann_->server, internet_, now, TestPublicKey());
    }
    OnlinePlayer* ann_ = nullptr;
};

TEST_F(SIM_AutoUpdaterTest, OncePerUtcDay)
{
    EXPECT_EQ(Check(kLateOnTheFifth), SIM_AutoUpdater::Outcome::NoUpdate);
    // The date is recorded even though there was no update, and this record is what holds back the
    // second check, 20 seconds later on the same day.
    EXPECT_EQ(ReadFile(ann_->root + "/web/up"), "[config]\nday = 5\nmonth = 3\nyear = 2031\n\n");
    EXPECT_EQ(Check(kLateOnTheFifth + 20), SIM_AutoUpdater::Outcome::NotAsked);
    EXPECT_EQ(PatchRequests(), 1);
    EXPECT_EQ(Check(kJustAfterMidnight), SIM_AutoUpdater::Outcome::NoUpdate);
    EXPECT_EQ(PatchRequests(), 2);
}

TEST_F(SIM_AutoUpdaterTest, NoUserNameNoRequest)
{
    // The name is removed on the player's side while the server still knows it: the local file
    // decides whether to ask.
    std::filesystem::remove(ann_->root + "/web/vltcdu");
    EXPECT_EQ(Check(kLateOnTheFifth), SIM_AutoUpdater::Outcome::NotAsked);
    EXPECT_EQ(PatchRequests(), 0);
}

TEST_F(SIM_AutoUpdaterTest, SignedUpdateIsKeptAndNotRun)
{
    Offer("update_1_5.exe", "update_1_5.exe.sig");
    EXPECT_EQ(Check(kLateOnTheFifth), SIM_AutoUpdater::Outcome::Ready);
    const std::string kept = ann_->root + "/patches/update_1_5.exe";
    EXPECT_EQ(SIM_AutoUpdater::ReadyPatchPath(), kept);
    EXPECT_EQ(ReadFile(kept), ReadFile(kUpdateFolder + "update_1_5.exe"));
    const auto folder = std::filesystem::status(ann_->root + "/patches").permissions();
    // The folder must be open to its owner and to nobody else, so the group and other bits all
    // have to be clear.
    EXPECT_EQ(folder & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    EXPECT_NE(DebugLogText().find("a verified update is ready at"), std::string::npos);
    EXPECT_EQ(DebugLogText().find("patch process"), std::string::npos);
    // The next day finds it there and downloads nothing.
    EXPECT_EQ(Check(kJustAfterMidnight), SIM_AutoUpdater::Outcome::AlreadyThere);
}

TEST_F(SIM_AutoUpdaterTest, TheDownloadReportsItsProgressAndOnlyIt)
{
    Offer("update_1_5.exe", "update_1_5.exe.sig");
    std::vector<std::string> paths;
    float last = 0.0f;
    // The callback holds references to this test's locals, so it must not be called after Check
    // has returned; the request made further down tests that.
    const auto progress = [&](const std::string& path, float fraction)
    {
        paths.push_back(path);
        last = fraction;
    };
    EXPECT_EQ(SIM_AutoUpdater::Check(*ann_->server, internet_, kLateOnTheFifth, TestPublicKey(),
                                     progress),
              SIM_AutoUpdater::Outcome::Ready);
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths)
        EXPECT_EQ(path, ann_->root + "/patches/update_1_5.exe") << "never the signature's";
    EXPECT_FLOAT_EQ(last, 1.0f);
    // The callback is gone once the check is over.
    paths.clear();
    EXPECT_TRUE(ann_->server->GetMyMessages(0));
    EXPECT_TRUE(paths.empty());
}

// A fraction of the download and the width to fill, where 400 is the full bar.
struct BarCase
{
    float fraction;
    int filled;
};

class UpdateProgressBarTest : public ::testing::TestWithParam<BarCase>
{
};

TEST_P(UpdateProgressBarTest, TheBarFillsInProportionAndStopsAtFull)
{
    EXPECT_EQ(SIM_AutoUpdater::ProgressFillWidth(GetParam().fraction), GetParam().filled);
}

// Values outside 0 to 1 are held at the ends: 3.2 gives 400 and not 1280, and -0.5 gives 0 and not
// -200.
INSTANTIATE_TEST_SUITE_P(Fractions, UpdateProgressBarTest,
                         ::testing::Values(BarCase{0.0f, 0}, BarCase{0.5f, 200},
                                           // 524,288 bytes of a download of unknown length
                                           BarCase{524288.0f / 1048576.0f, 200}, BarCase{1.0f, 400},
                                           BarCase{3.2f, 400}, BarCase{-0.5f, 0}));

TEST_F(SIM_AutoUpdaterTest, UnsignedOrForgedUpdateIsDeleted)
{
    Offer("update_1_5.exe", "");
    EXPECT_EQ(Check(kLateOnTheFifth), SIM_AutoUpdater::Outcome::Failed);
    EXPECT_FALSE(std::filesystem::exists(ann_->root + "/patches/update_1_5.exe"));
    // The signature here is a genuine one, but made for a different file. The check is dated the
    // next day so that the once-a-day rule cannot answer it with NotAsked.
    Offer("forged_1_6.exe", "update_1_5.exe.sig");
    EXPECT_EQ(Check(kJustAfterMidnight), SIM_AutoUpdater::Outcome::Failed);
    EXPECT_FALSE(std::filesystem::exists(ann_->root + "/patches/forged_1_6.exe"));
    EXPECT_FALSE(std::filesystem::exists(ann_->root + "/patches/forged_1_6.exe.sig"));
    EXPECT_NE(DebugLogText().find("not signed by the game's maker"), std::string::npos);
}

// PatchFileName returns the bare file name, or an empty string as its refusal. The path must begin
// with the patch folder, and what follows must be a single plain name: no further slash, leading
// dot, space or query, and not as long as 65 characters.
TEST(SIM_AutoUpdaterNames, OnlyPlainNamesUnderThePatchFolder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"veltrane/patches/update_1_5.exe", "update_1_5.exe"},
        {"veltrane/patches/a-b.C_9", "a-b.C_9"},
        {"update_1_5.exe", ""},
        {"veltrane/patches/", ""},
        {"veltrane/patches/.hidden", ""},
        {"veltrane/patches/../server/x", ""},
        {"veltrane/patches/sub/x.exe", ""},
        {"veltrane/other/x.exe", ""},
        {"/veltrane/patches/x.exe", ""},
        {"veltrane/patches/x y.exe", ""},
        {"veltrane/patches/x.exe?&a=b", ""},
    };
    for (const auto& [path, name] : cases)
    {
        SCOPED_TRACE(path);
        EXPECT_EQ(SIM_AutoUpdater::PatchFileName(path), name);
    }
    EXPECT_EQ(SIM_AutoUpdater::PatchFileName("veltrane/patches/" + std::string(65, 'a')), "");
}

class SIM_AutoUpdaterRefusalTest : public CannedServerFixture
{
};

TEST_F(SIM_AutoUpdaterRefusalTest, PathOutsideThePatchFolderIsRefusedBeforeAnyDownload)
{
    server_->WriteUserName("Ann");
    Answer({200, "message,veltrane/server/challenges/1.vlt\nresponse,true\n"});
    EXPECT_EQ(SIM_AutoUpdater::Check(*server_, internet_, kLateOnTheFifth, TestPublicKey()),
              SIM_AutoUpdater::Outcome::Refused);
    // The one request is the question itself. The path is turned down before anything is fetched,
    // so the patches folder is not even created.
    EXPECT_EQ(Requests(), 1);
    EXPECT_FALSE(std::filesystem::exists(root_ + "/patches"));
}
} // namespace
