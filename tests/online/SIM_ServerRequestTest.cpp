/*
 * Checks what the client's server object sends, stores in its files and writes to the debug log,
 * against exact expected values. Tests on RealServerFixture add a player, which brings a server
 * object and a root folder of its own, call the object and read process_->Requests(), the request
 * lines received so far. Where a call must send nothing, the number of those lines is compared
 * before and after it. BuildUploadBody is tested without a server, and OnlineAccountTest goes
 * through the shared account hook and user folder, which it sets up itself.
 */
#include "OnlineTestSupport.h"

#include "app/UserFolderService.h"
#include "engine/GameVersion.h"
#include "frontend/OnlineAccount.h"
#include "online/SIM_OnlineAccount.h"
#include "online/SurvivalCheck.h"

#include <functional>
#include <regex>
#include <sys/stat.h>

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace
{
class SIM_ServerRequestTest : public RealServerFixture
{
};

struct RequestCase
{
    const char* name;
    // Takes the root folder as well, for the calls that read an upload or write a list file below
    // it; the other lambdas leave that argument unnamed.
    std::function<void(SIM_Server&, const std::string& root)> call;
    // Method and target as recorded, with * where the account id goes, so that the table needs no
    // knowledge of an id that differs in each run.
    std::string expected;
};

// Every request of the client arrives with its exact path, key order and encoding.
TEST_F(SIM_ServerRequestTest, EveryRequestArrivesAsWritten)
{
    OnlinePlayer& ann = AddPlayer("ann");
    // The space in the name makes each request that carries it show its encoding as %20.
    ASSERT_TRUE(ann.SignUp("Ann Lee"));
    // The upload must exist and hold something: for a missing or empty file PostChallenge fails
    // without sending a request, and there would be no line to compare.
    WriteFile(ann.root + "/upload.vlt", "fleet bytes");
    // Worked out from the same score, 12000, that the survival case sends below; change one and
    // the other has to follow.
    const std::string check = std::to_string(SurvivalCheckValue(12000, kDefaultSurvivalCheckKey));
    const std::string version = std::to_string(kGameVersionNumber);
    const std::string s = "GET /veltrane/server/";
    // One player and one server serve all the cases in turn. Besides order and encoding the table
    // fixes how numbers are written: the costs 150.9f and 300.7f arrive as 150 and 300, with the
    // fraction dropped and not rounded, and true and false arrive as 1 and 0.
    const std::vector<RequestCase> cases = {
        {"history", [](SIM_Server& c, auto&) { c.GetChallengeHistory("12"); },
         s + "getchallengehistory.php?&vltid=12"},
        {"send", [](SIM_Server& c, auto&) { c.SendOnlineMessage("Hi & bye, 50%", "Bo b"); },
         s + "sendmessage.php?&user=Ann%20Lee&id=*&msgto=Bo%20b&msg=Hi%20%26%20bye%2C%2050%25"},
        {"block", [](SIM_Server& c, auto&) { c.BlockSender("X y"); },
         s + "blockmessage.php?&user=Ann%20Lee&id=*&blockuser=X%20y"},
        {"delete message", [](SIM_Server& c, auto&) { c.DeleteMessage(7); },
         s + "deletemessage.php?&user=Ann%20Lee&id=*&msgid=7"},
        {"messages", [](SIM_Server& c, auto&) { c.GetMyMessages(3); },
         s + "getmymessages.php?&username=Ann%20Lee&id=*&lastmessageid=3"},
        {"campaign add",
         [](SIM_Server& c, auto&) { c.AddCampaignChallenge("5", "korrath", 8610, true, false); },
         s + "vlt_campaign_addcampaignchallenge.php?&username=Ann%20Lee&id=*&vlt=5&race=korrath"
             "&cost=8610&fighters=1&cruisers=0"},
        {"opponents",
         [](SIM_Server& c, auto&) { c.GetCampaignOpponentList("Terran Union", 150.9f, 300.7f); },
         s + "vlt_campaign_getopponentlist.php?&username=Ann%20Lee&id=*&playerrace=Terran%20Union"
             "&mincost=150&maxcost=300"},
        {"my challenges",
         [](SIM_Server& c, const std::string& root)
         { c.GetMyChallenges(9, root + "/web/challenges/challengelist.txt"); },
         s + "getmychal136.php?&username=Ann%20Lee&id=*&topchalid=9"},
        {"add challenge",
         [](SIM_Server& c, auto&)
         { c.AddChallenge("all", "Come & get it", "skirmish convoy", ""); },
         s + "addchal136.php?&sen=*&use=Ann%20Lee&rec=all&tau=Come%20%26%20get%20it"
             "&map=skirmish%20convoy&race=&parent="},
        {"user name", [](SIM_Server& c, auto&) { c.ApplyUserName("Ann Lee"); },
         s + "setusername.php?&id=*&username=Ann%20Lee"},
        {"victory", [](SIM_Server& c, auto&) { c.ReportChallengeVictory("4"); },
         s + "challenge_victory.php?&userid=*&username=Ann%20Lee&vltid=4"},
        {"attempt", [](SIM_Server& c, auto&) { c.ReportChallengeAttempt("4"); },
         s + "challenge_attempt.php?&userid=*&username=Ann%20Lee&vltid=4"},
        {"delete challenge", [](SIM_Server& c, auto&) { c.DeleteChallenge("4"); },
         s + "delete_challenge.php?&userid=*&username=Ann%20Lee&vltid=4"},
        {"patch", [](SIM_Server& c, auto&) { c.GetLatestPatch(); },
         s + "getlatestpatch.php?&id=*&username=Ann%20Lee&version=" + version},
        {"rate", [](SIM_Server& c, auto&) { c.RateChallenge("4", 3, 5); },
         s + "ratechallenge.php?&rater=*&username=Ann%20Lee&vltid=4&dif=3&enj=5"},
        {"survival score",
         [](SIM_Server& c, auto&) { c.AddSurvivalScore(12000, "Last Stand", "Terran"); },
         s +
             "add_survival_score.php?&userid=*&username=Ann%20Lee&m=Last%20Stand&r=Terran"
             "&s=12000,&c=" +
             check},
        {"survival scores", [](SIM_Server& c, auto&) { c.GetSurvivalScores("Last Stand"); },
         s + "getsurvivalscores.php?&username=Ann%20Lee&id=*&map=Last%20Stand"},
        {"new campaign id", [](SIM_Server& c, auto&) { c.GetNewCampaignChallengeId(); },
         s + "vlt_campaign_getnewchallengeid.php?&user=Ann%20Lee&id=*"},
        {"campaign ending",
         [](SIM_Server& c, auto&) { c.AddCampaignEnding("Victory", 12, "Hard", "Terran", "1.36"); },
         s + "vlt_campaign_addcampaignending.php?&user=Ann%20Lee&id=*&outcome=Victory&turns=12"
             "&diff=Hard&race=Terran&version=1.36"},
        {"campaign outcome",
         [](SIM_Server& c, auto&) { c.AddCampaignChallengeOutcome("5", "Defeat"); },
         s + "vlt_campaign_addchallengeoutcome.php?&user=Ann%20Lee&id=*&vltid=5&outcome=Defeat"},
        {"campaign history", [](SIM_Server& c, auto&) { c.GetCampaignChallengeHistory("5"); },
         s + "getcampaignchallengehistory.php?&vltid=5"},
        {"check", [](SIM_Server& c, auto&) { c.CheckChallenge("5"); },
         s + "check_challenge.php?&username=Ann%20Lee&userid=*&vltid=5"},
        {"post challenge",
         [](SIM_Server& c, const std::string& root) { c.PostChallenge(root + "/upload.vlt", "5"); },
         "POST /veltrane/server/postchallenge.php"},
        {"post thumbnail",
         [](SIM_Server& c, const std::string& root) { c.PostThumbnail(root + "/upload.vlt", "5"); },
         "POST /veltrane/server/postthumbnail.php"},
        {"thumbnail", [](SIM_Server& c, auto&) { c.DownloadThumbnail("5"); },
         s + "thumbnails/5.jpg"},
        {"challenge file", [](SIM_Server& c, auto&) { c.DownloadChallengeFile("5"); },
         s + "challenges/5.vlt"},
    };
    for (const RequestCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Without this count a call that sent nothing would be compared with the line of the case
        // before it.
        const std::size_t before = process_->Requests().size();
        test.call(*ann.server, ann.root);
        const auto requests = process_->Requests();
        // More than one new request is allowed; the last one is then the one compared.
        ASSERT_GT(requests.size(), before);
        EXPECT_EQ(requests.back(), test.expected);
    }
}

// The account id goes with each request the server must trust, but never into a log.
TEST_F(SIM_ServerRequestTest, AccountIdIsPrivateAndStable)
{
    OnlinePlayer& ann = AddPlayer("ann");
    const std::string id = ann.server->GetAccountId();
    // regex_match has to cover the whole string, so this fixes the length at 32 as well as the
    // digits.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}")));
    EXPECT_EQ(ann.server->GetAccountId(), id);
    // The word struct is needed because stat names both this type and the function called below.
    struct stat info
    {
    };
    ASSERT_EQ(::stat((ann.root + "/web/account.id").c_str(), &info), 0);
    // The mask drops the file type bits from st_mode; 0600 lets the owner read and write and gives
    // group and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_TRUE(ann.SignUp("Ann"));
    // Signing up and asking for messages both send the id, so by the next line the log has had its
    // chance to contain it.
    ann.server->GetMyMessages(0);
    EXPECT_EQ(DebugLogText().find(id), std::string::npos);
    // A second player has an id of its own.
    EXPECT_NE(AddPlayer("bea").server->GetAccountId(), id);
}

// A stored id is used only when it has the form the game writes (32 lower-case hex digits,
// a line end allowed); a damaged file gets a fresh id, which is stored and kept from then on.
TEST_F(SIM_ServerRequestTest, ADamagedStoredAccountIdIsReplaced)
{
    const std::string good = "0123456789abcdef0123456789abcdef";
    struct Case
    {
        const char* name;
        // Written to the file byte for byte, line end included.
        std::string stored;
        // True when the stored id must come back, false when another has to take its place.
        bool kept;
    } cases[] = {
        {"as written", good, true},
        {"with a line end", good + "\r\n", true},
        {"empty", "", false},
        {"a digit short", good.substr(1), false},
        {"a digit long", good + "0", false},
        {"upper case", "0123456789ABCDEF0123456789ABCDEF", false},
        {"not hex", "0123456789abcdef0123456789abcdeg", false},
    };
    // The same server object serves all the cases, which can only hold if GetAccountId goes by the
    // file and not by an id remembered from an earlier case.
    OnlinePlayer& ann = AddPlayer("ann");
    const std::string file = ann.root + "/web/account.id";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteFile(file, c.stored);
        const std::string id = ann.server->GetAccountId();
        EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
        // For the id with a line end this also shows that the \r\n is stripped. The 33-digit one
        // must not be cut to its first 32 digits, as those are equal to good.
        EXPECT_EQ(id == good, c.kept);
        // A replacement that was handed out but not stored would differ here, since this call
        // would draw another one.
        EXPECT_EQ(ann.server->GetAccountId(), id) << "the id stays";
    }
}

