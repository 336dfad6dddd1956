#include "OnlineTestSupport.h"
#include "RawConnection.h"
#include "platform/ImageFile.h"

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using testsupport::RawConnection;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace
{
class VeltraneServerTest : public RealServerFixture
{
protected:
    // Ann posts an open challenge with its file and thumbnail; returns its id.
    std::string PostChallenge(OnlinePlayer& sender, const std::string& recipient = "all")
    {
        WriteFile(sender.root + "/web/challenge.vlt", "VLT challenge bytes");
        // The server takes only a thumbnail-sized JPEG, as the game renders one.
        const std::vector<std::uint8_t> rgba(256 * 256 * 4, 0x60);
        EXPECT_TRUE(platform::SaveJpeg(sender.root + "/thumb.jpg", 256, 256, rgba));
        EXPECT_TRUE(
            sender.server->AddChallenge(recipient, "Beat this, if you can", "skirmish_convoy", ""));
        const std::string id = sender.server->GetLastChallengeId();
        EXPECT_TRUE(sender.server->PostChallenge(sender.root + "/web/challenge.vlt", id));
        EXPECT_TRUE(sender.server->PostThumbnail(sender.root + "/thumb.jpg", id));
        return id;
    }
};

TEST_F(VeltraneServerTest, TakenNameIsRefusedWithTheServersMessage)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    ASSERT_TRUE(ann.SignUp("Ann"));
    EXPECT_FALSE(bea.server->ApplyUserName("Ann"));
    EXPECT_EQ(bea.server->GetServerMessage(), "That name is already taken");
    // Taking one's own name again is fine, and a new name is free.
    EXPECT_TRUE(ann.server->ApplyUserName("Ann"));
    EXPECT_TRUE(bea.SignUp("Bea"));
}

TEST_F(VeltraneServerTest, NameHoldingSqlIsStoredAsPlainText)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    const std::string name = "x'); DROP TABLE accounts; --";
    ASSERT_TRUE(ann.SignUp(name));
    // The table is still there and still holds the name as given.
    EXPECT_FALSE(bea.server->ApplyUserName(name));
    ASSERT_TRUE(ann.server->GetMyMessages(0));
    EXPECT_NE(ReadFile(ann.server->GetMessagesPath()).find("##,"), std::string::npos);
    ASSERT_TRUE(bea.SignUp("Bea"));
    ASSERT_TRUE(bea.server->SendOnlineMessage("hello", name));
    ASSERT_TRUE(ann.server->GetMyMessages(0));
    EXPECT_NE(ReadFile(ann.server->GetMessagesPath()).find(",Bea,\"hello\""), std::string::npos);
}

TEST_F(VeltraneServerTest, RequestsUnderAnotherAccountsNameAreRefused)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& mallory = AddPlayer("mallory");
    ASSERT_TRUE(ann.SignUp("Ann"));
    mallory.server->WriteUserName("Ann");
    ASSERT_TRUE(mallory.server->GetMyMessages(0));
    EXPECT_EQ(ReadFile(mallory.server->GetMessagesPath()).find("##"), std::string::npos);
    EXPECT_FALSE(mallory.server->AddChallenge("all", "x", "skirmish_convoy", ""));
}

TEST_F(VeltraneServerTest, ASeededCaptainCanBeAnsweredButNotImpersonated)
{
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("Ann"));
    const std::string list = ann.root + "/web/challenges/challengelist.txt";
    ASSERT_TRUE(ann.server->GetMyChallenges(0, list));
    const std::string lines = ReadFile(list);
    const std::size_t at = lines.find(",Maren Holt,all,");
    ASSERT_NE(at, std::string::npos) << lines;
    const std::size_t start = lines.rfind("##,", at) + 3;
    const std::string seeded = lines.substr(start, at - start);
    // A retaliation to the seeded captain is taken.
    EXPECT_TRUE(ann.server->AddChallenge("Maren Holt", "Your turn", "skirmish_outpost", seeded))
        << ann.server->GetServerMessage();
    // Nobody can take the name or post under it.
    OnlinePlayer& mallory = AddPlayer("mallory");
    EXPECT_FALSE(mallory.server->ApplyUserName("Maren Holt"));
    mallory.server->WriteUserName("Maren Holt");
    EXPECT_FALSE(mallory.server->AddChallenge("all", "x", "skirmish_convoy", ""));
}

