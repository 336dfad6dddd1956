// The server's HTTP front under clients that hold what they take: idle connections, bodies
// sent and held, answers never read; and the hostile edges of its HTTP.
#include "OnlineTestSupport.h"
#include "RawConnection.h"
#include "platform/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using testsupport::RawConnection;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace
{
constexpr std::size_t kMiB = 1024 * 1024;
// A fleet file as large as the server takes, less a little.
constexpr std::size_t kLargeFleet = 2 * kMiB - 1024;

// A line of the process's status in /proc, in kB (VmHWM, the most memory it has held).
long StatusKb(pid_t pid, const std::string& key)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
    {
        if (line.rfind(key + ":", 0) == 0)
        {
            return std::stol(line.substr(key.size() + 1));
        }
    }
    return -1;
}

// Bytes that have reached the server's sockets on the port and that it has not read yet, from
// the kernel's table of TCP sockets; -1 when the table cannot be read.
long UnreadByServer(int port)
{
    std::ifstream table("/proc/net/tcp");
    if (!table)
    {
        return -1;
    }
    long unread = 0;
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line))
    {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues;
        fields >> slot >> local >> remote >> state >> queues;
        const std::size_t colon = local.find(':');
        const std::size_t split = queues.find(':');
        if (colon == std::string::npos || split == std::string::npos ||
            std::stoi(local.substr(colon + 1), nullptr, 16) != port)
        {
            continue;
        }
        unread += std::stol(queues.substr(split + 1), nullptr, 16);
    }
    return unread;
}

std::string PostHead(std::size_t length, const std::string& extra = {})
{
    return "POST /veltrane/server/postchallenge.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Content-Type: application/octet-stream\r\n" +
           extra + "Content-Length: " + std::to_string(length) + "\r\n\r\n";
}

class ServerFrontTest : public RealServerFixture
{
protected:
    int Port() const { return process_->port(); }

    // A fleet file of the given size, posted by the player as the game posts one: its id.
    std::string PostFleet(OnlinePlayer& player, std::size_t size, char fill)
    {
        if (!player.server->AddChallenge("all", "come on", "skirmish_convoy", ""))
        {
            return {};
        }
        const std::string id = player.server->GetLastChallengeId();
        WriteFile(player.root + "/web/challenge.vlt", std::string(size, fill));
        return player.server->PostChallenge(player.root + "/web/challenge.vlt", id) ? id : "";
    }

    int PatchStatus(const std::string& name, const std::string& source)
    {
        return RawConnection::Status(
            RawConnection::Fetch(Port(), "/veltrane/patches/" + name, source));
    }
    // The patch's status once it is no longer refused as busy, asked for every tenth of a
    // second, at most `tries` times.
    int PatchStatusOnceFree(const std::string& name, const std::string& source, int tries)
    {
        int status = 0;
        for (int i = 0; i < tries && status != 200; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            status = PatchStatus(name, source);
        }
        return status;
    }
    // Two patches of 12 MiB, and a reader asking for the first that has its first bytes and
    // takes no more; null when it got none.
    std::unique_ptr<RawConnection> HoldFirstOfTwoPatches(const std::string& source)
    {
        WriteFile(home_ / "serverdata/patches/first.bin", std::string(12 * kMiB, 'a'));
        WriteFile(home_ / "serverdata/patches/second.bin", std::string(12 * kMiB, 'b'));
        auto reader = std::make_unique<RawConnection>(Port(), source, 4096);
        const bool asked = reader->Send("GET /veltrane/patches/first.bin HTTP/1.1\r\n"
                                        "Host: 127.0.0.1\r\n\r\n");
        return asked && reader->WaitForBytes(10000) ? std::move(reader) : nullptr;
    }
};