// Whether a name is stored depends on the file being there and not on what it holds: an empty
// vltcdu counts as stored although the name read from it is empty.
TEST_F(SIM_ServerRequestTest, UserNameFile)
{
    OnlinePlayer& ann = AddPlayer("ann");
    EXPECT_FALSE(ann.server->IsUserNameStored());
    EXPECT_EQ(ann.server->ReadUserName(), "");
    WriteFile(ann.root + "/web/vltcdu", "");
    EXPECT_TRUE(ann.server->IsUserNameStored());
    EXPECT_EQ(ann.server->ReadUserName(), "");
    ASSERT_TRUE(ann.server->WriteUserName("Captain Ann"));
    // The name is written without a line end, so it reads back unchanged.
    EXPECT_EQ(ReadFile(ann.root + "/web/vltcdu"), "Captain Ann");
    EXPECT_EQ(ann.server->ReadUserName(), "Captain Ann");
    // The line break that ends a name stays part of what is read, as the file is read.
    WriteFile(ann.root + "/web/vltcdu", "Ann\nrest");
    EXPECT_EQ(ann.server->ReadUserName(), "Ann\n");
}

// The limits are 1 to 128 characters, and blanks alone are no name. Names outside them are turned
// down by the client itself, before a request goes out.
TEST_F(SIM_ServerRequestTest, NameLengthLimits)
{
    OnlinePlayer& ann = AddPlayer("ann");
    EXPECT_TRUE(ann.server->ApplyUserName(std::string(128, 'a')));
    // Counted after the accepted name, whose own request would otherwise upset the comparison at
    // the end.
    const std::size_t before = process_->Requests().size();
    EXPECT_FALSE(ann.server->ApplyUserName(std::string(129, 'b')));
    EXPECT_FALSE(ann.server->ApplyUserName("   "));
    EXPECT_FALSE(ann.server->ApplyUserName(""));
    EXPECT_EQ(process_->Requests().size(), before);
}