TEST_F(VeltraneServerTest, ForeignDeleteIsRefused)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    OnlinePlayer& cal = AddPlayer("cal");
    ASSERT_TRUE(ann.SignUp("Ann"));
    ASSERT_TRUE(bea.SignUp("Bea"));
    ASSERT_TRUE(cal.SignUp("Cal"));
    const std::string open = PostChallenge(ann);
    EXPECT_FALSE(bea.server->DeleteChallenge(open));
    EXPECT_EQ(bea.server->GetServerMessage(),
              "Only its sender or recipient may delete a challenge");
    EXPECT_TRUE(bea.server->CheckChallenge(open));
    EXPECT_TRUE(ann.server->DeleteChallenge(open));
    EXPECT_FALSE(bea.server->CheckChallenge(open));
    // The recipient of a personal challenge may delete it too; others may not.
    const std::string personal = PostChallenge(ann, "Bea");
    EXPECT_FALSE(cal.server->DeleteChallenge(personal));
    EXPECT_TRUE(bea.server->DeleteChallenge(personal));
}

// A challenge's files are sent from copies in the data folder's sending/: deleting the
// challenge takes its copies away at once.
TEST_F(VeltraneServerTest, ADeletedChallengesCopiesToSendGoWithIt)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    ASSERT_TRUE(ann.SignUp("Ann"));
    ASSERT_TRUE(bea.SignUp("Bea"));
    const std::string id = PostChallenge(ann);
    const std::string kept = PostChallenge(ann);
    for (const std::string& fought : {id, kept})
    {
        ASSERT_TRUE(bea.server->DownloadChallengeFile(fought));
        ASSERT_TRUE(bea.server->DownloadThumbnail(fought));
    }
    const std::filesystem::path sending = home_ / "serverdata/sending";
    for (const char* kind : {"vlt-", "jpg-"})
    {
        ASSERT_TRUE(std::filesystem::exists(sending / (kind + id))) << kind;
    }
    ASSERT_TRUE(ann.server->DeleteChallenge(id));
    for (const char* kind : {"vlt-", "jpg-"})
    {
        EXPECT_FALSE(std::filesystem::exists(sending / (kind + id))) << kind;
        EXPECT_TRUE(std::filesystem::exists(sending / (kind + kept))) << kind;
    }
}

// A copy to send that cannot be written (here the folder is made a plain file) is no load:
// the download is answered that the file cannot be sent now, and the host's log names the
// path and the system's reason, once for the reason and not for every download.
TEST_F(VeltraneServerTest, ACopyThatCannotBeWrittenIsLoggedOnceAndNotCalledBusy)
{
    const std::string log = home_ / "server.log";
    StartServer({}, log);
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("Ann"));
    const std::vector<std::string> ids = {PostChallenge(ann), PostChallenge(ann)};
    const std::filesystem::path sending = home_ / "serverdata/sending";
    std::filesystem::remove_all(sending);
    WriteFile(sending.string(), "not a folder");
    for (const std::string& id : ids)
    {
        for (const auto& [folder, extension] :
             {std::pair{protocol::kChallengeFileFolder, protocol::kChallengeFileExtension},
              std::pair{protocol::kThumbnailFolder, protocol::kThumbnailExtension}})
        {
            const std::string answer = RawConnection::Fetch(
                process_->port(), "/" + protocol::ServerFilePath(folder, id, extension));
            EXPECT_EQ(RawConnection::Status(answer), 503) << answer;
            EXPECT_NE(answer.find("The server cannot send this file now"), std::string::npos)
                << answer;
        }
    }
    std::vector<std::string> told;
    std::istringstream lines(ReadFile(log));
    for (std::string line; std::getline(lines, line);)
    {
        if (line.find("cannot write") != std::string::npos)
        {
            told.push_back(line);
        }
    }
    ASSERT_EQ(told.size(), 1u) << ReadFile(log);
    EXPECT_EQ(told[0], "veltrane-server: cannot write " + (sending / ("vlt-" + ids[0])).string() +
                           ".new for sending: Not a directory; downloads of stored files not "
                           "copied yet are refused");
    // Once the folder is there again, the files are sent.
    std::filesystem::remove(sending);
    std::filesystem::create_directories(sending);
    OnlinePlayer& bea = AddPlayer("bea");
    ASSERT_TRUE(bea.SignUp("Bea"));
    EXPECT_TRUE(bea.server->DownloadChallengeFile(ids[1]));
}