// With the table full of connections that never ask for anything, a new player is still
// answered: the one idle longest gives way, and never a request under way.
TEST_F(ServerFrontTest, IdleConnectionsGiveWayToANewPlayer)
{
    // Idle connections would otherwise be dropped only after a minute.
    StartServer({"--max-connections", "32", "--request-timeout-ms", "60000"});
    RawConnection upload(Port(), "127.0.40.9");
    ASSERT_TRUE(upload.Send(PostHead(40, "Expect: 100-continue\r\n")));
    // Its head has been read once the server asks for the body.
    ASSERT_EQ(RawConnection::Status(upload.ReadAnswer(1000)), 100);
    ASSERT_TRUE(upload.Send("0123456789"));

    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 48; ++i)
    {
        idle.push_back(
            std::make_unique<RawConnection>(Port(), "127.0.40." + std::to_string(1 + i % 4)));
        ASSERT_TRUE(idle.back()->IsOpen());
    }
    for (int i = 0; i < 3; ++i)
    {
        const std::string answer = RawConnection::Get(
            Port(), "/veltrane/server/check_challenge.php?&vltid=1", "127.0.41.1");
        EXPECT_NE(answer.find("response,"), std::string::npos) << i;
    }
    // The upload goes on and is answered (refused: it names no challenge).
    ASSERT_TRUE(upload.Send(std::string(30, 'x')));
    EXPECT_EQ(RawConnection::Status(upload.ReadAnswer(5000)), 403);
    // Idle ones gave way to every newcomer (which ones depends on the order the server's
    // threads took them in); the newest is still open.
    const std::size_t mustGo = idle.size() + 1 - 32;
    std::size_t gone = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (gone < mustGo && std::chrono::steady_clock::now() < until)
    {
        gone = 0;
        for (const auto& connection : idle)
        {
            gone += connection->WaitForClose(10) ? 1 : 0;
        }
    }
    EXPECT_GE(gone, mustGo);
    EXPECT_FALSE(idle.back()->WaitForClose(200));
}

// A flood of request lines whose heads never end fills the table: those connections still only
// wait, and give way to players (the one waiting longest first). A player who connected just
// before newer ones is answered, and no request is done whose answer was not sent.
TEST_F(ServerFrontTest, HeadsThatNeverEndGiveWayToPlayers)
{
    StartServer({"--max-connections", "32", "--request-timeout-ms", "60000"});
    std::vector<std::unique_ptr<RawConnection>> flood;
    const auto more = [&](int count)
    {
        for (int i = 0; i < count; ++i)
        {
            flood.push_back(std::make_unique<RawConnection>(
                Port(), "127.0.45." + std::to_string(1 + flood.size() % 4)));
            flood.back()->Send("GET /veltrane/server/check_challenge.php?vltid=1 HTTP/1.1\r\n"
                               "X-Wait: 1\r\n");
        }
        // The pauses only let the server take each group in turn.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };
    more(40);
    std::vector<std::string> answers;
    for (int i = 0; i < 3; ++i)
    {
        // Connected, its head not sent yet, when more of the flood comes.
        RawConnection player(Port(), "127.0.46.1");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        more(8);
        player.Send("GET /veltrane/server/check_challenge.php?&vltid=" + std::to_string(7001 + i) +
                    " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        answers.push_back(player.ReadAnswer(5000));
        EXPECT_EQ(RawConnection::Status(answers.back()), 200) << i;
    }
    // Every request the server did was answered.
    for (const std::string& line : process_->Requests())
    {
        for (int i = 0; i < 3; ++i)
        {
            if (line.find("vltid=" + std::to_string(7001 + i)) != std::string::npos)
            {
                EXPECT_EQ(RawConnection::Status(answers[static_cast<std::size_t>(i)]), 200) << line;
            }
        }
    }
}

// Heads whole that announce a body and send a byte of it now and then fill the table and the
// library's room past it: once their bodies have stalled they give way, the flood's own first,
// and a player's plain requests, a head he sends in three pieces over a second and an upload
// he sends steadily are all answered while more of the flood keeps coming.
TEST_F(ServerFrontTest, HeldBodiesGiveWayToPlayers)
{
    // The holders would otherwise be cut off after ten seconds.
    StartServer({"--max-connections", "32", "--request-timeout-ms", "60000"});
    std::vector<std::unique_ptr<RawConnection>> flood;
    const auto more = [&](std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            flood.push_back(std::make_unique<RawConnection>(
                Port(), "127.0.48." + std::to_string(1 + flood.size() % 4)));
            flood.back()->Send(PostHead(1000) + "x");
        }
    };
    // More than the table and the library's 64 beyond it. Each waits to be told to go on, so
    // the test knows when the server has read its head, and so when its body began: a server
    // that takes the flood late (on a loaded machine) would otherwise still hold bodies that
    // have not stalled yet when the player comes.
    for (std::size_t i = 0; i < 120; ++i)
    {
        flood.push_back(std::make_unique<RawConnection>(
            Port(), "127.0.48." + std::to_string(1 + flood.size() % 4)));
        flood.back()->Send(PostHead(1000, "Expect: 100-continue\r\n"));
    }
    // Told to go on, or shut down; waited for within a bound, so a server that never answers
    // fails the test below rather than hanging it.
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (const auto& held : flood)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            bound - std::chrono::steady_clock::now());
        held->WaitForBytes(static_cast<int>(std::max<long long>(0, left.count())));
        held->Send("x");
    }
    // Let their bodies stall: two seconds from the last head read, and a margin.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    const std::string ask = "GET /veltrane/server/check_challenge.php?&vltid=1 HTTP/1.1\r\n"
                            "Host: 127.0.0.1\r\nConnection: close\r\n\r\n";
    for (int i = 0; i < 3; ++i)
    {
        more(2);
        RawConnection player(Port(), "127.0.49.1");
        ASSERT_TRUE(player.Send(ask));
        EXPECT_EQ(RawConnection::Status(player.ReadAnswer(5000)), 200) << i;
    }
    {
        RawConnection player(Port(), "127.0.49.2");
        const std::size_t third = ask.size() / 3;
        for (std::size_t piece = 0; piece < 3; ++piece)
        {
            if (piece > 0)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
            more(2);
            EXPECT_TRUE(
                player.Send(ask.substr(piece * third, piece == 2 ? std::string::npos : third)))
                << piece;
        }
        EXPECT_EQ(RawConnection::Status(player.ReadAnswer(5000)), 200);
    }
    {
        // 32 KiB at 20 KiB a second; answered as an upload that names no challenge.
        RawConnection player(Port(), "127.0.49.3");
        const std::string body(32 * 1024, 'u');
        ASSERT_TRUE(player.Send(PostHead(body.size())));
        for (std::size_t at = 0; at < body.size(); at += 4096)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            more(1);
            EXPECT_TRUE(player.Send(body.substr(at, 4096))) << at;
        }
        EXPECT_EQ(RawConnection::Status(player.ReadAnswer(5000)), 403);
    }
}

