// What strangers and plain bad luck could still do to the real server: uploads that hang on,
// ids issued twice, challenges that are never listed, ids of messages used again, reports and
// histories left behind by a rename, names that pose as others.
#include "OnlineTestSupport.h"
#include "RawConnection.h"

#include "online/SIM_ChallengeDatabase.h"
#include "online/SIM_OnlineMessageManager.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

using testsupport::RawConnection;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace
{
// Wrong guesses at an id: as many other ids of its thousand, whatever its own last digits.
std::vector<long long> WrongGuesses(long long id, int count)
{
    std::vector<long long> guesses;
    for (int k = 1; k <= count; ++k)
    {
        guesses.push_back(id / 1000 * 1000 + (id % 1000 + 97 * k) % 1000);
    }
    return guesses;
}

// Whatever digits an id ends in, the guesses at it are that many ids of its thousand, none
// of them the id.
TEST(WrongGuessesTest, AreOtherIdsOfTheThousandForEveryEnding)
{
    for (long long id = 7000; id < 8000; ++id)
    {
        const std::vector<long long> guesses = WrongGuesses(id, 5);
        const std::set<long long> distinct(guesses.begin(), guesses.end());
        EXPECT_EQ(distinct.size(), 5u) << id;
        EXPECT_FALSE(distinct.contains(id)) << id;
        EXPECT_TRUE(std::all_of(guesses.begin(), guesses.end(),
                                [&](long long guess) { return guess / 1000 == id / 1000; }))
            << id;
    }
}

class ServerStrangersTest : public RealServerFixture
{
protected:
    int Port() const { return process_->port(); }
    // The statement that made a table, from the stopped server's database.
    std::string TableSql(const std::string& table)
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(DatabasePath().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        std::string sql;
        if (sqlite3_step(s) == SQLITE_ROW)
        {
            sql = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        return sql;
    }
    // Makes a table as an older server made it: ids taken from the rows that are left.
    void RebuildAsOlderServer(const std::string& table)
    {
        std::string sql = TableSql(table);
        const std::size_t at = sql.find(" AUTOINCREMENT");
        if (at != std::string::npos)
        {
            sql.erase(at, std::string(" AUTOINCREMENT").size());
        }
        sql.replace(sql.find(table), table.size(), table + "_older");
        Sql(sql + "; INSERT INTO " + table + "_older SELECT * FROM " + table + "; DROP TABLE " +
            table + "; ALTER TABLE " + table + "_older RENAME TO " + table + ";");
    }
    std::string SeededPublicId(OnlinePlayer& player)
    {
        const std::string list = player.root + "/seeded.txt";
        EXPECT_TRUE(player.server->GetMyChallenges(0, list));
        std::istringstream in(ReadFile(list));
        for (std::string line; std::getline(in, line);)
        {
            if (line.rfind("##,", 0) == 0 && line.find(",all,") != std::string::npos)
            {
                return line.substr(3, line.find(',', 3) - 3);
            }
        }
        return {};
    }
    // A new challenge id for the player; empty when none was issued.
    std::string Issue(OnlinePlayer& player, const std::string& taunt = "Come on")
    {
        return player.server->AddChallenge("all", taunt, "skirmish_convoy", "")
                   ? player.server->GetLastChallengeId()
                   : std::string();
    }
    using Issued = std::vector<std::pair<OnlinePlayer*, std::string>>;
    // Strangers' free accounts, each with the ten ids that may wait for their upload, added
    // to the issued ones in the order they were issued.
    void IssueToStrangers(int accounts, const std::string& taunt, Issued& issued)
    {
        for (int account = 0; account < accounts; ++account)
        {
            const std::string name = "stranger" + std::to_string(account);
            OnlinePlayer& stranger = AddPlayer(name);
            ASSERT_TRUE(stranger.SignUp(name));
            for (int i = 0; i < 10; ++i)
            {
                const std::string id = Issue(stranger, taunt);
                ASSERT_FALSE(id.empty()) << stranger.server->GetServerMessage();
                issued.emplace_back(&stranger, id);
            }
        }
    }
    bool Fill(OnlinePlayer& player, const std::string& id, const std::string& bytes)
    {
        WriteFile(player.root + "/web/challenge.vlt", bytes);
        return player.server->PostChallenge(player.root + "/web/challenge.vlt", id);
    }
    // Old open challenges, more than a page of the list, as a busy server holds them; then the
    // players sign up, each under his folder's name.
    void StartBusyServer(const std::vector<OnlinePlayer*>& players)
    {
        process_->Stop();
        AddFilledChallenges(520, "old ");
        StartServer({});
        for (OnlinePlayer* player : players)
        {
            ASSERT_TRUE(player->SignUp(std::filesystem::path(player->root).filename().string()));
        }
    }
    static const SIM_ChallengeRecord* Find(SIM_ChallengeDatabase& list, const std::string& id)
    {
        const auto& records = list.Records();
        const auto found = std::find_if(records.begin(), records.end(),
                                        [&](const SIM_ChallengeRecord& r) { return r.id == id; });
        return found == records.end() ? nullptr : &*found;
    }
};

// Strangers announcing the largest uploads and sending them a byte now and then hold no
// memory that real posts need, and a post the server failed does not count against its
// poster's waiting ids.
TEST_F(ServerStrangersTest, SlowUploadsLeaveRoomForRealPosts)
{
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("Ann"));
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 32; ++i)
    {
        slow.push_back(std::make_unique<RawConnection>(Port(), "127.0.0.2"));
        ASSERT_TRUE(slow.back()->Send("POST /veltrane/server/postchallenge.php HTTP/1.1\r\nHost: "
                                      "127.0.0.1\r\nContent-Length: 2097152\r\n\r\n" +
                                      std::string(100, 'x')));
    }
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const std::string id = Issue(ann);
        ASSERT_FALSE(id.empty()) << ann.server->GetServerMessage();
        EXPECT_TRUE(Fill(ann, id, std::string(64 * 1024, 'f')));
    }
}