TEST_F(VeltraneServerTest, UploadOnlyForAnIssuedUnfilledId)
{
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("Ann"));
    WriteFile(ann.root + "/c.vlt", "bytes");
    EXPECT_FALSE(ann.server->PostChallenge(ann.root + "/c.vlt", "999"));
    EXPECT_FALSE(ann.server->PostChallenge(ann.root + "/c.vlt", "../../etc/passwd"));
    ASSERT_TRUE(ann.server->AddChallenge("all", "t", "skirmish_convoy", ""));
    const std::string id = ann.server->GetLastChallengeId();
    EXPECT_TRUE(ann.server->PostChallenge(ann.root + "/c.vlt", id));
    EXPECT_FALSE(ann.server->PostChallenge(ann.root + "/c.vlt", id));
}

TEST_F(VeltraneServerTest, ChallengeRoundTrip)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    ASSERT_TRUE(ann.SignUp("Ann"));
    ASSERT_TRUE(bea.SignUp("Bea"));
    const std::string id = PostChallenge(ann);
    const std::string list = bea.root + "/web/challenges/challengelist.txt";
    ASSERT_TRUE(bea.server->GetMyChallenges(0, list));
    EXPECT_NE(ReadFile(list).find("##," + id +
                                  ",Ann,all,\"Beat this, if you can\",0,0,0,0.00,0.00,"
                                  "\"skirmish_convoy\","),
              std::string::npos);
    ASSERT_TRUE(bea.server->DownloadChallengeFile(id));
    EXPECT_EQ(ReadFile(bea.server->GetChallengeFilePath(id)), "VLT challenge bytes");
    ASSERT_TRUE(bea.server->DownloadThumbnail(id));
    EXPECT_EQ(ReadFile(bea.server->GetThumbnailPath(id)), ReadFile(ann.root + "/thumb.jpg"));
    EXPECT_TRUE(bea.server->CheckChallenge(id));
    EXPECT_TRUE(bea.server->ReportChallengeAttempt(id));
    EXPECT_TRUE(bea.server->ReportChallengeVictory(id));
    bea.server->RateChallenge(id, 4, 5);
    ASSERT_TRUE(bea.server->GetChallengeHistory(id));
    EXPECT_NE(ReadFile(bea.server->GetChallengeHistoryPath()).find(",Bea,Victory"),
              std::string::npos);
    // Challenges newer than the top id come again, with the counters of now.
    ASSERT_TRUE(bea.server->GetMyChallenges(std::stoi(id) - 1, list));
    EXPECT_NE(ReadFile(list).find(",0,1,1,4.00,5.00,"), std::string::npos);
    // So do those changed since the top one was filled (here the top one itself), and no
    // other.
    ASSERT_TRUE(bea.server->GetMyChallenges(std::stoi(id), list));
    const std::string again = ReadFile(list);
    EXPECT_EQ(again.find("##"), again.rfind("##"));
    EXPECT_EQ(again.rfind("##," + id + ",", 0), 0u);
    EXPECT_NE(again.find(",0,1,1,4.00,5.00,"), std::string::npos);
}

TEST_F(VeltraneServerTest, MessagesBlockingAndDeleting)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    OnlinePlayer& cal = AddPlayer("cal");
    ASSERT_TRUE(ann.SignUp("Ann"));
    ASSERT_TRUE(bea.SignUp("Bea"));
    ASSERT_TRUE(cal.SignUp("Cal"));
    // The seed's welcome arrives with the name.
    ASSERT_TRUE(ann.server->GetMyMessages(0));
    const std::string welcome = ReadFile(ann.server->GetMessagesPath());
    EXPECT_NE(welcome.find("Welcome aboard, Commander"), std::string::npos);
    const int welcomeId = std::stoi(welcome.substr(3));

    ASSERT_TRUE(ann.server->BlockSender("Bea"));
    EXPECT_TRUE(bea.server->SendOnlineMessage("spam, spam", "Ann"));
    EXPECT_TRUE(cal.server->SendOnlineMessage("Fight me, Ann & co", "Ann"));
    ASSERT_TRUE(ann.server->GetMyMessages(welcomeId));
    const std::string fresh = ReadFile(ann.server->GetMessagesPath());
    EXPECT_EQ(fresh.find("spam"), std::string::npos);
    EXPECT_NE(fresh.find(",Cal,\"Fight me, Ann & co\""), std::string::npos);
    EXPECT_EQ(fresh.find("Welcome"), std::string::npos);

    const int calId = std::stoi(fresh.substr(3));
    ASSERT_TRUE(bea.server->DeleteMessage(calId)); // answered, but not Bea's to delete
    ASSERT_TRUE(ann.server->GetMyMessages(welcomeId));
    EXPECT_NE(ReadFile(ann.server->GetMessagesPath()).find("Cal"), std::string::npos);
    ASSERT_TRUE(ann.server->DeleteMessage(calId));
    ASSERT_TRUE(ann.server->GetMyMessages(welcomeId));
    EXPECT_EQ(ReadFile(ann.server->GetMessagesPath()).find("Cal"), std::string::npos);
}