// Uploads sent at once and then held, the last byte withheld, fill the body budget: a
// player's posts still get through, whole.
TEST_F(ServerFrontTest, BodiesSentAndHeldDoNotKeepPostsOut)
{
    // The holders would otherwise be cut off after ten seconds.
    StartServer({"--request-timeout-ms", "60000"});
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("ann"));
    // 40 bodies of 2 MiB from 10 addresses: more than the 64 MiB budget, as much as each
    // address may hold.
    const std::string held = PostHead(2 * kMiB) + std::string(2 * kMiB - 1, 'h');
    std::vector<std::unique_ptr<RawConnection>> holders;
    for (int i = 0; i < 40; ++i)
    {
        holders.push_back(
            std::make_unique<RawConnection>(Port(), "127.0.42." + std::to_string(1 + i % 10)));
        ASSERT_TRUE(holders.back()->Send(held)) << i;
    }
    // Let the server read what they sent.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    int whole = 0;
    for (int i = 0; i < 12; ++i)
    {
        whole += PostFleet(ann, kLargeFleet, static_cast<char>('a' + i)).empty() ? 0 : 1;
    }
    EXPECT_EQ(whole, 12);
}

struct EdgeCase
{
    const char* what;
    std::string bytes;
    int status;
};

std::string Chunked(const std::string& body)
{
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", body.size());
    return size + body + "\r\n0\r\n\r\n";
}

// What a proxy in front might read another way is refused, and so is a coding the server
// does not know.
TEST_F(ServerFrontTest, UnclearBodyLengthsAreRefused)
{
    const std::string body(40, 'y');
    const std::vector<EdgeCase> cases = {
        {"two lengths", PostHead(40, "Content-Length: 5\r\n") + body, 400},
        {"two lengths, the other way", PostHead(5, "Content-Length: 40\r\n") + body, 400},
        {"a length and a coding", PostHead(40, "Transfer-Encoding: chunked\r\n") + Chunked(body),
         400},
        {"a coding not known",
         "POST /veltrane/server/postchallenge.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
         "Transfer-Encoding: gzip\r\n\r\n" +
             body,
         501},
        {"one length", PostHead(40) + body, 403},
    };
    for (const EdgeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        RawConnection connection(Port());
        ASSERT_TRUE(connection.Send(c.bytes));
        EXPECT_EQ(RawConnection::Status(connection.ReadAnswer(5000)), c.status);
    }
}

