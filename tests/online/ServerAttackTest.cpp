/*
 * Sends a running server requests that ordinary play would not produce, and checks that it refuses
 * them, keeps its data and goes on answering other players. Calls go either through a player's own
 * server object or, where the client could not send them or the answer's text matters, through Raw
 * and RawPost. A request counts as taken when its answer contains "response,true"; many tests then
 * look at lists, files or table rows to see that the answer was the truth. Tests that change or
 * read the database directly stop the server first and start it again before the next request, as
 * the settings and the tables are taken up at the start.
 */
#include "OnlineTestSupport.h"
#include "RawConnection.h"
#include "platform/ImageFile.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

using testsupport::RawConnection;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace
{
// A picture as the game's own writer makes a thumbnail, of the given size.
std::string JpegBytes(int width, int height)
{
    // The folder lives until the function returns; the return value is read from the file before
    // that.
    testsupport::TempDir folder;
    const std::string path = folder / "picture.jpg";
    // Four bytes a pixel, all alike: 256 by 256 takes 262144 bytes. A picture of one flat colour
    // compresses to a small file, so its size is no reason to refuse it.
    const std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 0x60);
    // An ASSERT would not compile here, as it returns without a value and this function returns a
    // string.
    EXPECT_TRUE(platform::SaveJpeg(path, width, height, rgba));
    return ReadFile(path);
}