TEST_F(ServerStrangersTest, APostTheServerFailedDoesNotCountAgainstThePoster)
{
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("ann"));
    process_->Stop();
    const auto kb = std::filesystem::file_size(DatabasePath()) / 1024 + 64;
    StartServer({"--max-database-kb", std::to_string(kb)});
    // Fleets too large for the full disk: every upload fails on the server's side.
    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(i);
        const std::string id = Issue(ann);
        ASSERT_FALSE(id.empty()) << ann.server->GetServerMessage();
        EXPECT_FALSE(Fill(ann, id, std::string(300 * 1024, 'a' + i)));
    }
}

// With a short upload window, an id left to expire is not handed to the next poster, so a
// late upload for it cannot land in another's challenge.
TEST_F(ServerStrangersTest, AnExpiredIdIsNeverIssuedAgain)
{
    StartServer({"--upload-window-ms", "1500"});
    OnlinePlayer& expa = AddPlayer("expa");
    OnlinePlayer& expb = AddPlayer("expb");
    ASSERT_TRUE(expa.SignUp("expa"));
    ASSERT_TRUE(expb.SignUp("expb"));
    const std::string late = Issue(expa);
    ASSERT_FALSE(late.empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    const std::string fresh = Issue(expb);
    ASSERT_FALSE(fresh.empty());
    EXPECT_NE(fresh, late);
    EXPECT_FALSE(Fill(expa, late, "expa's fleet"));
    EXPECT_TRUE(Fill(expb, fresh, "expb's fleet"));
    ASSERT_TRUE(expb.server->DownloadChallengeFile(fresh));
    EXPECT_EQ(ReadFile(expb.server->GetChallengeFilePath(fresh)), "expb's fleet");
}

// A campaign fleet is described as it is uploaded, within its id's upload window: a fleet left
// undescribed then is never described, so never anybody's opponent.
TEST_F(ServerStrangersTest, ACampaignFleetIsDescribedOnlyAsItIsUploaded)
{
    StartServer({"--upload-window-ms", "1500"});
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    ASSERT_TRUE(ann.SignUp("ann"));
    ASSERT_TRUE(bea.SignUp("bea"));
    ASSERT_TRUE(ann.server->GetNewCampaignChallengeId());
    const std::string id = ann.server->GetLastChallengeId();
    ASSERT_TRUE(Fill(ann, id, "ann's fleet"));
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    EXPECT_EQ(DescribeCampaignFleet(ann, id, "korrath", 1700, false, false),
              "message,A campaign fleet is described only as it is uploaded\nresponse,false\n");
    ASSERT_TRUE(bea.server->GetCampaignOpponentList("federation", 0.f, 1.0e9f));
    EXPECT_EQ(ReadFile(bea.server->GetCampaignOpponentListPath()).find("##," + id + ","),
              std::string::npos);
}

// A data folder of an older server, whose ids were taken again once the newest row had gone,
// is mended on start: neither a challenge id nor a message id it gave out comes again.
TEST_F(ServerStrangersTest, AnOlderDataFolderNeverIssuesAnIdTwice)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    ASSERT_TRUE(ann.SignUp("ann"));
    ASSERT_TRUE(bea.SignUp("bea"));
    const std::string gone = Issue(ann);
    ASSERT_FALSE(gone.empty());
    ASSERT_TRUE(bea.server->SendOnlineMessage("first", "ann"));
    ASSERT_TRUE(bea.server->SendOnlineMessage("second", "ann"));
    ASSERT_TRUE(ann.server->GetMyMessages(0));
    const std::string inbox = ReadFile(ann.server->GetMessagesPath());
    const std::size_t last = inbox.rfind("##,");
    const int newest = std::stoi(inbox.substr(last + 3));
    process_->Stop();
    RebuildAsOlderServer("challenges");
    RebuildAsOlderServer("messages");
    // The older server forgot the unfilled id, and the newest message was deleted.
    Sql("DELETE FROM challenges WHERE id = " + gone + "; DELETE FROM messages WHERE id = " +
        std::to_string(newest) + "; DELETE FROM sqlite_sequence;");
    StartServer({});
    const std::string next = Issue(bea);
    ASSERT_FALSE(next.empty());
    EXPECT_GT(std::stoll(next), std::stoll(gone));
    ASSERT_TRUE(bea.server->SendOnlineMessage("third", "ann"));
    ASSERT_TRUE(ann.server->GetMyMessages(newest));
    EXPECT_NE(ReadFile(ann.server->GetMessagesPath()).find("third"), std::string::npos);
}