// A request head of any size is answered: the game's, and a long one refused plainly.
TEST_F(ServerFrontTest, HeadsOfEverySizeAreAnswered)
{
    const std::string line = "GET /veltrane/server/check_challenge.php?&vltid=1";
    const std::string rest = " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    enum class Shape
    {
        LongHeader,
        LongQuery,
        ManyHeaders
    };
    const auto head = [&](Shape shape, std::size_t size)
    {
        std::string text = line;
        if (shape == Shape::LongQuery)
        {
            text +=
                "&pad=" + std::string(size - std::min(size, text.size() + rest.size() + 7), 'q');
        }
        text += rest;
        if (shape == Shape::LongHeader)
        {
            text += "X-Pad: " + std::string(size - std::min(size, text.size() + 11), 'h') + "\r\n";
        }
        for (int i = 0; shape == Shape::ManyHeaders && text.size() + 50 < size; ++i)
        {
            text += "X-H" + std::to_string(i) + ": " + std::string(40, 'v') + "\r\n";
        }
        return text + "\r\n";
    };
    for (const Shape shape : {Shape::LongHeader, Shape::LongQuery, Shape::ManyHeaders})
    {
        for (std::size_t size = 2000; size <= 6400; size += 40)
        {
            SCOPED_TRACE(testing::Message() << static_cast<int>(shape) << " " << size);
            RawConnection connection(Port());
            ASSERT_TRUE(connection.Send(head(shape, size)));
            const int status = RawConnection::Status(connection.ReadAnswer(5000));
            // Heads as long as the game's are taken.
            if (shape != Shape::ManyHeaders && size <= 3000)
            {
                EXPECT_EQ(status, 200);
            }
            else if (size >= 5000)
            {
                EXPECT_EQ(status, shape == Shape::LongQuery ? 414 : 431);
            }
            else
            {
                EXPECT_TRUE(status == 200 || status == 414 || status == 431) << status;
            }
        }
    }
    RawConnection huge(Port());
    ASSERT_TRUE(huge.Send(head(Shape::LongHeader, 256 * 1024)));
    EXPECT_EQ(RawConnection::Status(huge.ReadAnswer(5000)), 431);
}

// An upload past the largest sent whole, without waiting for an answer, gets its refusal,
// not a reset; the game's own transport reads it too.
TEST_F(ServerFrontTest, AnUploadTooLargeSentWholeIsAnsweredTooLarge)
{
    const std::string body(30 * kMiB, 'x');
    RawConnection connection(Port());
    EXPECT_TRUE(connection.Send(PostHead(body.size()) + body));
    const std::string answer = connection.ReadAnswer(5000);
    EXPECT_EQ(RawConnection::Status(answer), 413);
    EXPECT_NE(RawConnection::Body(answer).find("response,false"), std::string::npos);

    platform::HttpClient client;
    ASSERT_TRUE(client.Open());
    client.SetServer({"http", "127.0.0.1", Port()});
    const platform::HttpResult result =
        client.Post("veltrane/server/postchallenge.php", "application/octet-stream", body, nullptr);
    EXPECT_EQ(result.status, 413);
}