// Counts the lines that begin with the prefix; one that has it further along does not count. With
// "##," this is the number of records in an answer file.
int CountLines(const std::string& text, const std::string& prefix)
{
    std::istringstream in(text);
    std::string line;
    int count = 0;
    while (std::getline(in, line))
    {
        // Searching backwards from position 0 can only match at position 0, so this is a plain
        // "starts with".
        count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return count;
}

// Adds to the real server the means to go round the client: requests written by hand, if need be
// from another loopback address, and the ids of the challenges the server was seeded with.
class ServerAttackTest : public RealServerFixture
{
protected:
    // Asked of the process at each call, since a test may have restarted the server in between.
    int Port() const { return process_->port(); }
    std::string Raw(const std::string& target, const std::string& source = {})
    {
        return RawConnection::Get(Port(), target, source);
    }
    // The ids of the seeded challenges open to everybody, from the list a player gets.
    std::vector<std::string> SeededPublicIds(OnlinePlayer& player)
    {
        // The list stays in the player's folder afterwards, and a test may read it again for the
        // other columns.
        const std::string list = player.root + "/web/challenges/challengelist.txt";
        EXPECT_TRUE(player.server->GetMyChallenges(0, list));
        std::vector<std::string> ids;
        std::istringstream in(ReadFile(list));
        std::string line;
        while (std::getline(in, line))
        {
            // A record starts with "##," and has its recipient between commas, so ",all," picks
            // the open ones. The test looks at the whole line: it suits a list of seeded rows, not
            // one with taunts that contain the same text.
            if (line.rfind("##,", 0) == 0 && line.find(",all,") != std::string::npos)
            {
                // In "##,12,..." the id starts at position 3 and the next comma is at 5, which
                // gives substr(3, 2), "12".
                ids.push_back(line.substr(3, line.find(',', 3) - 3));
            }
        }
        return ids;
    }
    // Builds the body as the client does, so that a refused post is not refused for its layout.
    std::string PostBody(const std::string& name, const std::string& bytes)
    {
        return SIM_Server::BuildUploadBody(name, bytes);
    }
    // A POST of the given body from a loopback address; the answer's status.
    int RawPost(const std::string& script, const std::string& body, const std::string& source)
    {
        RawConnection connection(Port(), source);
        // The length comes from the string's size, so the zero bytes that pad the name field are
        // counted and sent like the others.
        connection.Send("POST /veltrane/server/" + script +
                        " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/octet-stream\r\n"
                        "Connection: close\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\n\r\n" + body);
        return RawConnection::Status(connection.ReadAnswer(5000));
    }
};

// Account "0" once matched the seeded rows' owner; no request may act for a seeded captain.
TEST_F(ServerAttackTest, SeededChallengesCannotBeDeletedOrTakenByAnyAccount)
{
    OnlinePlayer& mallory = AddPlayer("mallory");
    ASSERT_TRUE(mallory.SignUp("mallory"));
    const std::vector<std::string> seeded = SeededPublicIds(mallory);
    // Two are needed because the deletion is tried on the first and the taking on the second.
    ASSERT_GE(seeded.size(), 2u);

    // The id is refused as such; were it accepted, this player would hold the account that once
    // owned the seeded rows.
    EXPECT_EQ(Raw("/veltrane/server/setusername.php?&id=0&username=mallory0").find("response,true"),
              std::string::npos);
    // The old owner's id and a valid account that owns none of these rows must fail alike.
    for (const std::string& account : {std::string("0"), mallory.server->GetAccountId()})
    {
        SCOPED_TRACE(account);
        EXPECT_EQ(Raw("/veltrane/server/delete_challenge.php?&userid=" + account +
                      "&username=mallory&vltid=" + seeded[0])
                      .find("response,true"),
                  std::string::npos);
        EXPECT_EQ(
            Raw("/veltrane/server/vlt_campaign_addcampaignchallenge.php?&username=mallory&id=" +
                account + "&vlt=" + seeded[1])
                .find("response,true"),
            std::string::npos);
    }
    // The same ids in the same order: no refused call has removed a challenge or taken it off the
    // open list.
    EXPECT_EQ(SeededPublicIds(mallory), seeded);
    EXPECT_TRUE(mallory.server->CheckChallenge(seeded[0]));
}

// "all" addresses everybody: a player named so would be every open challenge's recipient.
TEST_F(ServerAttackTest, NobodyIsNamedAll)
{
    OnlinePlayer& mallory = AddPlayer("mallory");
    // Three spellings, because a check for the lower-case word alone would let the others through.
    for (const char* name : {"all", "ALL", "All"})
    {
        EXPECT_FALSE(mallory.server->ApplyUserName(name)) << name;
    }
    ASSERT_TRUE(mallory.SignUp("mallory"));
    const std::vector<std::string> seeded = SeededPublicIds(mallory);
    ASSERT_FALSE(seeded.empty());
    // Changes only the local name file. The next request then carries the name "all" with an
    // account the server knows as mallory.
    mallory.server->WriteUserName("all");
    // A recipient may delete a challenge sent to him, so a server that believed the name in the
    // request would let this through.
    EXPECT_FALSE(mallory.server->DeleteChallenge(seeded[0]));
}

// A data folder seeded by an older server has its seeded rows owned by account "0" and may
// already hold an account "0": both are mended when the server starts.
TEST_F(ServerAttackTest, AnOlderDataFolderIsMendedOnStart)
{
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("Ann"));
    const std::vector<std::string> seeded = SeededPublicIds(ann);
    ASSERT_FALSE(seeded.empty());
    // The server must be down while its tables are changed, as mending is part of the start. In
    // the statements below the indexes go first, because SQLite refuses to drop a column that an
    // index still uses.
    process_->Stop();
    // The older tables, without what was added since.
    Sql("DROP INDEX challenges_unfilled; DROP INDEX challenges_sender;"
        "ALTER TABLE challenges DROP COLUMN issued_at;"
        "ALTER TABLE challenges DROP COLUMN issued_to;"
        "UPDATE challenges SET sender_id = '0';"
        "INSERT INTO accounts (account_id, name) VALUES ('0', 'mallory');");
    // After this start the request below uses exactly the id and name inserted above; without the
    // mending it would come from the owner of the seeded rows.
    StartServer({});
    EXPECT_EQ(
        Raw("/veltrane/server/delete_challenge.php?&userid=0&username=mallory&vltid=" + seeded[0])
            .find("response,true"),
        std::string::npos);
    EXPECT_TRUE(ann.server->CheckChallenge(seeded[0]));
    // The seeded captain's retaliations still reach him.
    const std::string list = ReadFile(ann.root + "/web/challenges/challengelist.txt");
    // The list dates from before the restart and the id was taken from it, so the search finds its
    // line. For id "12" the text "##,12," is 6 characters long, which is the 4 + size used below;
    // the captain's name runs from there to the next comma.
    const std::size_t at = list.find("##," + seeded[0] + ",");
    const std::string captain =
        list.substr(at + 4 + seeded[0].size(),
                    list.find(',', at + 4 + seeded[0].size()) - (at + 4 + seeded[0].size()));
    // The parent is the seeded challenge and the recipient its captain, so this works only if
    // mending the owner has left the captain a recipient the server accepts.
    ASSERT_TRUE(ann.server->AddChallenge(captain, "Back at you", "skirmish_convoy", seeded[0]))
        << ann.server->GetServerMessage();
    WriteFile(ann.root + "/web/challenge.vlt", "fleet");
    EXPECT_TRUE(ann.server->PostChallenge(ann.root + "/web/challenge.vlt",
                                          ann.server->GetLastChallengeId()));
}

// Between AddChallenge and the upload an id is open, and a post names only the id and no account.
// The server therefore has to go by the address that the id was issued to.
TEST_F(ServerAttackTest, AnIssuedIdIsFilledOnlyFromWhereItWasIssued)
{
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("Ann"));
    ASSERT_TRUE(ann.server->AddChallenge("all", "Come on", "skirmish_convoy", ""));
    const std::string id = ann.server->GetLastChallengeId();
    // Mallory, elsewhere, fills Ann's id first.
    EXPECT_NE(RawPost("postchallenge.php", PostBody(id, "mallory's fleet"), "127.0.0.2"), 200);
    // The picture is one the server would accept from the right address, so only the address can
    // be the reason for refusing it.
    EXPECT_NE(RawPost("postthumbnail.php", PostBody(id, JpegBytes(256, 256)), "127.0.0.2"), 200);
    WriteFile(ann.root + "/web/challenge.vlt", "ann's fleet");
    // Succeeds only if the refused posts have not used the id up.
    ASSERT_TRUE(ann.server->PostChallenge(ann.root + "/web/challenge.vlt", id));
    ASSERT_TRUE(ann.server->DownloadChallengeFile(id));
    EXPECT_EQ(ReadFile(ann.server->GetChallengeFilePath(id)), "ann's fleet");
}