TEST_F(SIM_ServerRequestTest, TempAnswerNamesAvoidTheDigitNine)
{
    OnlinePlayer& ann = AddPlayer("ann");
    const std::regex form(".*/web/tmp[0-8][0-8][0-8]\\.html");
    // Three digits from 0 to 8 give 9 * 9 * 9 = 729 names, so 2000 draws must repeat some. If a 9
    // could turn up as often as the other digits, about a quarter of the draws would contain one
    // and the loop would soon fail.
    for (int i = 0; i < 2000; ++i)
    {
        ASSERT_TRUE(std::regex_match(ann.server->MakeTempResponsePath(), form));
    }
}

// The body is a name field of fixed width followed by the file's bytes. "1234" gets 28 zero bytes
// to reach 32, and a name of 40 characters is cut to 32.
TEST(SIM_ServerUploadBody, NameFieldIsThirtyTwoBytes)
{
    const std::string shortBody = SIM_Server::BuildUploadBody("1234", "DATA");
    EXPECT_EQ(shortBody, std::string("1234") + std::string(28, '\0') + "DATA");
    const std::string longName(40, 'n');
    const std::string longBody = SIM_Server::BuildUploadBody(longName, "DATA");
    EXPECT_EQ(longBody, std::string(32, 'n') + "DATA");
    // Without data there is no body at all, not even the name field.
    EXPECT_EQ(SIM_Server::BuildUploadBody("1", ""), "");
}