TEST_F(VeltraneServerTest, SurvivalCheckValueIsVerified)
{
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("Ann"));
    ann.server->AddSurvivalScore(12000, "Last Stand", "Terran");
    ASSERT_TRUE(ann.server->GetSurvivalScores("Last Stand"));
    EXPECT_EQ(ReadFile(ann.server->GetHighScoresPath()), "##,Ann,12000,\"Terran\"\n");

    // A server with another key refuses the same score.
    StartServer({"--survival-key", "12345"});
    ann.server->AddSurvivalScore(13000, "Last Stand", "Terran");
    ASSERT_TRUE(ann.server->GetSurvivalScores("Last Stand"));
    EXPECT_EQ(ReadFile(ann.server->GetHighScoresPath()).find("13000"), std::string::npos);
}

TEST_F(VeltraneServerTest, CampaignCalls)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    ASSERT_TRUE(ann.SignUp("Ann"));
    ASSERT_TRUE(bea.SignUp("Bea"));
    ASSERT_TRUE(ann.server->GetNewCampaignChallengeId());
    const std::string id = ann.server->GetLastChallengeId();
    ASSERT_TRUE(SIM_Server::IsValidId(id));
    WriteFile(ann.root + "/web/challenge.vlt", "campaign fleet");
    ASSERT_TRUE(ann.server->PostChallenge(ann.root + "/web/challenge.vlt", id));
    ASSERT_TRUE(ann.server->AddCampaignChallenge(id, "korrath", 4321, true, false));

    ASSERT_TRUE(bea.server->GetCampaignOpponentList("Terran", 4000.f, 5000.f));
    EXPECT_NE(ReadFile(bea.server->GetCampaignOpponentListPath())
                  .find("##," + id + ",\"vlt_base\",1,0,korrath\n"),
              std::string::npos);
    // Chosen by its cost: outside the range it is not offered.
    ASSERT_TRUE(bea.server->GetCampaignOpponentList("Terran", 4400.f, 9000.f));
    EXPECT_EQ(ReadFile(bea.server->GetCampaignOpponentListPath()).find("##," + id + ","),
              std::string::npos);
    // One's own fleet is no opponent.
    ASSERT_TRUE(ann.server->GetCampaignOpponentList("Terran", 4000.f, 5000.f));
    EXPECT_EQ(ReadFile(ann.server->GetCampaignOpponentListPath()).find("##," + id + ","),
              std::string::npos);

    ASSERT_TRUE(bea.server->DownloadChallengeFile(id));
    EXPECT_EQ(ReadFile(bea.server->GetChallengeFilePath(id)), "campaign fleet");
    ASSERT_TRUE(bea.server->AddCampaignChallengeOutcome(id, "Victory"));
    ASSERT_TRUE(ann.server->GetCampaignChallengeHistory(id));
    EXPECT_EQ(ReadFile(ann.server->GetCampaignOutcomesPath()), "#creator,Ann\n##,Victory,Bea\n");
    bea.server->AddCampaignEnding("Victory", 12, "Hard", "Terran", "1.36");
}

// A campaign fleet whose race and cost the server was never told (an upload that stopped
// halfway, a client that sends none, or one that sends nonsense) is never anybody's opponent,
// whatever range is asked for.
struct UnsizedFleetCase
{
    const char* what;
    bool details;
    const char* race;
    int cost;
};