// An id that was issued and not filled in time is worthless: the late upload is refused, and the
// challenge does not exist for anyone who asks.
TEST_F(ServerAttackTest, AnIssuedIdLeftUnfilledExpires)
{
    StartServer({"--upload-window-ms", "300"});
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("Ann"));
    ASSERT_TRUE(ann.server->AddChallenge("all", "Come on", "skirmish_convoy", ""));
    const std::string id = ann.server->GetLastChallengeId();
    // More than twice the window of 300 ms, so that the id has run out even when the timer is
    // coarse.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    WriteFile(ann.root + "/web/challenge.vlt", "late fleet");
    EXPECT_FALSE(ann.server->PostChallenge(ann.root + "/web/challenge.vlt", id));
    // CheckChallenge also says true when no server answers, so false here is a real answer.
    EXPECT_FALSE(ann.server->CheckChallenge(id));
}

struct ThumbnailCase
{
    const char* what;
    std::string bytes;
    // Applies to the upload and to the later download alike.
    bool taken;
};

TEST_F(ServerAttackTest, AThumbnailIsAJpegOfTheThumbnailSize)
{
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("Ann"));
    // The seeded campaign fleets come without thumbnails.
    ASSERT_TRUE(ann.server->GetCampaignOpponentList("Terran", 0.f, 1000000.f));
    std::vector<std::string> seeded;
    std::istringstream opponents(ReadFile(ann.server->GetCampaignOpponentListPath()));
    for (std::string line; std::getline(opponents, line);)
    {
        if (line.rfind("##,", 0) == 0)
        {
            // Cut out as in SeededPublicIds: from position 3 to the next comma.
            seeded.push_back(line.substr(3, line.find(',', 3) - 3));
        }
    }
    ASSERT_FALSE(seeded.empty());
    // Each bad case breaks one rule and keeps to others. The small one is a whole JPEG of the
    // wrong size. The huge one starts as a proper thumbnail and ends with the JPEG end marker FF
    // D9, but has 600 KB of filler in between. The cut one has a proper start and stops after 30
    // bytes.
    const std::vector<ThumbnailCase> cases = {
        {"html", "<html>not a jpeg</html>", false},
        {"png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, 'x'), false},
        {"small jpeg", JpegBytes(64, 64), false},
        {"huge jpeg", JpegBytes(256, 256) + std::string(600 * 1024, 'x') + "\xFF\xD9", false},
        {"cut jpeg", JpegBytes(256, 256).substr(0, 30), false},
        {"thumbnail", JpegBytes(256, 256), true},
    };
    for (const ThumbnailCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A challenge of its own for each case, so that a picture taken or refused earlier has no
        // part in the result.
        ASSERT_TRUE(ann.server->AddChallenge("all", "Come on", "skirmish_convoy", ""));
        const std::string id = ann.server->GetLastChallengeId();
        WriteFile(ann.root + "/web/challenge.vlt", "fleet");
        ASSERT_TRUE(ann.server->PostChallenge(ann.root + "/web/challenge.vlt", id));
        WriteFile(ann.root + "/thumb.jpg", c.bytes);
        EXPECT_EQ(ann.server->PostThumbnail(ann.root + "/thumb.jpg", id), c.taken);
        // A refused picture must not have been stored either.
        EXPECT_EQ(ann.server->DownloadThumbnail(id), c.taken);
    }
    // A seeded challenge without a thumbnail gets none from anybody.
    ASSERT_FALSE(ann.server->DownloadThumbnail(seeded[0]));
    WriteFile(ann.root + "/thumb.jpg", JpegBytes(256, 256));
    // The picture is a good one, and the failed download above shows that the place is still
    // empty; being seeded is what rules the post out.
    EXPECT_FALSE(ann.server->PostThumbnail(ann.root + "/thumb.jpg", seeded[0]));
    EXPECT_FALSE(ann.server->DownloadThumbnail(seeded[0]));
}