// Ids are issued before the upload, so two posts may be filled in either order; a player who
// refreshed between the two still gets both.
TEST_F(ServerStrangersTest, AChallengeFilledLateIsListedToThoseWhoRefreshedBetween)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    OnlinePlayer& cal = AddPlayer("cal");
    ASSERT_TRUE(ann.SignUp("ann"));
    ASSERT_TRUE(bea.SignUp("bea"));
    ASSERT_TRUE(cal.SignUp("cal"));
    const std::string first = Issue(ann);
    const std::string second = Issue(bea);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    ASSERT_LT(std::stoll(first), std::stoll(second));
    ASSERT_TRUE(Fill(bea, second, "bea's fleet"));
    SIM_ChallengeDatabase list(*cal.server, cal.root);
    ASSERT_TRUE(list.Refresh());
    ASSERT_NE(Find(list, second), nullptr);
    ASSERT_TRUE(Fill(ann, first, "ann's fleet"));
    ASSERT_TRUE(list.Refresh());
    EXPECT_NE(Find(list, first), nullptr);
    // The request is the one the game always sent: the highest id held.
    EXPECT_NE(LastRequest().find("&topchalid=" + second), std::string::npos);
    // Each challenge is held once.
    EXPECT_EQ(std::count_if(list.Records().begin(), list.Records().end(),
                            [&](const SIM_ChallengeRecord& r) { return r.id == second; }),
              1);
}

// However many old challenges are reported on after a player's refresh, the challenges filled
// since come to his next one: no number of changes to old ones pushes a new one off the page,
// and one listed first does not make another filled before it unlisted for good.
TEST_F(ServerStrangersTest, ChallengesFilledSinceARefreshComeWhateverElseChanged)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    OnlinePlayer& cal = AddPlayer("cal");
    ASSERT_NO_FATAL_FAILURE(StartBusyServer({&ann, &bea, &cal}));
    SIM_ChallengeDatabase list(*cal.server, cal.root);
    ASSERT_TRUE(list.Refresh());
    std::vector<std::string> old;
    std::string top;
    for (const SIM_ChallengeRecord& record : list.Records())
    {
        old.push_back(record.id);
        top = top.empty() || std::stoll(record.id) > std::stoll(top) ? record.id : top;
    }
    ASSERT_GE(old.size(), 500u);
    old.resize(500);

    const std::string first = Issue(ann);
    ASSERT_TRUE(Fill(ann, first, "ann's first fleet"));
    // Five hundred reports from one account, each on another old challenge.
    int reported = 0;
    for (const std::string& id : old)
    {
        reported += bea.server->ReportChallengeAttempt(id) ? 1 : 0;
    }
    ASSERT_EQ(reported, 500);
    const std::string second = Issue(ann);
    ASSERT_TRUE(Fill(ann, second, "ann's second fleet"));

    ASSERT_TRUE(list.Refresh());
    EXPECT_NE(Find(list, first), nullptr);
    EXPECT_NE(Find(list, second), nullptr);
    // The request is the one the game always sent: the highest id held.
    EXPECT_NE(LastRequest().find("&topchalid=" + top), std::string::npos) << LastRequest();
    ASSERT_TRUE(list.Refresh());
    EXPECT_NE(Find(list, first), nullptr);
    EXPECT_NE(Find(list, second), nullptr);
    // And the reports came as far as the page had room.
    int counted = 0;
    for (const std::string& id : old)
    {
        const SIM_ChallengeRecord* record = Find(list, id);
        counted += record && record->acceptances == 1 ? 1 : 0;
    }
    EXPECT_GE(counted, 498);
}

