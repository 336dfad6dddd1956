// Before start-up makes the player's folders, and in a program that never installed the
// application's sources, the user folder is empty, and "" + "/web/account.id" is a file at
// the filesystem's root (test runs as root left /web there). Every online write then gives
// up, the debug log naming the file and why, and nothing is asked of the server that would
// have nowhere to keep its answer.
#include "OnlineTestSupport.h"
#include "platform/ImageFile.h"

#include "app/UserFolderService.h"
#include "engine/GDataSources.h"
#include "online/SIM_ChallengeDatabase.h"
#include "online/SIM_OnlineMessageManager.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using testsupport::WriteFile;

namespace
{
namespace fs = std::filesystem;

// What the data sources say when there is no folder to write in, before the file's name.
constexpr const char* kNeverInstalled =
    "Not written, no player's folders (InstallAppDataSources was never called): ";
constexpr const char* kNotMadeYet = "Not written, the player's folders are not made yet: ";

struct OnlineWrite
{
    const char* what;
    // The file's name below the user folder, as the refusal names it; "<id>" is the posted
    // challenge's id.
    const char* file;
    // Another file the write made beside it, if any.
    const char* alsoMade;
    // Runs the write with a server object of no folder of its own; false when it failed.
    std::function<bool(SIM_Server& server, const std::string& id)> write;
};

const std::vector<OnlineWrite>& Writes()
{
    static const std::vector<OnlineWrite> writes = {
        {"account id", "web/account.id", "",
         [](SIM_Server& s, const std::string&) { return !s.GetAccountId().empty(); }},
        {"user name", "web/vltcdu", "",
         [](SIM_Server& s, const std::string&) { return s.WriteUserName("Ann"); }},
        {"answer", "web/tmp", "",
         [](SIM_Server& s, const std::string&) { return s.ApplyUserName("Ann"); }},
        {"survival scores", "web/highscores.txt", "",
         [](SIM_Server& s, const std::string&) { return s.GetSurvivalScores("skirmish_convoy"); }},
        {"messages", "web/messages.txt", "",
         [](SIM_Server& s, const std::string&) { return s.GetMyMessages(0); }},
        {"challenge history", "web/challenges/challengehistory.txt", "",
         [](SIM_Server& s, const std::string& id) { return s.GetChallengeHistory(id); }},
        {"challenge file", "web/challenges/<id>.vlt", "",
         [](SIM_Server& s, const std::string& id) { return s.DownloadChallengeFile(id); }},
        {"thumbnail", "web/challengedata/<id>.jpg", "",
         [](SIM_Server& s, const std::string& id) { return s.DownloadThumbnail(id); }},
        {"challenge list", "web/challenges/challengelist.txt.new",
         "web/challenges/challengelist.txt",
         [](SIM_Server& s, const std::string&) { return SIM_ChallengeDatabase(s).Refresh(); }},
        {"message cache", "web/oldmessages.txt", "web/lastmessageid",
         [](SIM_Server& s, const std::string&)
         { return SIM_OnlineMessageManager(s).SaveMessages(); }},
    };
    return writes;
}

std::string WithId(std::string text, const std::string& id)
{
    const std::size_t at = text.find("<id>");
    return at == std::string::npos ? text : text.replace(at, 4, id);
}

// The files the write would have made at the filesystem's root, with their folders.
std::set<std::string> AtTheRoot(const OnlineWrite& write, const std::string& id)
{
    std::set<std::string> paths;
    for (const char* file : {write.file, write.alsoMade})
    {
        if (*file == '\0')
            continue;
        for (fs::path path = "/" + WithId(file, id); path != "/"; path = path.parent_path())
            paths.insert(path.string());
    }
    return paths;
}

// The case: one write, with the application's sources (whose folders are not made) or none.
class NoUserFolderTest : public RealServerFixture,
                         public ::testing::WithParamInterface<std::tuple<std::size_t, bool>>
{
protected:
    void SetUp() override
    {
        RealServerFixture::SetUp();
        UserFolders().UseUserRoot("");
        // Ann, who has her folder, posts a challenge with its picture for the writes to fetch.
        OnlinePlayer& ann = AddPlayer("ann");
        ASSERT_TRUE(ann.SignUp("Ann"));
        WriteFile(ann.root + "/web/challenge.vlt", "VLT challenge bytes");
        const std::vector<std::uint8_t> rgba(256 * 256 * 4, 0x60);
        ASSERT_TRUE(platform::SaveJpeg(ann.root + "/thumb.jpg", 256, 256, rgba));
        ASSERT_TRUE(ann.server->AddChallenge("all", "come on", "skirmish_convoy", ""));
        id_ = ann.server->GetLastChallengeId();
        ASSERT_TRUE(ann.server->PostChallenge(ann.root + "/web/challenge.vlt", id_));
        ASSERT_TRUE(ann.server->PostThumbnail(ann.root + "/thumb.jpg", id_));
    }

    std::string id_;
};

TEST_P(NoUserFolderTest, NothingIsWrittenAtTheRootAndTheRefusalNamesTheFile)
{
    const auto [index, installed] = GetParam();
    const OnlineWrite& write = Writes()[index];
    const std::string file = WithId(write.file, id_);
    // What the write made of the empty folder before, at the filesystem's root.
    const std::set<std::string> atTheRoot = AtTheRoot(write, id_);
    std::map<std::string, bool> thereBefore;
    for (const std::string& path : atTheRoot)
        thereBefore[path] = fs::exists(path);

    GDataSources* sources = installed ? nullptr : DataSources().Install(nullptr);
    const std::size_t requestsBefore = process_->Requests().size();
    SIM_Server nobody(internet_);
    const bool written = write.write(nobody, id_);
    const std::size_t requestsAfter = process_->Requests().size();
    if (!installed)
        DataSources().Install(sources);

    EXPECT_FALSE(written) << write.what;
    EXPECT_EQ(requestsAfter, requestsBefore) << write.what << ": asked with nowhere to keep it";
    EXPECT_NE(DebugLogText().find((installed ? kNotMadeYet : kNeverInstalled) + file),
              std::string::npos)
        << write.what << "\n"
        << DebugLogText();
    for (const std::string& path : atTheRoot)
    {
        EXPECT_TRUE(thereBefore[path] || !fs::exists(path))
            << path << " written at the filesystem's root";
    }
    // Files first, then their folders: nothing of this run stays at the root.
    for (auto path = atTheRoot.rbegin(); path != atTheRoot.rend(); ++path)
    {
        std::error_code ignored;
        if (!thereBefore[*path])
            fs::remove_all(*path, ignored);
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, NoUserFolderTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, Writes().size()),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<std::size_t, bool>>& info)
                         {
                             std::string name = Writes()[std::get<0>(info.param)].what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name +
                                    (std::get<1>(info.param) ? "_FoldersNotMade" : "_NoSources");
                         });

class NoUserFolderReadTest : public testsupport::UserRootFixture
{
};

// Reads under the empty folder find nothing, whatever lies at the root.
TEST_F(NoUserFolderReadTest, FindNothing)
{
    UserFolders().UseUserRoot("");
    SIM_Internet internet;
    SIM_Server nobody(internet);
    EXPECT_EQ(nobody.UserFolder(), "");
    for (const std::string& path :
         {nobody.GetHighScoresPath(), nobody.GetMessagesPath(), nobody.GetChallengeHistoryPath(),
          nobody.GetCampaignOutcomesPath(), nobody.GetCampaignOpponentListPath(),
          nobody.GetChallengeFilePath("12"), nobody.GetThumbnailPath("12")})
        EXPECT_EQ(path, "");
    EXPECT_FALSE(nobody.IsUserNameStored());
    EXPECT_EQ(nobody.ReadUserName(), "");
    EXPECT_EQ(SIM_ChallengeDatabase(nobody).ListPath(), "");
    SIM_ChallengeRecord record;
    record.id = "12";
    EXPECT_FALSE(record.HasLocalFile(nobody.GetChallengeFilePath(record.id)));
}
} // namespace