// A name can pass from one player to another, so what was sent to a name must belong to the
// account that held it at the time. Eve takes over the name carol and must get nothing of carol's,
// while carol, now carol2, keeps all of it.
TEST_F(ServerAttackTest, MailAndChallengesFollowTheAccountThroughARename)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& carol = AddPlayer("carol");
    OnlinePlayer& eve = AddPlayer("eve");
    ASSERT_TRUE(ann.SignUp("ann"));
    ASSERT_TRUE(carol.SignUp("carol"));
    ASSERT_TRUE(eve.SignUp("eve"));
    ASSERT_TRUE(ann.server->SendOnlineMessage("for carol only", "carol"));
    WriteFile(ann.root + "/web/challenge.vlt", "fleet");
    ASSERT_TRUE(ann.server->AddChallenge("carol", "Just you", "skirmish_convoy", ""));
    const std::string toCarol = ann.server->GetLastChallengeId();
    ASSERT_TRUE(ann.server->PostChallenge(ann.root + "/web/challenge.vlt", toCarol));
    ASSERT_TRUE(carol.server->AddChallenge("all", "From carol", "skirmish_convoy", ""));
    const std::string byCarol = carol.server->GetLastChallengeId();
    ASSERT_TRUE(carol.server->PostChallenge(ann.root + "/web/challenge.vlt", byCarol));

    // The order matters: carol gives the name up first, and then eve signs up under the very name
    // the mail and the challenge were addressed to.
    ASSERT_TRUE(carol.SignUp("carol2"));
    ASSERT_TRUE(eve.SignUp("carol"));

    ASSERT_TRUE(eve.server->GetMyMessages(0));
    EXPECT_EQ(ReadFile(eve.server->GetMessagesPath()).find("for carol only"), std::string::npos);
    // The recipient may delete a challenge, as carol does at the end; the name alone must not make
    // eve that recipient.
    EXPECT_FALSE(eve.server->DeleteChallenge(toCarol));
    const std::string eveList = eve.root + "/web/challenges/challengelist.txt";
    ASSERT_TRUE(eve.server->GetMyChallenges(0, eveList));
    EXPECT_EQ(ReadFile(eveList).find("##," + toCarol + ","), std::string::npos);
    // A list showing carol as the sender would credit eve with a challenge she did not send.
    EXPECT_EQ(ReadFile(eveList).find(",carol,all,\"From carol\""), std::string::npos);

    ASSERT_TRUE(carol.server->GetMyMessages(0));
    EXPECT_NE(ReadFile(carol.server->GetMessagesPath()).find("for carol only"), std::string::npos);
    const std::string carolList = carol.root + "/web/challenges/challengelist.txt";
    ASSERT_TRUE(carol.server->GetMyChallenges(0, carolList));
    // The challenge was addressed to carol, yet the list shows carol2: names are those the
    // accounts have now.
    EXPECT_NE(ReadFile(carolList).find("##," + toCarol + ",ann,carol2,"), std::string::npos);
    EXPECT_NE(ReadFile(carolList).find("##," + byCarol + ",carol2,all,"), std::string::npos);
    // Carol may delete this one as its recipient and the next one as its sender.
    EXPECT_TRUE(carol.server->DeleteChallenge(toCarol));
    EXPECT_TRUE(carol.server->DeleteChallenge(byCarol));
}

// Clients that send a header line now and then, never finishing, are cut off when the whole
// request has taken too long, and meanwhile plain requests are answered.
TEST_F(ServerAttackTest, SlowClientsNeitherHoldTheServerNorStayForever)
{
    StartServer({"--request-timeout-ms", "1500"});
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("Ann"));
    std::vector<std::unique_ptr<RawConnection>> slow;
    // Half trickle the head, half a body.
    for (int i = 0; i < 64; ++i)
    {
        // Even connections leave the head unfinished; odd ones finish it and promise 100000 bytes
        // of body. The two are read at different stages, and each has to be limited.
        slow.push_back(std::make_unique<RawConnection>(Port()));
        ASSERT_TRUE(slow.back()->Send(
            i % 2 == 0 ? std::string("GET /veltrane/server/check_challenge.php?&vltid=1 "
                                     "HTTP/1.1\r\n")
                       : std::string("POST /veltrane/server/postchallenge.php HTTP/1.1\r\n"
                                     "Content-Length: 100000\r\n\r\n")));
    }
    // Atomic because the main thread sets it while the other one reads it.
    std::atomic<bool> stop = false;
    // Something arrives every 250 ms or so, well inside the 1500 ms allowed. A limit on silence
    // alone would therefore not close these connections; only one on the whole request does.
    std::thread dripping(
        [&]
        {
            while (!stop)
            {
                for (std::size_t i = 0; i < slow.size(); ++i)
                {
                    // The result is ignored, since the server may have closed this connection
                    // already.
                    slow[i]->Send(i % 2 == 0 ? "X-Drip: 1\r\n" : "xxxxxxxxxx");
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
            }
        });
    for (int i = 0; i < 4; ++i)
    {
        // EXPECT and not ASSERT: leaving the test here would destroy a thread that has not been
        // joined, which ends the whole program.
        EXPECT_TRUE(ann.server->GetMyMessages(0)) << i;
    }
    int closed = 0;
    for (auto& connection : slow)
    {
        // The dripping goes on during the wait, so a connection that closes was cut off in spite
        // of fresh data and not for having gone quiet.
        closed += connection->WaitForClose(8000) ? 1 : 0;
    }
    stop = true;
    dripping.join();
    EXPECT_EQ(closed, 64);
}

// A length over the upload cap is refused from the head alone, before any of the body.
TEST_F(ServerAttackTest, OversizedBodiesAreRefusedBeforeTheyAreRead)
{
    // The last length does not fit into 32 bits; cut down to them it would be another number.
    for (const char* length : {"3000000", "52428800", "100000000000"})
    {
        SCOPED_TRACE(length);
        RawConnection connection(Port());
        ASSERT_TRUE(connection.Send("POST /veltrane/server/postchallenge.php HTTP/1.1\r\n"
                                    "Host: 127.0.0.1\r\nContent-Type: application/octet-stream\r\n"
                                    "Content-Length: " +
                                    std::string(length) + "\r\n\r\n"));
        // No byte of the body has been sent, so a server that waited for it would give no answer
        // in time. 413 is the status for a body that is too large.
        EXPECT_EQ(RawConnection::Status(connection.ReadAnswer(3000)), 413);
        EXPECT_TRUE(connection.WaitForClose(3000));
    }
}