// A first list is a page of the newest challenges, and what it left out may have been filled
// after its highest: an id issued before another is uploaded after it, then more than a page
// of old challenges are reported on, and the newer one last. The player's next refresh, from
// the highest id of his first list, brings the challenge uploaded late.
TEST_F(ServerStrangersTest, AChallengeFilledAfterTheFirstListsHighestComesToTheNextRefresh)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    ASSERT_NO_FATAL_FAILURE(StartBusyServer({&ann, &bea}));
    // Five hundred of the old ones, as bea's first list holds them.
    SIM_ChallengeDatabase before(*bea.server, bea.root);
    ASSERT_TRUE(before.Refresh());
    ASSERT_GE(before.Records().size(), 500u);
    std::vector<std::string> old;
    std::transform(before.Records().begin(), before.Records().begin() + 500,
                   std::back_inserter(old), [](const SIM_ChallengeRecord& r) { return r.id; });

    const std::string late = Issue(ann);
    const std::string newest = Issue(ann);
    ASSERT_LT(std::stoll(late), std::stoll(newest));
    ASSERT_TRUE(Fill(ann, newest, "ann's newest fleet"));
    ASSERT_TRUE(Fill(ann, late, "ann's fleet uploaded late"));
    int reported = 0;
    for (const std::string& id : old)
    {
        reported += bea.server->ReportChallengeAttempt(id) ? 1 : 0;
    }
    ASSERT_EQ(reported, 500);
    ASSERT_TRUE(bea.server->ReportChallengeAttempt(newest));

    // A newcomer's first list, then his refreshes.
    OnlinePlayer& cal = AddPlayer("cal");
    ASSERT_TRUE(cal.SignUp("cal"));
    SIM_ChallengeDatabase list(*cal.server, cal.root);
    ASSERT_TRUE(list.Refresh());
    ASSERT_NE(Find(list, newest), nullptr);
    ASSERT_EQ(Find(list, late), nullptr);
    for (int refresh = 0; refresh < 2; ++refresh)
    {
        ASSERT_TRUE(list.Refresh());
    }
    EXPECT_NE(Find(list, late), nullptr);
    EXPECT_NE(LastRequest().find("&topchalid=" + newest), std::string::npos) << LastRequest();
}

// More challenges filled since a player's refresh than a page holds come over his next
// refreshes, each asking from the highest id it then holds.
TEST_F(ServerStrangersTest, MoreChallengesThanAPageComeOverTheNextRefreshes)
{
    OnlinePlayer& cal = AddPlayer("cal");
    ASSERT_TRUE(cal.SignUp("cal"));
    SIM_ChallengeDatabase list(*cal.server, cal.root);
    ASSERT_TRUE(list.Refresh());
    const std::size_t held = list.Records().size();
    process_->Stop();
    AddFilledChallenges(700, "late ");
    StartServer({});
    for (int refresh = 0; refresh < 3; ++refresh)
    {
        ASSERT_TRUE(list.Refresh());
    }
    EXPECT_EQ(list.Records().size(), held + 700);
    std::set<std::string> taunts;
    for (const SIM_ChallengeRecord& record : list.Records())
    {
        taunts.insert(record.taunt);
    }
    for (int i = 1; i <= 700; ++i)
    {
        EXPECT_EQ(taunts.count("late " + std::to_string(i)), 1u) << i;
    }
}

// Ids are issued before their uploads, so uploads may come highest id first: the highest id
// a list holds then says nothing of how far through the fills it has come. Six hundred such
// challenges from strangers' free accounts, then an honest one: the player's refreshes move on
// through them all the same, a page each, and list every one once.
TEST_F(ServerStrangersTest, ChallengesFilledHighestIdFirstAreAllListedInAFewRefreshes)
{
    StartServer({"--upload-window-ms", "600000"});
    OnlinePlayer& cal = AddPlayer("cal");
    ASSERT_TRUE(cal.SignUp("cal"));
    SIM_ChallengeDatabase list(*cal.server, cal.root);
    ASSERT_TRUE(list.Refresh());

    Issued issued;
    ASSERT_NO_FATAL_FAILURE(IssueToStrangers(60, "Come on", issued));
    std::sort(issued.begin(), issued.end(),
              [](const auto& a, const auto& b)
              { return std::stoll(a.second) > std::stoll(b.second); });
    for (const auto& [stranger, id] : issued)
    {
        ASSERT_TRUE(Fill(*stranger, id, "a stranger's fleet"));
    }
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("ann"));
    const std::string honest = Issue(ann);
    ASSERT_FALSE(honest.empty());
    ASSERT_TRUE(Fill(ann, honest, "ann's fleet"));

    // Two pages hold the 601, and one more refresh may be needed for the last of them.
    for (int refresh = 0; refresh < (601 + 499) / 500 + 1; ++refresh)
    {
        ASSERT_TRUE(list.Refresh());
    }
    const auto held = [&](const std::string& id)
    {
        return std::count_if(list.Records().begin(), list.Records().end(),
                             [&](const SIM_ChallengeRecord& r) { return r.id == id; });
    };
    EXPECT_EQ(held(honest), 1);
    int listed = 0;
    for (const auto& [stranger, id] : issued)
    {
        EXPECT_EQ(held(id), 1) << id;
        listed += held(id) == 1 ? 1 : 0;
    }
    EXPECT_EQ(listed, 600);
    // The requests were the ones the game always sent: the highest id held.
    long long top = 0;
    for (const SIM_ChallengeRecord& record : list.Records())
    {
        top = std::max(top, std::stoll(record.id));
    }
    ASSERT_TRUE(list.Refresh());
    EXPECT_NE(LastRequest().find("&topchalid=" + std::to_string(top)), std::string::npos)
        << LastRequest();
}