TEST_F(VeltraneServerTest, ACampaignFleetWithoutRaceAndCostIsNeverAnOpponent)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    ASSERT_TRUE(ann.SignUp("Ann"));
    ASSERT_TRUE(bea.SignUp("Bea"));
    const std::vector<UnsizedFleetCase> cases = {
        {"never told", false, "", 0},
        {"no race", true, "", 5000},
        {"no cost", true, "vhael", 0},
        {"a cost below nothing", true, "vhael", -5000},
        {"a race with a comma", true, "vhael,korrath", 5000},
    };
    for (const UnsizedFleetCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ann.server->GetNewCampaignChallengeId());
        const std::string id = ann.server->GetLastChallengeId();
        WriteFile(ann.root + "/web/challenge.vlt", "campaign fleet");
        ASSERT_TRUE(ann.server->PostChallenge(ann.root + "/web/challenge.vlt", id));
        if (c.details)
        {
            ann.server->AddCampaignChallenge(id, c.race, c.cost, false, false);
        }
        for (const auto& [low, high] : std::vector<std::pair<float, float>>{
                 {0.f, 0.f}, {0.f, 3000.f}, {2500.f, 5400.f}, {0.f, 1.0e9f}})
        {
            ASSERT_TRUE(bea.server->GetCampaignOpponentList("federation", low, high));
            EXPECT_EQ(ReadFile(bea.server->GetCampaignOpponentListPath()).find("##," + id + ","),
                      std::string::npos)
                << low << " to " << high;
        }
    }
    // The details of a fleet not yet uploaded are refused as well: once it is, it is still
    // no opponent.
    ASSERT_TRUE(ann.server->GetNewCampaignChallengeId());
    const std::string early = ann.server->GetLastChallengeId();
    ann.server->AddCampaignChallenge(early, "vhael", 5000, false, false);
    ASSERT_TRUE(ann.server->PostChallenge(ann.root + "/web/challenge.vlt", early));
    ASSERT_TRUE(bea.server->GetCampaignOpponentList("federation", 2500.f, 5400.f));
    EXPECT_EQ(ReadFile(bea.server->GetCampaignOpponentListPath()).find("##," + early + ","),
              std::string::npos);
}

// A campaign fleet's race, cost and classes are told once, as it is uploaded, and its race is
// one of the game's: its owner cannot make it another fleet once players may be offered it,
// and a race the game lacks makes it no opponent.
TEST_F(VeltraneServerTest, ACampaignFleetIsDescribedOnceAsOfARaceOfTheGame)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    ASSERT_TRUE(ann.SignUp("Ann"));
    ASSERT_TRUE(bea.SignUp("Bea"));
    const auto upload = [&]
    {
        EXPECT_TRUE(ann.server->GetNewCampaignChallengeId());
        const std::string id = ann.server->GetLastChallengeId();
        WriteFile(ann.root + "/web/challenge.vlt", "campaign fleet");
        EXPECT_TRUE(ann.server->PostChallenge(ann.root + "/web/challenge.vlt", id));
        return id;
    };
    const auto offered = [&](const std::string& id, float low, float high)
    {
        EXPECT_TRUE(bea.server->GetCampaignOpponentList("federation", low, high));
        const std::string list = ReadFile(bea.server->GetCampaignOpponentListPath());
        const std::size_t at = list.find("##," + id + ",");
        return at == std::string::npos ? std::string() : list.substr(at, list.find('\n', at) - at);
    };
    const std::string taken = "response,true\n";
    const std::string once =
        "message,A campaign fleet is described only as it is uploaded\nresponse,false\n";
    const std::string noRace = "message,The game has no race of that name\nresponse,false\n";

    const std::string id = upload();
    ASSERT_EQ(DescribeCampaignFleet(ann, id, "korrath", 1700, false, false), taken);
    EXPECT_EQ(offered(id, 1000.f, 3000.f), "##," + id + ",\"vlt_base\",0,0,korrath");
    // Told again, whatever it says, it is refused and the fleet stays as it was told.
    EXPECT_EQ(DescribeCampaignFleet(ann, id, "korrath", 99000, false, false), once);
    EXPECT_EQ(DescribeCampaignFleet(ann, id, "vhael", 1700, true, true), once);
    EXPECT_EQ(offered(id, 50000.f, 100000.f), "");
    EXPECT_EQ(offered(id, 1000.f, 3000.f), "##," + id + ",\"vlt_base\",0,0,korrath");

    // Races the game does not have: refused, and the fleet is nobody's opponent.
    for (const char* race : {"no_such_race", "<script>alert(1)</script>", "Korrath", "korrath ",
                             " vhael", "federation2", "campaign", "whocares"})
    {
        SCOPED_TRACE(race);
        const std::string unknown = upload();
        EXPECT_EQ(DescribeCampaignFleet(ann, unknown, race, 1700, false, false), noRace);
        EXPECT_EQ(offered(unknown, 0.f, 1.0e9f), "");
    }
    // Each of the game's races is taken.
    for (const char* race : {"federation", "korrath", "vhael"})
    {
        SCOPED_TRACE(race);
        const std::string known = upload();
        EXPECT_EQ(DescribeCampaignFleet(ann, known, race, 2500, true, false), taken);
        EXPECT_EQ(offered(known, 1000.f, 3000.f),
                  "##," + known + ",\"vlt_base\",1,0," + std::string(race));
    }
    // An open challenge is no campaign fleet, whatever its sender says.
    ASSERT_TRUE(ann.server->AddChallenge("all", "come on", "skirmish_convoy", ""));
    const std::string open = ann.server->GetLastChallengeId();
    WriteFile(ann.root + "/web/challenge.vlt", "open fleet");
    ASSERT_TRUE(ann.server->PostChallenge(ann.root + "/web/challenge.vlt", open));
    EXPECT_EQ(DescribeCampaignFleet(ann, open, "korrath", 1700, false, false),
              "message,No such challenge of yours\nresponse,false\n");
    EXPECT_EQ(offered(open, 0.f, 1.0e9f), "");
}