// With the database full every write is refused in the answer, and what is answered "true"
// is really there.
TEST_F(ServerAttackTest, NoWriteIsReportedThatDidNotHappen)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    // Both accounts are made while there is still room, as signing up is a write too.
    ASSERT_TRUE(ann.SignUp("ann"));
    ASSERT_TRUE(bea.SignUp("bea"));
    process_->Stop();
    // The present size in whole kilobytes plus one: a file of 90112 bytes is 88 KB and gets a
    // limit of 89, so at most one kilobyte is left to grow into.
    const auto kb = std::filesystem::file_size(DatabasePath()) / 1024 + 1;
    StartServer({"--max-database-kb", std::to_string(kb)});

    int messagesTrue = 0;
    int messagesFalse = 0;
    const std::string text(400, 'm');
    for (int i = 0; i < 40; ++i)
    {
        const std::string answer =
            Raw("/veltrane/server/sendmessage.php?&user=bea&id=" + bea.server->GetAccountId() +
                "&msgto=ann&msg=" + text);
        messagesTrue += answer.find("response,true") != std::string::npos ? 1 : 0;
        messagesFalse += answer.find("response,false") != std::string::npos ? 1 : 0;
    }
    // Each answer has to say one or the other; an error page or a broken connection would leave
    // the sum short of 40.
    EXPECT_EQ(messagesTrue + messagesFalse, 40);
    EXPECT_GT(messagesFalse, 0);
    ASSERT_TRUE(ann.server->GetMyMessages(0));
    // The inbox also holds the welcome, which no answer here counted: with 5 messages answered
    // "true" it has 6 records.
    EXPECT_EQ(CountLines(ReadFile(ann.server->GetMessagesPath()), "##,") - 1, messagesTrue);

    int uploadsRefused = 0;
    std::string fleet(120 * 1024, 'f');
    for (int i = 0; i < 6; ++i)
    {
        // Room may run out at the id already or only at the upload; both count as refused.
        if (!ann.server->AddChallenge("all", "Full", "skirmish_convoy", ""))
        {
            ++uploadsRefused;
            continue;
        }
        const std::string id = ann.server->GetLastChallengeId();
        // The first byte runs from 'a' to 'f', so each round's fleet is different and a download
        // that returned another round's would be noticed.
        fleet[0] = static_cast<char>('a' + i);
        WriteFile(ann.root + "/web/challenge.vlt", fleet);
        if (ann.server->PostChallenge(ann.root + "/web/challenge.vlt", id))
        {
            // Fetched by the other player, so the bytes come from the server and not from the
            // sender's folder.
            EXPECT_TRUE(bea.server->DownloadChallengeFile(id)) << id;
            EXPECT_EQ(ReadFile(bea.server->GetChallengeFilePath(id)), fleet);
            EXPECT_TRUE(bea.server->CheckChallenge(id));
        }
        else
        {
            ++uploadsRefused;
            // A refused upload must not leave a challenge that others are told they can play.
            EXPECT_FALSE(bea.server->CheckChallenge(id));
        }
    }
    EXPECT_GT(uploadsRefused, 0);
}

// One account cannot grow the answers or the tables without bound.
TEST_F(ServerAttackTest, AnswersAndReportsAreBounded)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    ASSERT_TRUE(ann.SignUp("ann"));
    ASSERT_TRUE(bea.SignUp("bea"));
    const std::string seeded = SeededPublicIds(bea).front();

    // Reports of one account on one challenge stop counting after a daily few.
    int counted = 0;
    for (int i = 0; i < 30; ++i)
    {
        counted += bea.server->ReportChallengeAttempt(seeded) ? 1 : 0;
    }
    // Some reports must count and some must not; the exact limit is the business of
    // DailyLimitsCountExactlyTheirShare.
    EXPECT_GT(counted, 0);
    EXPECT_LT(counted, 30);

    // Open campaign ids waiting for their upload are few per account.
    int issued = 0;
    for (int i = 0; i < 40; ++i)
    {
        issued += ann.server->GetNewCampaignChallengeId() ? 1 : 0;
    }
    EXPECT_GT(issued, 0);
    EXPECT_LT(issued, 40);

    // A long history and a full inbox come in bounded answers; the inbox pages on.
    process_->Stop();
    // The rows are written straight into the tables because the limits just tested would stop
    // anyone from creating so many by requests. Each WITH RECURSIVE counts from 1 to its limit and
    // gives one row per number, so the highest number marks the newest row.
    Sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 13000) "
        "INSERT INTO history (challenge_id, created, name, outcome, campaign) SELECT " +
        seeded +
        ", '2026-1-1', 'someone' || i, 'Attempt', 0 FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO messages (created, sender, recipient, body) SELECT '2026-1-1', 'bea', "
        "'ann', 'note ' || i FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO challenges (sender_id, sender, recipient, taunt, map, race, parent, created, "
        "packs, filled) SELECT '-', 'someone', 'all', 'open ' || i, 'skirmish_convoy', 'Terran', "
        "'', '2026-1-1', 'vlt_base', 1 FROM n;");
    StartServer({});
    ASSERT_TRUE(bea.server->GetChallengeHistory(seeded));
    const std::string history = ReadFile(bea.server->GetChallengeHistoryPath());
    EXPECT_LT(history.size(), 64u * 1024u);
    // The 13000 names alone come to more than 64 KB, so the answer has to leave rows out; the
    // newest must not be among them.
    EXPECT_NE(history.find(",someone13000,"), std::string::npos);

    int seen = 0;
    int highest = 0;
    // Each round asks for what comes after the highest id seen so far. The bound of 100 ends the
    // test if the pages fail to run out.
    for (int round = 0; round < 100; ++round)
    {
        ASSERT_TRUE(ann.server->GetMyMessages(highest));
        const std::string page = ReadFile(ann.server->GetMessagesPath());
        EXPECT_LT(page.size(), 64u * 1024u);
        const int lines = CountLines(page, "##,");
        if (lines == 0)
        {
            break;
        }
        seen += lines;
        const std::size_t last = page.rfind("##,");
        // stoi stops at the first character that is no digit, so "17,bea,..." gives 17. Taking the
        // last record as the highest relies on the page being in ascending order.
        highest = std::stoi(page.substr(last + 3));
    }
    // The exact sum shows that no message is skipped or sent twice where one page ends and the
    // next begins.
    EXPECT_EQ(seen, 3000 + 1); // and the welcome

    // The open challenges come newest first and bounded.
    const std::string list = bea.root + "/web/challenges/challengelist.txt";
    ASSERT_TRUE(bea.server->GetMyChallenges(0, list));
    const std::string challenges = ReadFile(list);
    EXPECT_LT(CountLines(challenges, "##,"), 1000);
    EXPECT_NE(challenges.find(",\"open 2000\","), std::string::npos);
}
} // namespace