// A list answer cut off on its way to the game (the link dropped mid-download, the game quit
// or gave up waiting) leaves the player's list where it was: his next refresh, from the same
// top, lists that page. More than a page of challenges below his top were filled since his
// last refresh (the page passed by would never come again: a refresh brings what was filled
// after the place kept, then only the most recently changed), with taunts long enough that
// the answer outgrows what the systems buffer.
TEST_F(ServerStrangersTest, AListAnswerCutOffComesAgainToTheNextRefresh)
{
    StartServer({"--upload-window-ms", "600000"});
    OnlinePlayer& cal = AddPlayer("cal");
    ASSERT_TRUE(cal.SignUp("cal"));
    Issued issued;
    ASSERT_NO_FATAL_FAILURE(IssueToStrangers(80, std::string(480, 't'), issued));
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("ann"));
    const std::string top = Issue(ann);
    ASSERT_TRUE(Fill(ann, top, "ann's fleet"));
    SIM_ChallengeDatabase list(*cal.server, cal.root);
    ASSERT_TRUE(list.Refresh());
    ASSERT_NE(Find(list, top), nullptr);
    for (const auto& [stranger, id] : issued)
    {
        ASSERT_TRUE(Fill(*stranger, id, "a stranger's fleet"));
    }

    // The refresh the game makes, cut off after the answer's first bytes: the connection is
    // closed with the rest unread.
    {
        using S = protocol::GetMyChallenges;
        RawConnection reader(Port(), "", 4096);
        ASSERT_TRUE(reader.Send("GET /" + protocol::ScriptQuery(S::kScript) +
                                protocol::Parameter(S::kUserName, "cal") +
                                protocol::Parameter(S::kAccount, cal.server->GetAccountId()) +
                                protocol::Parameter(S::kTopChallenge, top) +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"));
        const std::string first = reader.ReadSome(1024, 10000);
        ASSERT_EQ(RawConnection::Status(first), 200) << first;
    }
    // The page cut off was the first five hundred filled.
    ASSERT_TRUE(list.Refresh());
    EXPECT_NE(LastRequest().find("&topchalid=" + top), std::string::npos) << LastRequest();
    int listed = 0;
    for (std::size_t i = 0; i < 500; ++i)
    {
        listed += Find(list, issued[i].second) ? 1 : 0;
    }
    EXPECT_EQ(listed, 500);
    ASSERT_TRUE(list.Refresh());
    listed = 0;
    for (const auto& [stranger, id] : issued)
    {
        listed += Find(list, id) ? 1 : 0;
    }
    EXPECT_EQ(listed, 800);
}

// Victories and attempts reported after a player's refresh reach the rows he already holds.
TEST_F(ServerStrangersTest, RefreshBringsTheNumbersOfHeldChallengesUpToDate)
{
    OnlinePlayer& cal = AddPlayer("cal");
    OnlinePlayer& dan = AddPlayer("dan");
    ASSERT_TRUE(cal.SignUp("cal"));
    ASSERT_TRUE(dan.SignUp("dan"));
    const std::string seeded = SeededPublicId(cal);
    ASSERT_FALSE(seeded.empty());
    SIM_ChallengeDatabase list(*cal.server, cal.root);
    ASSERT_TRUE(list.Refresh());
    const SIM_ChallengeRecord* before = Find(list, seeded);
    ASSERT_NE(before, nullptr);
    const int victories = before->victories;
    const int attempts = before->acceptances;
    ASSERT_TRUE(dan.server->ReportChallengeAttempt(seeded));
    ASSERT_TRUE(dan.server->ReportChallengeVictory(seeded));
    ASSERT_TRUE(list.Refresh());
    const SIM_ChallengeRecord* after = Find(list, seeded);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->victories, victories + 1);
    EXPECT_EQ(after->acceptances, attempts + 1);
    // And what the list file keeps, for the next start.
    SIM_ChallengeDatabase again(*cal.server, cal.root);
    again.LoadLocalList();
    ASSERT_NE(Find(again, seeded), nullptr);
    EXPECT_EQ(Find(again, seeded)->victories, victories + 1);
}

// A message id is never used again, and the highest id the game has seen outlives the
// messages it deleted or blocked, so no later message is taken for one already seen.
TEST_F(ServerStrangersTest, MessageIdsAreNeverReusedAndTheHighestSeenSurvives)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    ASSERT_TRUE(ann.SignUp("ann"));
    ASSERT_TRUE(bea.SignUp("bea"));
    auto inbox = std::make_unique<SIM_OnlineMessageManager>(*ann.server, ann.root);
    ASSERT_TRUE(bea.server->SendOnlineMessage("one", "ann"));
    ASSERT_TRUE(bea.server->SendOnlineMessage("two", "ann"));
    ASSERT_EQ(inbox->FetchNewMessages(), 3); // and the welcome
    const int two = inbox->HighestId();
    ASSERT_TRUE(inbox->DeleteMessage(two));
    ASSERT_TRUE(bea.server->SendOnlineMessage("three", "ann"));
    ASSERT_EQ(inbox->FetchNewMessages(), 1);
    EXPECT_EQ(inbox->NewMessages().front().message, "three");
    const int three = inbox->HighestId();
    EXPECT_GT(three, two);

    // Deleted: the next start still knows it.
    ASSERT_TRUE(inbox->DeleteMessage(three));
    inbox = std::make_unique<SIM_OnlineMessageManager>(*ann.server, ann.root);
    EXPECT_EQ(inbox->HighestId(), three);

    // Blocked: the same.
    ASSERT_TRUE(bea.server->SendOnlineMessage("four", "ann"));
    ASSERT_EQ(inbox->FetchNewMessages(), 1);
    const int four = inbox->HighestId();
    ASSERT_TRUE(inbox->BlockSender(four));
    inbox = std::make_unique<SIM_OnlineMessageManager>(*ann.server, ann.root);
    EXPECT_EQ(inbox->HighestId(), four);
    EXPECT_EQ(inbox->FetchNewMessages(), 0);
}