TEST_F(VeltraneServerTest, UpdateOfferNamesThePatch)
{
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("Ann"));
    EXPECT_FALSE(ann.server->GetLatestPatch());
    WriteFile(home_ / "serverdata/patches/latest.txt", "999999 update_1_5.exe\n");
    EXPECT_TRUE(ann.server->GetLatestPatch());
    EXPECT_EQ(ann.server->GetServerMessage(), "veltrane/patches/update_1_5.exe");
}

TEST_F(VeltraneServerTest, StoppedServerIsNeverFatal)
{
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("Ann"));
    EXPECT_EQ(process_->Stop(), 0); // SIGTERM ends it cleanly
    EXPECT_TRUE(ann.server->CheckChallenge("5"));
    EXPECT_FALSE(ann.server->ApplyUserName("Ann"));
    EXPECT_FALSE(ann.server->DownloadChallengeFile("5"));
    EXPECT_FALSE(ann.server->GetMyMessages(0));
    EXPECT_FALSE(std::filesystem::exists(ann.server->GetMessagesPath()));
    EXPECT_NE(DebugLogText().find("SIM_SERVER: Download VLT file failed"), std::string::npos);
}

// The command line: an unknown option, one without its value and a number out of its range
// are refused with the usage (exit status 2) before anything starts; every option in range is
// taken.
struct CommandLineCase
{
    std::vector<std::string> arguments;
    bool taken;
};

TEST_F(VeltraneServerTest, TheCommandLineIsReadOptionByOption)
{
    process_->Stop();
    const CommandLineCase cases[] = {
        {{"--colour", "blue"}, false},
        {{"--host"}, false},
        {{"--port", "65536"}, false},
        {{"--port", "80x"}, false},
        {{"--request-timeout-ms", "99"}, false},
        {{"--upload-window-ms", "0"}, false},
        {{"--max-database-kb", "-1"}, false},
        {{"--max-connections", "0"}, false},
        {{"--max-downloads-per-address", "100001"}, false},
        {{"--request-timeout-ms", "100", "--upload-window-ms", "604800000"}, true},
        {{"--max-database-kb", "0", "--max-connections", "1000000"}, true},
        {{"--max-downloads-per-address", "1", "--host", "127.0.0.1", "--survival-key", "12345"},
         true},
        {{"--seed", "", "--game-folder", VELTRANE_SOURCE_DIR}, true},
    };
    int run = 0;
    for (const CommandLineCase& c : cases)
    {
        SCOPED_TRACE(c.arguments.front());
        testsupport::ServerProcess server(home_ / ("options" + std::to_string(++run)), c.arguments);
        EXPECT_EQ(server.port() > 0, c.taken);
        EXPECT_EQ(server.Stop(), c.taken ? 0 : 2);
    }
}

TEST_F(VeltraneServerTest, DataSurvivesARestart)
{
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("Ann"));
    StartServer({});
    OnlinePlayer& bea = AddPlayer("bea");
    EXPECT_FALSE(bea.server->ApplyUserName("Ann"));
}
} // namespace