// A missing file and an empty one both fail before anything is sent, and the log has to tell the
// two failures apart.
TEST_F(SIM_ServerRequestTest, UnreadableUploadIsAFailedUpload)
{
    OnlinePlayer& ann = AddPlayer("ann");
    const std::size_t before = process_->Requests().size();
    EXPECT_FALSE(ann.server->PostChallenge(ann.root + "/missing.vlt", "1"));
    WriteFile(ann.root + "/empty.vlt", "");
    EXPECT_FALSE(ann.server->PostChallenge(ann.root + "/empty.vlt", "1"));
    EXPECT_EQ(process_->Requests().size(), before);
    EXPECT_NE(DebugLogText().find("Failed to read local file"), std::string::npos);
    EXPECT_NE(DebugLogText().find("Failed to get local file size"), std::string::npos);
}
} // namespace

namespace
{
class OnlineAccountTest : public testsupport::UserRootFixture
{
};

// The front end's question about the name is answered from the name file of the user folder.
TEST_F(OnlineAccountTest, MenusSeeTheStoredName)
{
    EXPECT_FALSE(IsOnlineUserNameStored()); // nothing installed
    UserFolders().UseUserRoot(UserRoot());
    SIM_OnlineAccount account;
    // Declared after account and therefore destroyed before it, so the hook does not outlast the
    // object it refers to.
    ScopedHook<OnlineAccount> installed(OnlineAccountHook(), account);
    // With an account installed the answer is still no, now because the user folder holds no name
    // file yet.
    EXPECT_FALSE(IsOnlineUserNameStored());
    ASSERT_TRUE(GetServer().WriteUserName("Ann"));
    EXPECT_TRUE(IsOnlineUserNameStored());
    // Takes back the root set above, so that this test's folder is not left in use after it.
    UserFolders().UseUserRoot("");
}
} // namespace