// Reports are counted by account, and the history shows the account's present name.
TEST_F(ServerStrangersTest, ARenameKeepsTheDailyReportCountAndTakesTheHistoryAlong)
{
    OnlinePlayer& bea = AddPlayer("bea");
    ASSERT_TRUE(bea.SignUp("bea"));
    const std::string seeded = SeededPublicId(bea);
    ASSERT_FALSE(seeded.empty());
    int counted = 0;
    for (int i = 0; i < 12; ++i)
    {
        counted += bea.server->ReportChallengeAttempt(seeded) ? 1 : 0;
    }
    ASSERT_EQ(counted, 10);
    ASSERT_TRUE(bea.SignUp("bea2"));
    EXPECT_FALSE(bea.server->ReportChallengeAttempt(seeded));
    ASSERT_TRUE(bea.server->GetChallengeHistory(seeded));
    const std::string history = ReadFile(bea.server->GetChallengeHistoryPath());
    EXPECT_EQ(history.find(",bea,"), std::string::npos) << history;
    EXPECT_NE(history.find(",bea2,Attempt"), std::string::npos) << history;
}

// A new name that differs from a taken one only in letter case or outer blanks is taken;
// names stored before stay as they are, and an account may change its own name's case.
TEST_F(ServerStrangersTest, LookAlikeNamesAreTaken)
{
    OnlinePlayer& carol = AddPlayer("carol");
    OnlinePlayer& mallory = AddPlayer("mallory");
    ASSERT_TRUE(carol.SignUp("carol"));
    for (const char* name : {"Carol", "CAROL", "carol ", " carol", "  Carol  "})
    {
        SCOPED_TRACE(std::string("'") + name + "'");
        EXPECT_FALSE(mallory.server->ApplyUserName(name));
        EXPECT_EQ(mallory.server->GetServerMessage(), "That name is already taken");
    }
    EXPECT_TRUE(mallory.SignUp("carola"));
    EXPECT_TRUE(carol.SignUp("Carol"));
    EXPECT_FALSE(mallory.server->ApplyUserName("carol"));

    // Two look-alikes an older server let in both keep working.
    OnlinePlayer& dave = AddPlayer("dave");
    OnlinePlayer& dave2 = AddPlayer("dave2");
    ASSERT_TRUE(dave.SignUp("dave"));
    process_->Stop();
    Sql("INSERT INTO accounts (account_id, name) VALUES ('" + dave2.server->GetAccountId() +
        "', 'Dave');");
    StartServer({});
    dave2.server->WriteUserName("Dave");
    EXPECT_TRUE(dave.server->SendOnlineMessage("hello", "Dave"));
    EXPECT_TRUE(dave2.server->SendOnlineMessage("hello", "dave"));
    ASSERT_TRUE(dave2.server->GetMyMessages(0));
    EXPECT_NE(ReadFile(dave2.server->GetMessagesPath()).find(",dave,\"hello\""), std::string::npos);
}
// The game draws a name a byte at a time and draws most bytes above 0x7F as nothing: a name
// that differs from a taken one only by such bytes (a no-break space or a soft hyphen, alone
// or as UTF-8, anywhere in it) looks the same in the game and is taken. A name the game draws
// differently is not, and a name that shows nothing at all is nobody's.
struct DrawnNameCase
{
    const char* what;
    std::string name;
    const char* answer; // empty when the name is given
};