namespace
{
// A challenge posted by the player, open to everybody; its id.
std::string PostOpenChallenge(OnlinePlayer& sender, bool campaign)
{
    // The two kinds get their id by different requests but are filled by the same upload. A
    // campaign fleet needs its description as a further step after that, and only then can it take
    // outcomes.
    const bool issued = campaign ? sender.server->GetNewCampaignChallengeId()
                                 : sender.server->AddChallenge("all", "come on", "Skirmish", "");
    EXPECT_TRUE(issued);
    const std::string id = sender.server->GetLastChallengeId();
    WriteFile(sender.root + "/web/challenge.vlt", "a fleet");
    EXPECT_TRUE(sender.server->PostChallenge(sender.root + "/web/challenge.vlt", id));
    if (campaign)
    {
        EXPECT_TRUE(sender.server->AddCampaignChallenge(id, "korrath", 4000, false, true));
    }
    return id;
}
} // namespace

// A deleted challenge takes no rating and no campaign outcome, and a challenge that never
// was a campaign's takes no campaign outcome: both are refused as any other bad report.
TEST_F(ServerAttackTest, RatingsAndOutcomesOnlyForChallengesThatTakeThem)
{
    // Each live challenge has a deleted twin made in the same way, so that the deletion alone
    // explains a different answer.
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    ASSERT_TRUE(ann.SignUp("Ann"));
    ASSERT_TRUE(bea.SignUp("Bea"));
    const std::string open = PostOpenChallenge(ann, false);
    const std::string gone = PostOpenChallenge(ann, false);
    const std::string campaign = PostOpenChallenge(ann, true);
    const std::string campaignGone = PostOpenChallenge(ann, true);
    ASSERT_TRUE(ann.server->DeleteChallenge(gone));
    ASSERT_TRUE(ann.server->DeleteChallenge(campaignGone));
    // The two scripts expect the account under different keys, rater for a rating and id for an
    // outcome.
    const std::string signedBy = "&username=Bea&rater=" + bea.server->GetAccountId();
    const std::string outcomeBy = "&user=Bea&id=" + bea.server->GetAccountId();

    struct Case
    {
        const char* what;
        std::string target;
        const char* refusal; // empty when taken
    };
    const Case cases[] = {
        {"rating", "ratechallenge.php?&vltid=" + open + "&dif=3&enj=4" + signedBy, ""},
        {"rating of a deleted one", "ratechallenge.php?&vltid=" + gone + "&dif=3&enj=4" + signedBy,
         "Ratings are 0 to 5 for a challenge that exists"},
        {"outcome",
         "vlt_campaign_addchallengeoutcome.php?&vltid=" + campaign + "&outcome=Victory" + outcomeBy,
         ""},
        {"outcome of a deleted one",
         "vlt_campaign_addchallengeoutcome.php?&vltid=" + campaignGone + "&outcome=Victory" +
             outcomeBy,
         "Outcome refused"},
        {"outcome of no campaign's",
         "vlt_campaign_addchallengeoutcome.php?&vltid=" + open + "&outcome=Victory" + outcomeBy,
         "Outcome refused"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string answer = Raw("/veltrane/server/" + c.target);
        if (*c.refusal == '\0')
        {
            EXPECT_NE(answer.find("response,true"), std::string::npos) << answer;
        }
        else
        {
            EXPECT_EQ(answer.find("response,true"), std::string::npos) << answer;
            // Asking for the reason and for "response,false" as well keeps an error page from
            // passing as a refusal.
            EXPECT_NE(answer.find(std::string("message,") + c.refusal), std::string::npos)
                << answer;
            EXPECT_NE(answer.find("response,false"), std::string::npos) << answer;
        }
    }
    // The refused outcomes left no line in the campaign histories.
    ASSERT_TRUE(ann.server->GetCampaignChallengeHistory(campaignGone));
    // Bea is the only one who reported outcomes, so her name would give away a report that was
    // refused but stored all the same.
    EXPECT_EQ(ReadFile(ann.server->GetCampaignOutcomesPath()).find("Bea"), std::string::npos);
}

namespace
{
// Every column of a challenge's row, from the stopped server's database.
std::string ChallengeRowText(const std::string& database, const std::string& id)
{
    // Returns the row as "name=value|" for each column, so that two states can be compared as
    // plain text and a column added later is covered too. No row gives an empty string. The server
    // must have been stopped before.
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM challenges WHERE id = ?1", -1, &s, nullptr);
    sqlite3_bind_int64(s, 1, std::stoll(id));
    std::string row;
    if (sqlite3_step(s) == SQLITE_ROW)
    {
        for (int column = 0; column < sqlite3_column_count(s); ++column)
        {
            const unsigned char* text = sqlite3_column_text(s, column);
            // SQLite returns a null pointer for a NULL column, and building a string from that is
            // undefined; the word NULL takes its place.
            row += std::string(sqlite3_column_name(s, column)) + "=" +
                   (text ? reinterpret_cast<const char*>(text) : "NULL") + "|";
        }
    }
    // The statement has to go before the connection, because sqlite3_close refuses to close one
    // that still has statements open.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return row;
}
} // namespace

// Another account's calls on a player's filled challenges are refused, and so are the
// player's own that would make a filled fleet another: each challenge's row in the server's
// table is as it was.
TEST_F(ServerAttackTest, AnotherAccountsCallsLeaveAFilledChallengeAsItWas)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    ASSERT_TRUE(ann.SignUp("Ann"));
    ASSERT_TRUE(bea.SignUp("Bea"));
    const std::string open = PostOpenChallenge(ann, false);
    const std::string campaign = PostOpenChallenge(ann, true);
    // A campaign fleet uploaded whose description did not arrive.
    ASSERT_TRUE(ann.server->GetNewCampaignChallengeId());
    // Filled but left without the AddCampaignChallenge that PostOpenChallenge would add, so it is
    // still open to a description, though only from Ann.
    const std::string bare = ann.server->GetLastChallengeId();
    WriteFile(ann.root + "/web/challenge.vlt", "a fleet");
    ASSERT_TRUE(ann.server->PostChallenge(ann.root + "/web/challenge.vlt", bare));

    const std::vector<std::string> ids = {open, campaign, bare};
    // Stops the server to read the rows and leaves it stopped, so StartServer has to follow before
    // any further request. The order of the rows is that of ids.
    const auto rows = [&]
    {
        EXPECT_EQ(process_->Stop(), 0);
        std::vector<std::string> read;
        for (const std::string& id : ids)
        {
            read.push_back(ChallengeRowText(DatabasePath(), id));
            EXPECT_FALSE(read.back().empty()) << id;
        }
        return read;
    };
    const std::vector<std::string> before = rows();
    StartServer({});

    struct Case
    {
        const char* what;
        std::function<bool()> call;
    };
    // Ann's name with Bea's account id: the name must not count for more than the account.
    const std::string asAnn = "&username=Ann&id=" + bea.server->GetAccountId();
    // The game's own call does not read the answer: whether it was taken is asked here.
    const auto described =
        [&](OnlinePlayer& player, const std::string& id, const char* race, int cost)
    {
        // Goes by the answer's text; an error page would count as not taken, and the comparison of
        // the rows at the end covers what was really stored.
        return DescribeCampaignFleet(player, id, race, cost, true, true).find("response,true") !=
               std::string::npos;
    };
    const Case cases[] = {
        {"describing Ann's campaign fleet again",
         [&] { return described(bea, campaign, "vhael", 99000); }},
        {"describing Ann's undescribed campaign fleet",
         [&] { return described(bea, bare, "vhael", 1700); }},
        {"making Ann's open challenge a campaign fleet",
         [&] { return described(bea, open, "korrath", 1700); }},
        {"describing it under Ann's name",
         [&]
         {
             return Raw("/veltrane/server/vlt_campaign_addcampaignchallenge.php?&vlt=" + bare +
                        "&race=vhael&cost=1700&fighters=0&cruisers=0" + asAnn)
                        .find("response,true") != std::string::npos;
         }},
        {"deleting Ann's open challenge", [&] { return bea.server->DeleteChallenge(open); }},
        {"deleting Ann's campaign fleet", [&] { return bea.server->DeleteChallenge(campaign); }},
        {"deleting under Ann's name",
         [&]
         {
             return Raw("/veltrane/server/delete_challenge.php?&vltid=" + open +
                        "&username=Ann&userid=" + bea.server->GetAccountId())
                        .find("response,true") != std::string::npos;
         }},
        // Nor does Ann's own, once her fleets are filled and described.
        {"Ann describing her campaign fleet again",
         [&] { return described(ann, campaign, "vhael", 99000); }},
        {"Ann making her open challenge a campaign fleet",
         [&] { return described(ann, open, "korrath", 1700); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.call());
    }
    // Compared once after all the calls, so a difference here shows which row has changed but not
    // which call did it.
    EXPECT_EQ(rows(), before);
}

// The server's limits hold at their boundaries: each table holds the value on each side.
TEST_F(ServerAttackTest, AccountIdsAreSixteenToSixtyFourHexDigits)
{
    struct Case
    {
        std::size_t digits;
        bool taken;
    };
    // Gives each try a name of its own, captain1 to captain4, so that none is refused because the
    // name is already taken.
    int name = 0;
    // 15 and 65 are one digit outside the limits, 16 and 64 just inside.
    for (const Case& c : {Case{15, false}, Case{16, true}, Case{64, true}, Case{65, false}})
    {
        SCOPED_TRACE(c.digits);
        const std::string answer =
            Raw("/veltrane/server/setusername.php?&id=" + std::string(c.digits, 'a') +
                "&username=captain" + std::to_string(++name));
        EXPECT_EQ(answer.find("response,true") != std::string::npos, c.taken);
    }
}

// Ten reports a day per player and challenge, of each kind; ten campaign ids waiting for
// their upload per account.
TEST_F(ServerAttackTest, DailyLimitsCountExactlyTheirShare)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    ASSERT_TRUE(ann.SignUp("ann"));
    ASSERT_TRUE(bea.SignUp("bea"));
    const std::string seeded = SeededPublicIds(bea).front();
    // Outcomes are taken only for a campaign's challenge.
    const std::string campaign = PostOpenChallenge(ann, true);
    // Twelve tries are two more than the limit of ten, which shows both that the tenth still
    // counts and that the eleventh does not. The campaign id made above has had its upload and
    // takes none of the ten places.
    int attempts = 0, ids = 0;
    for (int i = 0; i < 12; ++i)
    {
        attempts += bea.server->ReportChallengeAttempt(seeded) ? 1 : 0;
        // The result is not used; what counts is how many lines the history holds at the end.
        bea.server->AddCampaignChallengeOutcome(campaign, "Victory");
        ids += ann.server->GetNewCampaignChallengeId() ? 1 : 0;
    }
    EXPECT_EQ(attempts, 10);
    EXPECT_EQ(ids, 10);
    ASSERT_TRUE(bea.server->GetCampaignChallengeHistory(campaign));
    // The prefix takes in the name, so only outcomes reported by bea are counted.
    EXPECT_EQ(CountLines(ReadFile(bea.server->GetCampaignOutcomesPath()), "##,Victory,bea"), 10);
}