// Answers for one large file, never read, would each hold a copy of it: they share one,
// and another player is answered meanwhile. (The file is a host's patch, larger than the
// system takes into a connection's send buffer, so the server itself must hold the rest.)
TEST_F(ServerFrontTest, UnreadDownloadsOfAFileShareOneCopy)
{
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("ann"));
    const std::string id = PostFleet(ann, kLargeFleet, 'f');
    ASSERT_FALSE(id.empty());
    WriteFile(home_ / "serverdata/patches/big.bin", std::string(12 * kMiB, 'p'));
    const long before = StatusKb(process_->pid(), "VmHWM");
    ASSERT_GT(before, 0);

    std::vector<std::unique_ptr<RawConnection>> unread;
    for (int i = 0; i < 24; ++i)
    {
        unread.push_back(
            std::make_unique<RawConnection>(Port(), "127.0.43." + std::to_string(1 + i % 4), 4096));
        ASSERT_TRUE(unread.back()->Send(
            "GET /veltrane/patches/big.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    }
    // Every one of them has its answer under way.
    for (auto& connection : unread)
    {
        ASSERT_TRUE(connection->WaitForBytes(10000));
    }
    OnlinePlayer& bea = AddPlayer("bea");
    ASSERT_TRUE(bea.SignUp("bea"));
    ASSERT_TRUE(bea.server->DownloadChallengeFile(id));
    EXPECT_EQ(ReadFile(bea.server->GetChallengeFilePath(id)), std::string(kLargeFleet, 'f'));
    const long after = StatusKb(process_->pid(), "VmHWM");
    // One copy is 12 MiB; one each would be 288. The thread checker's shadow memory at
    // least doubles what the server's heap touches, so its build gets that much more room.
#if defined(__SANITIZE_THREAD__)
    constexpr long kRoomKb = 192 * 1024;
#else
    constexpr long kRoomKb = 64 * 1024;
#endif
    EXPECT_LT(after - before, kRoomKb) << before << " kB before, " << after << " kB after";
}

// Files being sent hold a descriptor each: one address may be sent only so many at once (past
// that it is refused as busy until its answers are taken), while another is still sent its own.
TEST_F(ServerFrontTest, DownloadsPastTheAddressBoundAreBusyUntilAnswersAreTaken)
{
    StartServer({"--max-downloads-per-address", "1"});
    auto unread = HoldFirstOfTwoPatches("127.0.44.1");
    ASSERT_TRUE(unread);
    EXPECT_EQ(PatchStatus("second.bin", "127.0.44.1"), 503);
    EXPECT_EQ(PatchStatus("second.bin", "127.0.44.2"), 200);
    EXPECT_EQ(PatchStatus("first.bin", "127.0.44.2"), 200);

    unread.reset();
    EXPECT_EQ(PatchStatusOnceFree("second.bin", "127.0.44.1", 50), 200);
}

// Honest uploads from one address, all arriving at once, fill the address's body budget: the
// one that does not fit is refused as busy, and none still arriving is cut off for room.
TEST_F(ServerFrontTest, BodiesStillArrivingAreNeverCutForRoom)
{
    struct Upload
    {
        std::string id;
        std::string body;
        std::unique_ptr<RawConnection> connection;
        bool sent = true;
    };
    // Five fleets of the largest size hold more than one address may.
    std::vector<Upload> uploads(5);
    for (std::size_t i = 0; i < uploads.size(); ++i)
    {
        OnlinePlayer& player = AddPlayer("p" + std::to_string(i));
        ASSERT_TRUE(player.SignUp("p" + std::to_string(i)));
        ASSERT_TRUE(player.server->AddChallenge("all", "come on", "skirmish_convoy", ""));
        Upload& upload = uploads[i];
        upload.id = player.server->GetLastChallengeId();
        upload.body = upload.id;
        upload.body.resize(32, '\0');
        upload.body += std::string(kLargeFleet, static_cast<char>('a' + i));
        upload.connection = std::make_unique<RawConnection>(Port());
        ASSERT_TRUE(upload.connection->Send(PostHead(upload.body.size())));
    }
    // A piece of each in turn, so that every body keeps arriving; each lacks its last byte
    // until the server has read all the rest, so that none is whole while the others still
    // wait in the kernel for a server thread (a loaded machine runs them one after another).
    constexpr std::size_t kPiece = 64 * 1024;
    const std::size_t allButLast = uploads.front().body.size() - 1;
    for (std::size_t at = 0; at < allButLast; at += kPiece)
    {
        for (Upload& upload : uploads)
        {
            upload.sent =
                upload.sent &&
                upload.connection->Send(upload.body.substr(at, std::min(kPiece, allButLast - at)));
        }
    }
    for (int wait = 0; wait < 400 && UnreadByServer(Port()) != 0; ++wait)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    for (Upload& upload : uploads)
    {
        upload.sent = upload.sent && upload.connection->Send(upload.body.substr(allButLast));
    }
    int busy = 0;
    for (Upload& upload : uploads)
    {
        SCOPED_TRACE(upload.id);
        EXPECT_TRUE(upload.sent);
        const std::string answer = upload.connection->ReadAnswer(10000);
        const int status = RawConnection::Status(answer);
        EXPECT_TRUE(status == 200 || status == 503) << status;
        busy += status == 503 ? 1 : 0;
        if (status == 200)
        {
            EXPECT_EQ(RawConnection::Body(answer), "response,true\n");
            const std::string file = RawConnection::Body(
                RawConnection::Fetch(Port(), "/veltrane/server/challenges/" + upload.id + ".vlt"));
            EXPECT_TRUE(file == upload.body.substr(32));
        }
    }
    EXPECT_GE(busy, 1);
}

// Slow readers of many different files from one address hold none of them in the server's
// memory and only a few descriptors: another address is sent its small and large files whole.
TEST_F(ServerFrontTest, SlowReadersOfManyFilesKeepNoDownloadOut)
{
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("ann"));
    const std::string small = PostFleet(ann, 1536, 's');
    const std::string large = PostFleet(ann, kLargeFleet, 'l');
    ASSERT_FALSE(small.empty());
    ASSERT_FALSE(large.empty());
    constexpr int kFiles = 40;
    for (int i = 0; i < kFiles; ++i)
    {
        WriteFile(home_ / ("serverdata/patches/many" + std::to_string(i) + ".bin"),
                  std::string(2 * kMiB, static_cast<char>('a' + i % 26)));
    }
    const long before = StatusKb(process_->pid(), "VmHWM");
    ASSERT_GT(before, 0);
    const auto descriptors = [&]
    {
        const std::filesystem::path fds = "/proc/" + std::to_string(process_->pid()) + "/fd";
        return std::distance(std::filesystem::directory_iterator(fds),
                             std::filesystem::directory_iterator());
    };
    const long descriptorsBefore = descriptors();

    std::vector<std::unique_ptr<RawConnection>> readers;
    int sending = 0;
    for (int i = 0; i < kFiles; ++i)
    {
        readers.push_back(std::make_unique<RawConnection>(Port(), "127.0.50.1", 4096));
        ASSERT_TRUE(readers.back()->Send("GET /veltrane/patches/many" + std::to_string(i) +
                                         ".bin HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        const int status = RawConnection::Status(readers.back()->ReadSome(512, 10000));
        EXPECT_TRUE(status == 200 || status == 503) << i << " " << status;
        sending += status == 200 ? 1 : 0;
    }
    // One address is sent only so many at once.
    EXPECT_GE(sending, 1);
    EXPECT_LE(sending, 16);

    const auto fetched = [&](const std::string& target)
    { return RawConnection::Fetch(Port(), target, "127.0.51.1"); };
    const std::string smallAnswer = fetched("/veltrane/server/challenges/" + small + ".vlt");
    EXPECT_EQ(RawConnection::Status(smallAnswer), 200);
    EXPECT_TRUE(RawConnection::Body(smallAnswer) == std::string(1536, 's'));
    const std::string largeAnswer = fetched("/veltrane/server/challenges/" + large + ".vlt");
    EXPECT_EQ(RawConnection::Status(largeAnswer), 200);
    EXPECT_TRUE(RawConnection::Body(largeAnswer) == std::string(kLargeFleet, 'l'));
    const std::string patchAnswer = fetched("/veltrane/patches/many39.bin");
    EXPECT_EQ(RawConnection::Status(patchAnswer), 200);
    EXPECT_TRUE(RawConnection::Body(patchAnswer) == std::string(2 * kMiB, 'a' + 39 % 26));

    // A copy each would be 80 MiB; the thread checker's shadow memory takes more room.
#if defined(__SANITIZE_THREAD__)
    constexpr long kRoomKb = 64 * 1024;
#else
    constexpr long kRoomKb = 24 * 1024;
#endif
    const long after = StatusKb(process_->pid(), "VmHWM");
    EXPECT_LT(after - before, kRoomKb) << before << " kB before, " << after << " kB after";
    // A descriptor for each connection and for each file being sent, and a few besides.
    EXPECT_LE(descriptors() - descriptorsBefore, kFiles + sending + 8);
}

// A patch the host replaces (a new file renamed into its place) while a reader takes it
// slowly: that reader still gets the file it asked for, whole, and the next the new one.
TEST_F(ServerFrontTest, APatchReplacedWhileSentArrivesWhole)
{
    const auto pattern = [](std::size_t size, int step)
    {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
        {
            bytes[i] = static_cast<char>('a' + (i * static_cast<std::size_t>(step)) % 26);
        }
        return bytes;
    };
    const std::string old = pattern(4 * kMiB, 1);
    const std::string fresh = pattern(3 * kMiB, 7);
    const std::filesystem::path patch = home_ / "serverdata/patches/swap.bin";
    WriteFile(patch, old);
    RawConnection reader(Port(), "127.0.52.1", 16 * 1024);
    ASSERT_TRUE(reader.Send("GET /veltrane/patches/swap.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Connection: close\r\n\r\n"));
    std::string answer = reader.ReadSome(64 * 1024, 5000);
    ASSERT_FALSE(answer.empty());
    WriteFile(patch.string() + ".part", fresh);
    std::filesystem::rename(patch.string() + ".part", patch);
    for (std::string piece; !(piece = reader.ReadSome(256 * 1024, 5000)).empty();)
    {
        answer += piece;
    }
    EXPECT_EQ(RawConnection::Status(answer), 200);
    EXPECT_TRUE(RawConnection::Body(answer) == old);
    const std::string next =
        RawConnection::Fetch(Port(), "/veltrane/patches/swap.bin", "127.0.52.2");
    EXPECT_TRUE(RawConnection::Body(next) == fresh);
}

// An answer longer than the request's time to take (a large patch on a slow line) comes whole
// as long as the reader keeps taking it.
TEST_F(ServerFrontTest, AnAnswerTakenSlowlyComesWhole)
{
    std::string patch(6 * kMiB, '\0');
    for (std::size_t i = 0; i < patch.size(); ++i)
    {
        patch[i] = static_cast<char>('a' + i % 23);
    }
    WriteFile(home_ / "serverdata/patches/slow.bin", patch);
    RawConnection reader(Port(), "127.0.47.1", 16 * 1024);
    ASSERT_TRUE(reader.Send("GET /veltrane/patches/slow.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Connection: close\r\n\r\n"));
    // Half a megabyte a second: twelve seconds in all, past the request's ten.
    constexpr double kBytesPerSecond = 512.0 * 1024;
    const auto start = std::chrono::steady_clock::now();
    std::string answer;
    for (std::string piece; !(piece = reader.ReadSome(16 * 1024, 5000)).empty();)
    {
        answer += piece;
        std::this_thread::sleep_until(
            start + std::chrono::microseconds(static_cast<long long>(
                        static_cast<double>(answer.size()) / kBytesPerSecond * 1e6)));
    }
    EXPECT_EQ(RawConnection::Status(answer), 200);
    const std::string body = RawConnection::Body(answer);
    EXPECT_EQ(body.size(), patch.size());
    EXPECT_TRUE(body == patch);
}

// A reader that stops taking its answer is cut once it has taken nothing for the request's
// time, and the download it held goes with it.
TEST_F(ServerFrontTest, AReaderThatStopsTakingItsAnswerIsCut)
{
    StartServer({"--max-downloads-per-address", "1", "--request-timeout-ms", "3000"});
    const auto stopped = HoldFirstOfTwoPatches("127.0.47.2");
    ASSERT_TRUE(stopped);
    // Its answer holds its address's one download until it is cut.
    EXPECT_EQ(PatchStatus("second.bin", "127.0.47.2"), 503);
    EXPECT_EQ(PatchStatusOnceFree("second.bin", "127.0.47.2", 300), 200);
}

// A chunked upload has no length to refuse from its head: once it is past the cap it is
// refused, without waiting for an end the client may never send.
TEST_F(ServerFrontTest, AChunkedUploadPastTheCapIsRefusedAtOnce)
{
    // Only the refusal can end these requests.
    StartServer({"--request-timeout-ms", "60000"});
    const std::string head = "POST /veltrane/server/postchallenge.php HTTP/1.1\r\n"
                             "Host: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    const std::string past(3 * kMiB, 'x');
    std::string pieces;
    for (std::size_t at = 0; at < past.size(); at += 64 * 1024)
    {
        pieces += "10000\r\n" + past.substr(at, 64 * 1024) + "\r\n";
    }
    const std::vector<EdgeCase> cases = {
        {"one chunk announced past the cap, part of it sent", "10000000\r\n" + past, 413},
        {"chunks past the cap, no end", pieces, 413},
    };
    for (const EdgeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        RawConnection connection(Port());
        ASSERT_TRUE(connection.Send(head + c.bytes));
        const std::string answer = connection.ReadAnswer(20000);
        EXPECT_EQ(RawConnection::Status(answer), c.status);
        EXPECT_NE(RawConnection::Body(answer).find("response,false"), std::string::npos);
    }
}
} // namespace