TEST_F(ServerStrangersTest, NamesTheGameDrawsAlikeAreTaken)
{
    OnlinePlayer& carol = AddPlayer("carol");
    ASSERT_TRUE(carol.SignUp("carol"));
    const char* taken = "That name is already taken";
    const char* blank = "A name must show in the game: it has no letter the game draws";
    const std::vector<DrawnNameCase> cases = {
        {"a no-break space after it", "carol\xA0", taken},
        {"a UTF-8 no-break space after it", "carol\xC2\xA0", taken},
        {"a UTF-8 no-break space before it",
         "\xC2\xA0"
         "carol",
         taken},
        {"a soft hyphen in it",
         "car\xAD"
         "ol",
         taken},
        {"a UTF-8 soft hyphen in it",
         "car\xC2\xAD"
         "ol",
         taken},
        {"a UTF-8 word joiner and capitals", "CAR\xE2\x81\xA0OL", taken},
        // U+200B's middle byte is 0x80, which the game draws as a euro sign.
        {"a UTF-8 zero-width space, which shows a euro sign", "car\xE2\x80\x8Bol", ""},
        {"blanks and no-break spaces around it", " \xC2\xA0 Carol \xA0", taken},
        {"an accented letter the game does not draw", "carol\xC3\xA9", taken},
        {"a blank inside it, which shows", "car ol", ""},
        {"a pound sign, which the game draws", "carol\xA3", ""},
        {"another letter", "carolx", ""},
        {"nothing but no-break spaces", "\xC2\xA0\xC2\xA0", blank},
        {"nothing but a soft hyphen", "\xAD", blank},
        {"everybody, with a soft hyphen",
         "a\xC2\xAD"
         "ll",
         taken},
    };
    int player = 0;
    for (const DrawnNameCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        OnlinePlayer& mallory = AddPlayer("mallory" + std::to_string(++player));
        const bool given = mallory.server->ApplyUserName(c.name);
        EXPECT_EQ(given, *c.answer == '\0');
        if (!given)
        {
            EXPECT_EQ(mallory.server->GetServerMessage(), c.answer);
        }
    }
    // Carol may take her own name with such bytes, and keeps it.
    EXPECT_TRUE(carol.server->ApplyUserName("carol\xC2\xA0"));
    EXPECT_TRUE(carol.SignUp("carol"));

    // A look-alike an older server let in is found by what it looks like once this one
    // starts: the name stays, and nobody else takes one like it.
    OnlinePlayer& dave = AddPlayer("dave");
    OnlinePlayer& erin = AddPlayer("erin");
    process_->Stop();
    Sql("DROP INDEX accounts_look; ALTER TABLE accounts DROP COLUMN look;"
        "CREATE INDEX accounts_look_alike ON accounts (lower(trim(name)));"
        "INSERT INTO accounts (account_id, name) VALUES ('" +
        dave.server->GetAccountId() + "', 'da\xC2\xADve');");
    StartServer({});
    dave.server->WriteUserName("da\xC2\xADve");
    EXPECT_TRUE(carol.server->SendOnlineMessage("hello", "da\xC2\xADve"));
    ASSERT_TRUE(dave.server->GetMyMessages(0));
    EXPECT_NE(ReadFile(dave.server->GetMessagesPath()).find(",carol,\"hello\""), std::string::npos);
    EXPECT_FALSE(erin.server->ApplyUserName("Dave"));
    EXPECT_EQ(erin.server->GetServerMessage(), taken);
    EXPECT_FALSE(erin.server->ApplyUserName("CAROL"));
}

// The fonts draw "}" with the pound sign's glyph, "~" with the percent sign's, the right
// single quote (0x92) as the apostrophe and the capital I as the small l: a name that differs
// from a held one only so (or only in letter case, a capital Z too) reads the same in every
// list, and is taken, to a new player and to one who renames alike.
struct SameGlyphCase
{
    std::string held;
    std::string tried;
};

TEST_F(ServerStrangersTest, NamesDrawnWithTheSameGlyphsAreTaken)
{
    const SameGlyphCase cases[] = {
        {"carol\xA3", "carol}"}, {"dana}", "dana\xA3"},   {"carol~", "carol%"}, {"dana%", "dana~"},
        {"o'neil", "o\x92neil"}, {"o\x92hara", "O'Hara"}, {"Ivan", "lvan"},     {"lris", "Iris"},
        {"Alex", "AIex"},        {"Bill", "BiII"},        {"Zed", "zed"},       {"zoe", "ZOE"},
    };
    int player = 0;
    for (const SameGlyphCase& c : cases)
    {
        SCOPED_TRACE("'" + c.held + "' held, '" + c.tried + "' tried");
        const std::string number = std::to_string(++player);
        OnlinePlayer& holder = AddPlayer("holder" + number);
        ASSERT_TRUE(holder.SignUp(c.held)) << holder.server->GetServerMessage();
        OnlinePlayer& newcomer = AddPlayer("newcomer" + number);
        EXPECT_FALSE(newcomer.server->ApplyUserName(c.tried));
        EXPECT_EQ(newcomer.server->GetServerMessage(), "That name is already taken");
        OnlinePlayer& renamer = AddPlayer("renamer" + number);
        ASSERT_TRUE(renamer.SignUp("renamer" + number));
        EXPECT_FALSE(renamer.server->ApplyUserName(c.tried));
        EXPECT_EQ(renamer.server->GetServerMessage(), "That name is already taken");
    }

    // A name kept with the look an older rule gave it is looked at again as the server starts.
    OnlinePlayer& erin = AddPlayer("erin");
    OnlinePlayer& late = AddPlayer("late");
    process_->Stop();
    Sql("INSERT INTO accounts (account_id, name, look) VALUES ('" + erin.server->GetAccountId() +
        "', 'erin}', 'erin}');");
    StartServer({});
    EXPECT_FALSE(late.server->ApplyUserName("Erin\xA3"));
    EXPECT_EQ(late.server->GetServerMessage(), "That name is already taken");

    // Names an older server kept before the capital I read as the small l.
    OnlinePlayer& igor = AddPlayer("igor");
    OnlinePlayer& maik = AddPlayer("maik");
    OnlinePlayer& renamer = AddPlayer("renamer");
    ASSERT_TRUE(renamer.SignUp("renamer"));
    process_->Stop();
    Sql("INSERT INTO accounts (account_id, name, look) VALUES ('" + igor.server->GetAccountId() +
        "', 'lgor', 'lgor'), ('" + maik.server->GetAccountId() + "', 'MaIk', 'maik');");
    StartServer({});
    for (const char* tried : {"Igor", "IGOR", "Malk", "malk"})
    {
        SCOPED_TRACE(tried);
        EXPECT_FALSE(late.server->ApplyUserName(tried));
        EXPECT_EQ(late.server->GetServerMessage(), "That name is already taken");
        EXPECT_FALSE(renamer.server->ApplyUserName(tried));
        EXPECT_EQ(renamer.server->GetServerMessage(), "That name is already taken");
    }
}