// Ratings run from 0 to 5; a survival score counts from 1.
TEST_F(ServerAttackTest, RatingsAndScoresKeepTheirRange)
{
    OnlinePlayer& bea = AddPlayer("bea");
    ASSERT_TRUE(bea.SignUp("bea"));
    const std::string seeded = SeededPublicIds(bea).front();
    struct Case
    {
        int difficulty, enjoyment;
        bool taken;
    };
    // The first two cases are the corners of the range. The others step outside with one value at
    // a time, so each of the two is seen to be checked above its limit, and the first below it as
    // well.
    for (const Case& c : {Case{0, 0, true}, Case{5, 5, true}, Case{6, 5, false}, Case{5, 6, false},
                          Case{-1, 0, false}})
    {
        SCOPED_TRACE(testing::Message() << c.difficulty << "/" << c.enjoyment);
        const std::string answer =
            Raw("/veltrane/server/ratechallenge.php?&rater=" + bea.server->GetAccountId() +
                "&username=bea&vltid=" + seeded + "&dif=" + std::to_string(c.difficulty) +
                "&enj=" + std::to_string(c.enjoyment));
        EXPECT_EQ(answer.find("response,true") != std::string::npos, c.taken);
    }
    bea.server->AddSurvivalScore(0, "Last Stand", "Terran");
    bea.server->AddSurvivalScore(1, "Last Stand", "Terran");
    ASSERT_TRUE(bea.server->GetSurvivalScores("Last Stand"));
    // The whole file is compared, so the score of 0 must have left no line of any kind.
    EXPECT_EQ(ReadFile(bea.server->GetHighScoresPath()), "##,bea,1,\"Terran\"\n");
}

// An update is offered only for a version above the one asking.
TEST_F(ServerAttackTest, OnlyANewerVersionIsOffered)
{
    struct Case
    {
        int offered;
        bool offer;
    };
    // The client asks as version 500: one below and the same version are not offered, one above
    // is.
    for (const Case& c : {Case{499, false}, Case{500, false}, Case{501, true}})
    {
        SCOPED_TRACE(c.offered);
        // The file changes while the server runs, so the last case can only succeed if the server
        // reads it again for a request.
        WriteFile(home_ / "serverdata/patches/latest.txt",
                  std::to_string(c.offered) + " update.exe\n");
        const std::string answer = Raw("/veltrane/server/getlatestpatch.php?&version=500");
        EXPECT_EQ(answer.find("response,true") != std::string::npos, c.offer);
    }
}