// Two names the game draws alike that an older rule told apart were both taken before: each
// player keeps his own, and giving it again (as the name window lets him) is taken as his,
// while neither may change to another way of writing it.
TEST_F(ServerStrangersTest, ANameHeldBeforeItsLookAlikeRuleIsStillItsHolders)
{
    // Stores two accounts as an older server left them, each with its own look, and restarts.
    const auto heldBefore = [this](const std::string& first, const std::string& firstName,
                                   const std::string& firstLook, const std::string& second,
                                   const std::string& secondName, const std::string& secondLook)
    {
        OnlinePlayer& one = AddPlayer(first);
        OnlinePlayer& two = AddPlayer(second);
        process_->Stop();
        Sql("INSERT INTO accounts (account_id, name, look) VALUES ('" + one.server->GetAccountId() +
            "', '" + firstName + "', '" + firstLook + "'), ('" + two.server->GetAccountId() +
            "', '" + secondName + "', '" + secondLook + "');");
        StartServer({});
        EXPECT_TRUE(one.server->ApplyUserName(firstName)) << one.server->GetServerMessage();
        EXPECT_TRUE(two.server->ApplyUserName(secondName)) << two.server->GetServerMessage();
        return std::pair<OnlinePlayer&, OnlinePlayer&>(one, two);
    };

    auto [erin, otherErin] = heldBefore("erin", "erin}", "erin}", "other", "Erin\xA3", "erin\xA3");
    EXPECT_FALSE(erin.server->ApplyUserName("Erin}"));
    EXPECT_EQ(erin.server->GetServerMessage(), "That name is already taken");

    // The same for two names an older rule told apart by a capital I and a small l.
    auto [bill, otherBill] = heldBefore("bill", "Bill", "bill", "other2", "BiII", "biii");
    EXPECT_FALSE(bill.server->ApplyUserName("BILL"));
    EXPECT_EQ(bill.server->GetServerMessage(), "That name is already taken");
    EXPECT_FALSE(otherBill.server->ApplyUserName("bill"));
    EXPECT_EQ(otherBill.server->GetServerMessage(), "That name is already taken");
}

// An upload carries no account, only the id it fills: a neighbour behind the same address
// who knows his own fresh id cannot tell another's from it, and a few wrong guesses at an id
// make the server forget it rather than hand it over.
TEST_F(ServerStrangersTest, ANeighbourCannotFillAnothersIssuedId)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& nick = AddPlayer("nick");
    ASSERT_TRUE(ann.SignUp("ann"));
    ASSERT_TRUE(nick.SignUp("nick"));
    const std::string annId = Issue(ann);
    const std::string nickId = Issue(nick);
    ASSERT_FALSE(annId.empty());
    ASSERT_FALSE(nickId.empty());
    // The id just below his own is not Ann's.
    const std::string guess = std::to_string(std::stoll(nickId) - 1);
    EXPECT_FALSE(Fill(nick, guess, "nick's fleet"));
    ASSERT_TRUE(Fill(ann, annId, "ann's fleet"));
    ASSERT_TRUE(ann.server->DownloadChallengeFile(annId));
    EXPECT_EQ(ReadFile(ann.server->GetChallengeFilePath(annId)), "ann's fleet");

    // Guessing on: after a few wrong ones Ann's next id is forgotten, never filled by him,
    // and it is not held against her.
    const std::string next = Issue(ann);
    ASSERT_FALSE(next.empty());
    int filled = 0;
    for (const long long id : WrongGuesses(std::stoll(next), 5))
    {
        filled += Fill(nick, std::to_string(id), "nick's fleet") ? 1 : 0;
    }
    EXPECT_EQ(filled, 0);
    EXPECT_FALSE(Fill(nick, next, "nick's fleet"));
    EXPECT_FALSE(ann.server->CheckChallenge(next));
    // All ten waiting ids an account may hold are hers again.
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_FALSE(Issue(ann).empty()) << i;
    }
}
} // namespace
