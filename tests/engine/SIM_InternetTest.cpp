/*
 * Runs SIM_Internet against real HTTP servers on the loopback address: one with a route for each
 * kind of answer, and one that stalls or trickles. The fixture registers the routes, starts the
 * server, and only then points the link at its port and at the user folder. Handlers run on the
 * server's threads and leave what they received in vectors behind a mutex, which the tests read
 * under the same lock. Results are judged by the return value, the local file and the debug log; a
 * download that fails has to leave the earlier file as it was.
 */
#include "BadServer.h"
#include "TestSupport.h"

#include "engine/GDebugLog.h"
#include "engine/SIM_Internet.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace
{
// The cap of a download whose size the case does not test: the link's own.
const std::uint64_t kCap = platform::HttpLimits{}.maxBodyBytes;

// A web server on 127.0.0.1 with the answers the tests need.
class LoopbackServer
{
public:
    // Call once every handler is in place.
    void Start()
    {
        // One request per connection: an answer without a length then ends with the
        // connection, as a plain web server does.
        server_.set_keep_alive_max_count(1);
        // Binding happens here, not in the thread, so the port is known when Start returns. A
        // failed bind leaves no positive port; the wait below is then skipped and the fixture's
        // check on the port reports it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the accept loop runs would be lost.
        while (port_ > 0 && !server_.is_running())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The flag goes up first so that handlers waiting in WaitOrStop return within about 10 ms;
    // otherwise the join could last as long as the longest wait, 60 seconds in slowreply.php. The
    // join is needed because destroying a joinable std::thread terminates the program. A server
    // that was never started has no thread to join.
    ~LoopbackServer()
    {
        stopping_ = true;
        server_.stop();
        if (thread_.joinable())
        {
            thread_.join();
        }
    }
    httplib::Server& server() { return server_; }
    bool Stopping() const { return stopping_; }
    int port() const { return port_; }
    // Lets slow handlers end as soon as the test is over.
    void WaitOrStop(std::chrono::milliseconds limit) const
    {
        // The steady clock does not jump when the system time is set. The wait advances in steps
        // of 10 ms, so a shorter limit still takes about 10 ms.
        auto end = std::chrono::steady_clock::now() + limit;
        while (!stopping_ && std::chrono::steady_clock::now() < end)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

private:
    httplib::Server server_;
    std::thread thread_;
    // Atomic because the test's thread sets it while handler threads poll it.
    std::atomic<bool> stopping_{false};
    int port_ = 0;
};

// Builds text that repeats a to z, so a lost, doubled or shifted piece changes the content even
// where the size agrees: byte 25 is 'z' and byte 26 is 'a' again.
std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
    {
        bytes[i] = static_cast<char>('a' + i % 26);
    }
    return bytes;
}

int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    // The search resumes one character after each match, so overlapping matches count separately:
    // "aa" is found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    {
        ++count;
    }
    return count;
}

// A body of the given size in one piece, its end marked by the end of the answer.
httplib::ContentProviderWithoutLength WholeBody(std::size_t size)
{
    // The size is captured by value because the server calls the provider after this function has
    // returned. Without done() the provider would be called again and the body would repeat.
    return [size](std::size_t, httplib::DataSink& sink)
    {
        std::string body = Pattern(size);
        sink.write(body.data(), body.size());
        sink.done();
        return true;
    };
}

class SIM_InternetTest : public testsupport::UserRootFixture
{
protected:
    // The routes have to exist before the server starts to accept. A failed ASSERT here keeps the
    // test body from running against a port that does not exist.
    void SetUp() override
    {
        UserRootFixture::SetUp();
        Serve();
        server_.Start();
        ASSERT_GT(server_.port(), 0);
        ASSERT_TRUE(internet_.SetServer("http", "127.0.0.1", server_.port()));
        internet_.SetTimeouts(2000, 5000);
        // Downloads are refused until the link knows the folder they may write to.
        internet_.SetUserFolder(home_.str());
    }

    void Serve()
    {
        auto& s = server_.server();
        s.Get("/veltrane/file.txt",
              [this](const httplib::Request& request, httplib::Response& response)
              {
                  // The handler runs on a server thread while the vector belongs to the test's
                  // thread, so both sides take the mutex.
                  std::lock_guard lock(mutex_);
                  userAgents_.push_back(request.get_header_value("User-Agent"));
                  response.set_content(Pattern(5000), "text/plain");
              });
        s.Get("/veltrane/nolength.txt", [](const httplib::Request&, httplib::Response& response)
              { response.set_content_provider("text/plain", WholeBody(3000)); });
        s.Get("/veltrane/chunked.txt", [](const httplib::Request&, httplib::Response& response)
              { response.set_chunked_content_provider("text/plain", WholeBody(2500)); });
        s.Get("/veltrane/empty.txt", [](const httplib::Request&, httplib::Response& response)
              { response.set_content("", "text/plain"); });
        s.Get("/veltrane/truncated.txt",
              [](const httplib::Request&, httplib::Response& response)
              {
                  // Announces 4000 bytes, sends 100 and hangs up.
                  response.set_content_provider(
                      4000, "text/plain",
                      [](std::size_t offset, std::size_t, httplib::DataSink& sink)
                      {
                          std::string body = Pattern(100);
                          sink.write(body.data(), body.size());
                          // Returning false breaks the answer off, so the client sees the
                          // connection close with 3900 of the announced 4000 bytes outstanding.
                          return false;
                      });
              });
        s.Get("/veltrane/slowhead.txt",
              [this](const httplib::Request&, httplib::Response& response)
              {
                  // The headers go out only after the handler returns, so the client is left
                  // waiting for the status line. The request therefore fails while sending, not
                  // while reading.
                  server_.WaitOrStop(std::chrono::seconds(5));
                  response.set_content("late", "text/plain");
              });
        s.Get("/veltrane/slowbody.txt",
              [this](const httplib::Request&, httplib::Response& response)
              {
                  response.set_chunked_content_provider(
                      "text/plain",
                      [this](std::size_t offset, httplib::DataSink& sink)
                      {
                          // Here the status and the first five bytes arrive before the stall, so
                          // the failure falls into the reading of the body.
                          sink.write("start", 5);
                          server_.WaitOrStop(std::chrono::seconds(5));
                          sink.done();
                          return true;
                      });
              });
        s.Get("/veltrane/big.txt", [](const httplib::Request&, httplib::Response& response)
              { response.set_content(Pattern(5000), "text/plain"); });
        s.Get("/veltrane/bigchunked.txt", [](const httplib::Request&, httplib::Response& response)
              { response.set_chunked_content_provider("text/plain", WholeBody(5000)); });
        s.Get("/veltrane/moved.txt", [](const httplib::Request&, httplib::Response& response)
              { response.set_redirect("/veltrane/file.txt"); });
        s.Get("/veltrane/server/x.php",
              [this](const httplib::Request& request, httplib::Response& response)
              {
                  std::lock_guard lock(mutex_);
                  // The server library has already decoded the values, so "Ann%20Lee" arrives as
                  // "Ann Lee".
                  queries_.push_back(request.get_param_value("username") + "|" +
                                     request.get_param_value("id"));
                  response.set_content("1", "text/plain");
              });
        s.Post("/veltrane/server/upload.php",
               [this](const httplib::Request& request, httplib::Response& response)
               {
                   std::lock_guard lock(mutex_);
                   uploads_.push_back(request.get_header_value("Content-Type") + "|" +
                                      request.body);
                   response.set_content("stored", "text/plain");
               });
        s.Post("/veltrane/server/refuse.php",
               [](const httplib::Request&, httplib::Response& response)
               {
                   response.status = 500;
                   response.set_content("no", "text/plain");
               });
        s.Get("/veltrane/errorpage.txt", [](const httplib::Request&, httplib::Response& response)
              { response.set_content("<html>Database error</html>", "text/html"); });
        // The digit in the path picks the letter of the body: drip0 sends only 'a' and drip1 only
        // 'b'. Two downloads mixed into one file would show both letters.
        s.Get(R"(/veltrane/drip(\d)\.txt)",
              [this](const httplib::Request& request, httplib::Response& response)
              {
                  // Two bodies of 40 pieces, sent slowly so that two downloads overlap.
                  const char letter = static_cast<char>('a' + std::stoi(request.matches[1]));
                  response.set_chunked_content_provider(
                      "text/plain",
                      [this, letter](std::size_t offset, httplib::DataSink& sink)
                      {
                          // The offset counts the bytes sent so far, so the body ends after 40
                          // pieces of 100 bytes, at 4000.
                          if (offset >= 40 * 100)
                          {
                              sink.done();
                              return true;
                          }
                          const std::string piece(100, letter);
                          sink.write(piece.data(), piece.size());
                          // WaitOrStop sleeps in steps of 10 ms, so each piece takes about that
                          // long and the whole body about 0.4 seconds, long enough for two
                          // downloads to overlap.
                          server_.WaitOrStop(std::chrono::milliseconds(5));
                          return true;
                      });
              });
        s.Get("/veltrane/trickle.txt",
              [this](const httplib::Request&, httplib::Response& response)
              {
                  // One byte now and then, for ever: never stalled, never done.
                  response.set_chunked_content_provider("text/plain",
                                                        [this](std::size_t, httplib::DataSink& sink)
                                                        {
                                                            sink.write("x", 1);
                                                            server_.WaitOrStop(
                                                                std::chrono::milliseconds(200));
                                                            // False ends the endless answer once the test is
                                                            // over; otherwise the server could not finish and
                                                            // its thread could not be joined.
                                                            return !stopping();
                                                        });
              });
        s.Post("/veltrane/server/slowreply.php",
               [this](const httplib::Request&, httplib::Response& response)
               {
                   response.set_chunked_content_provider(
                       "text/plain",
                       [this](std::size_t, httplib::DataSink& sink)
                       {
                           // The whole text arrives at once, but the end of the answer follows up
                           // to 60 seconds later. A client that waits for the end is thus told
                           // apart from one that is content with the status.
                           sink.write("stored", 6);
                           server_.WaitOrStop(std::chrono::seconds(60));
                           sink.done();
                           return true;
                       });
               });
        s.Post("/veltrane/server/bigreply.php",
               [](const httplib::Request&, httplib::Response& response)
               { response.set_content(Pattern(5000), "text/plain"); });
        // The logger runs for answered requests whatever their route, so a count that stays put
        // shows that a call was refused before anything was sent.
        s.set_logger([this](const httplib::Request&, const httplib::Response&) { ++requests_; });
    }

    bool stopping() const { return server_.Stopping(); }
    std::string Local(const std::string& name) const { return home_ / name; }

    LoopbackServer server_;
    SIM_Internet internet_;
    std::mutex mutex_;
    std::vector<std::string> userAgents_, queries_, uploads_;
    std::atomic<int> requests_{0};
};

TEST_F(SIM_InternetTest, DownloadStoresTheAnswerAndOpensTheLinkOnce)
{
    const std::string local = Local("file.txt");
    ASSERT_TRUE(internet_.DownloadFile("veltrane/file.txt", local, kCap));
    EXPECT_EQ(ReadFile(local), Pattern(5000));
    // An empty answer is a success as well: it replaces the 5000 bytes stored before with a file
    // of size 0. The leading slash makes no difference to the path.
    ASSERT_TRUE(internet_.DownloadFile("/veltrane/empty.txt", local, kCap));
    EXPECT_EQ(ReadFile(local), "");
    EXPECT_FALSE(std::filesystem::exists(local + ".part"));

    const std::string log = DebugLogText();
    EXPECT_EQ(CountOf(log, "Start of SIM_Internet::OpenLink\n"), 1) << log;
    EXPECT_EQ(CountOf(log, "End of SIM_Internet::OpenLink\n"), 1) << log;
    // The expected run of lines fixes the order: the path, the opening of the link, the local
    // target, the end. The second path follows directly, with no further opening in between.
    EXPECT_NE(log.find("veltrane/file.txt\nStart of SIM_Internet::OpenLink\nEnd of "
                       "SIM_Internet::OpenLink\nSIM_Internet::DownloadFile(" +
                       local + ")\nSIM_Internet::DownloadFile ends\n/veltrane/empty.txt\n"),
              std::string::npos)
        << log;
    std::lock_guard lock(mutex_);
    // Only the handler of file.txt records the user agent, so the second download adds no entry.
    ASSERT_EQ(userAgents_.size(), 1u);
    EXPECT_EQ(userAgents_[0], "WinInetGet/0.1");
}

TEST_F(SIM_InternetTest, ProgressIsMeasuredAgainstTheAnnouncedOrAssumedLength)
{
    struct Case
    {
        std::string path;
        std::size_t size;
        float lastFraction;
    };
    // With an announced length the last report is 5000 / 5000 = 1. Without one the total is taken
    // to be 1048576 bytes, so 3000 bytes end at about 0.0029.
    const Case cases[] = {
        {"veltrane/file.txt", 5000, 1.0f},
        {"veltrane/nolength.txt", 3000, 3000.0f / 1048576.0f},
        {"veltrane/chunked.txt", 2500, 2500.0f / 1048576.0f},
    };
    for (const Case& c : cases)
    {
        std::vector<float> fractions;
        std::vector<std::string> paths;
        internet_.SetProgressCallback(
            [&](const std::string& path, float fraction)
            {
                paths.push_back(path);
                fractions.push_back(fraction);
            });
        const std::string local = Local("progress.txt");
        // A body without a length is taken only with a look at its content.
        SIM_Internet::ContentCheck accept;
        if (c.path == "veltrane/nolength.txt")
        {
            accept = [](const std::string&) { return true; };
        }
        ASSERT_TRUE(internet_.DownloadFile(c.path, local, kCap, accept)) << c.path << "\n"
                                                                         << DebugLogText();
        EXPECT_EQ(ReadFile(local).size(), c.size);
        // Even the smallest body, 2500 bytes, needs two blocks: 2048 and then 452.
        ASSERT_GE(fractions.size(), 2u) << c.path;
        EXPECT_FLOAT_EQ(fractions.back(), c.lastFraction) << c.path;
        // Multiplying by the total turns a step between two fractions back into bytes. The bound
        // of 2048.5 below leaves half a byte for float rounding.
        const float denominator = c.lastFraction == 1.0f ? c.size : 1048576.0f;
        for (std::size_t i = 0; i < fractions.size(); ++i)
        {
            EXPECT_EQ(paths[i], local);
            const float previous = i == 0 ? 0.0f : fractions[i - 1];
            EXPECT_GE(fractions[i], previous) << c.path;
            // Never more than one block of 2048 bytes between two reports.
            EXPECT_LE((fractions[i] - previous) * denominator, 2048.5f) << c.path;
        }
    }
    // The callback refers to vectors that ended with the loop's last round, so it must not stay
    // installed.
    internet_.SetProgressCallback(nullptr);
}

TEST_F(SIM_InternetTest, FailedDownloadsKeepThePreviousFile)
{
    struct Case
    {
        std::string path, logged;
    };
    // A redirect is not followed: its 302 counts as a failure like the 404. big.txt announces its
    // 5000 bytes, while bigchunked.txt shows its size only as it is read; both end with the same
    // message.
    const Case cases[] = {
        {"veltrane/missing.txt", "IERROR:  Internet: server answered with status 404 [404]"},
        {"veltrane/moved.txt", "IERROR:  Internet: server answered with status 302 [302]"},
        {"veltrane/truncated.txt", "IERROR:  Internet: InternetReadFile() Failed"},
        {"veltrane/slowhead.txt", "IERROR:  Internet: HttpSendRequest() Failed"},
        {"veltrane/slowbody.txt", "IERROR:  Internet: InternetReadFile() Failed"},
        {"veltrane/big.txt", "IERROR:  Internet: answer larger than allowed"},
        {"veltrane/bigchunked.txt", "IERROR:  Internet: answer larger than allowed"},
    };
    // The total of 400 ms runs out long before the server's waits of 5 seconds do.
    internet_.SetTimeouts(1000, 400);
    const std::string local = Local("kept.txt");
    for (const Case& c : cases)
    {
        WriteFile(local, "previous copy");
        // The cap of 4096 lies below the 5000 bytes of the two large answers and above what the
        // other routes send.
        EXPECT_FALSE(internet_.DownloadFile(c.path, local, 4096)) << c.path;
        EXPECT_EQ(ReadFile(local), "previous copy") << c.path;
        EXPECT_FALSE(std::filesystem::exists(local + ".part")) << c.path;
        EXPECT_NE(DebugLogText().find(c.logged), std::string::npos) << c.path << "\n"
                                                                    << DebugLogText();
    }
    // The closing line is logged only for a download that was stored, and none was.
    EXPECT_EQ(DebugLogText().find("SIM_Internet::DownloadFile ends"), std::string::npos);
}

TEST_F(SIM_InternetTest, MissingLocalFolderWritesNothing)
{
    // Missing folders are not created for a download; an empty target name fails as well.
    const std::string local = Local("no/such/folder/file.txt");
    EXPECT_FALSE(internet_.DownloadFile("veltrane/file.txt", local, kCap));
    EXPECT_FALSE(std::filesystem::exists(Local("no")));
    EXPECT_FALSE(internet_.DownloadFile("veltrane/file.txt", "", kCap));
    EXPECT_NE(DebugLogText().find("IERROR:  Failed writing local web copy ["), std::string::npos)
        << DebugLogText();
}

TEST_F(SIM_InternetTest, RemoteFileExistsOnlyForSuccess)
{
    EXPECT_TRUE(internet_.RemoteFileExists("veltrane/file.txt"));
    EXPECT_FALSE(internet_.RemoteFileExists("veltrane/missing.txt"));
    EXPECT_FALSE(internet_.RemoteFileExists("veltrane/moved.txt"));
    EXPECT_FALSE(internet_.RemoteFileExists("http://elsewhere/x"));
}

TEST_F(SIM_InternetTest, UploadSendsTheBlockAsOctetStream)
{
    // The explicit length of 11 keeps the NUL and what follows it; built from the literal alone,
    // the string would end after "fleet". The server has to receive all 11 bytes.
    const std::string block("fleet\0data\n", 11);
    EXPECT_TRUE(internet_.CopyFileToServer("veltrane/server/upload.php?&username=ann&id=77",
                                           block.data(), block.size()));
    EXPECT_FALSE(internet_.CopyFileToServer("veltrane/server/refuse.php", block.data(), 3));
    {
        std::lock_guard lock(mutex_);
        ASSERT_EQ(uploads_.size(), 1u);
        EXPECT_EQ(uploads_[0], "application/octet-stream|" + block);
    }
    const std::string log = DebugLogText();
    EXPECT_NE(
        log.find("SIM_Internet::CopyFileToServer(veltrane/server/upload.php?&username=*&id=*)\n"
                 "CopyFileToServer ends\n"),
        std::string::npos)
        << log;
    // A status of 500 makes the upload fail, and its message differs from the one downloads log.
    EXPECT_NE(log.find("SIM_Internet::CopyFileToServer(veltrane/server/refuse.php)\n"
                       "HttpSendRequest Failed\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("77"), std::string::npos);
}

TEST_F(SIM_InternetTest, QueryValuesReachTheServerButNotTheLog)
{
    const std::string local = Local("answer.txt");
    ASSERT_TRUE(internet_.DownloadFile("veltrane/server/x.php?&username=Ann%20Lee&id=secret123",
                                       local, kCap));
    {
        std::lock_guard lock(mutex_);
        ASSERT_EQ(queries_.size(), 1u);
        EXPECT_EQ(queries_[0], "Ann Lee|secret123");
    }
    const std::string log = DebugLogText();
    // Parameter names stay readable in the log while each value is replaced by an asterisk,
    // although the server received the real ones.
    EXPECT_NE(log.find("veltrane/server/x.php?&username=*&id=*\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("secret123"), std::string::npos) << log;
}

TEST_F(SIM_InternetTest, PathsThatWouldLeaveTheServerAreRefused)
{
    // The first two name a server of their own. The third holds a line break that would add a
    // header line, and the last a blank, which would end the target within the request line.
    const std::string paths[] = {"http://127.0.0.1/veltrane/file.txt", "//elsewhere/x",
                                 "veltrane/file.txt HTTP/1.1\r\nHost: elsewhere",
                                 "veltrane/a b.txt"};
    const int before = requests_;
    for (const std::string& path : paths)
    {
        EXPECT_FALSE(internet_.DownloadFile(path, Local("x.txt"), kCap)) << path;
        EXPECT_FALSE(internet_.CopyFileToServer(path, "x", 1)) << path;
    }
    EXPECT_EQ(requests_, before);
    EXPECT_FALSE(std::filesystem::exists(Local("x.txt")));
    const std::string log = DebugLogText();
    // Each of the four paths is tried as a download and as an upload, and the two log different
    // messages, hence four of each.
    EXPECT_EQ(CountOf(log, "IERROR:  Internet: HttpOpenRequest() Failed"), 4) << log;
    EXPECT_EQ(CountOf(log, "IERROR:  HttpOpenRequest Failed"), 4) << log;
}

TEST_F(SIM_InternetTest, NoServerListeningFailsToSend)
{
    // A server that has just been stopped supplies a port on which nothing listens any more.
    int closedPort = 0;
    {
        LoopbackServer gone;
        gone.Start();
        closedPort = gone.port();
    }
    ASSERT_TRUE(internet_.SetServer("http", "127.0.0.1", closedPort));
    EXPECT_FALSE(internet_.DownloadFile("veltrane/file.txt", Local("x.txt"), kCap));
    EXPECT_FALSE(internet_.RemoteFileExists("veltrane/file.txt"));
    EXPECT_FALSE(internet_.CopyFileToServer("veltrane/server/upload.php", "x", 1));
    // Three calls fail but only two log this line: the download and the existence check. The
    // upload words its failure differently.
    EXPECT_EQ(CountOf(DebugLogText(), "IERROR:  Internet: HttpSendRequest() Failed"), 2);
}

// The link opens with the first request, stays open for the next ones and closes with the game.
TEST_F(SIM_InternetTest, TheLinkOpensOnceAndClosesWithTheGame)
{
    {
        // The inner block destroys the link, so the closing lines can be looked for afterwards.
        // Before that the log must not mention CloseLink, even after two requests.
        SIM_Internet link;
        ASSERT_TRUE(link.SetServer("http", "127.0.0.1", server_.port()));
        ASSERT_TRUE(link.RemoteFileExists("veltrane/file.txt"));
        ASSERT_TRUE(link.RemoteFileExists("veltrane/file.txt"));
        EXPECT_EQ(DebugLogText().find("SIM_Internet::CloseLink"), std::string::npos);
    }
    const std::string log = DebugLogText();
    EXPECT_EQ(CountOf(log, "Start of SIM_Internet::OpenLink\n"), 1) << log;
    EXPECT_NE(log.find("Start of SIM_Internet::CloseLink\nEnd of SIM_Internet::CloseLink\n"),
              std::string::npos)
        << log;
}

// OpenLink opens once however often it is asked; CloseLink closes, and the next request
// opens the link again.
TEST_F(SIM_InternetTest, OpenLinkOpensOnceAndCloseLinkLetsTheNextRequestReopen)
{
    ASSERT_TRUE(internet_.OpenLink());
    ASSERT_TRUE(internet_.OpenLink());
    EXPECT_EQ(CountOf(DebugLogText(), "Start of SIM_Internet::OpenLink\n"), 1);
    internet_.CloseLink();
    EXPECT_NE(
        DebugLogText().find("Start of SIM_Internet::CloseLink\nEnd of SIM_Internet::CloseLink\n"),
        std::string::npos)
        << DebugLogText();
    ASSERT_TRUE(internet_.RemoteFileExists("veltrane/file.txt"));
    EXPECT_EQ(CountOf(DebugLogText(), "Start of SIM_Internet::OpenLink\n"), 2) << DebugLogText();
}

// The download without a cap of its own keeps to the link's cap and stores what it is sent.
TEST_F(SIM_InternetTest, ADownloadWithoutItsOwnCapKeepsToTheLinks)
{
    const std::string local = Local("file.txt");
    ASSERT_TRUE(internet_.DownloadFile("veltrane/file.txt", local));
    EXPECT_EQ(ReadFile(local), Pattern(5000));

    // The lowered limit applies to later downloads that bring no cap: 5000 bytes exceed 4096, so
    // the earlier copy stays.
    internet_.SetBodyLimit(4096);
    WriteFile(local, "previous copy");
    EXPECT_FALSE(internet_.DownloadFile("veltrane/file.txt", local));
    EXPECT_EQ(ReadFile(local), "previous copy");
    EXPECT_NE(DebugLogText().find("IERROR:  Internet: answer larger than allowed"),
              std::string::npos)
        << DebugLogText();
}

// Counts the direct entries of a folder, subfolders included. A result of 1 after a download shows
// that no temporary file stayed behind, whatever its name. The folder has to exist, since the
// iterator throws otherwise.
int FilesIn(const std::string& folder)
{
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST_F(SIM_InternetTest, AnUnframedBodyNeedsTheCallersCheck)
{
    // The end of such a body is only the connection closing, which may come early.
    const std::string local = Local("web/answer.txt");
    WriteFile(local, "previous copy");
    EXPECT_FALSE(internet_.DownloadFile("veltrane/nolength.txt", local, kCap));
    EXPECT_EQ(ReadFile(local), "previous copy");
    EXPECT_NE(DebugLogText().find("IERROR:  Internet: answer without a length, not stored"),
              std::string::npos)
        << DebugLogText();

    std::string seen;
    // The check receives the path of the received copy, not its text, and runs before that copy
    // takes the target's place. Its result decides whether the body is stored.
    auto check = [&](const std::string& received)
    {
        seen = ReadFile(received);
        return seen == Pattern(3000);
    };
    ASSERT_TRUE(internet_.DownloadFile("veltrane/nolength.txt", local, kCap, check));
    EXPECT_EQ(seen, Pattern(3000));
    EXPECT_EQ(ReadFile(local), Pattern(3000));
    EXPECT_EQ(FilesIn(Local("web")), 1);
}

TEST_F(SIM_InternetTest, AnErrorPageTheCallerRejectsKeepsTheOldFile)
{
    const std::string local = Local("web/list.txt");
    WriteFile(local, "[list]\nitem = 1\n");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The error page comes with status 200, and nothing but this check can tell it from a list.
    auto isList = [](const std::string& received)
    { return ReadFile(received).rfind("[list]", 0) == 0; };
    EXPECT_FALSE(internet_.DownloadFile("veltrane/errorpage.txt", local, kCap, isList));
    EXPECT_EQ(ReadFile(local), "[list]\nitem = 1\n");
    EXPECT_EQ(FilesIn(Local("web")), 1);
    EXPECT_NE(DebugLogText().find("IERROR:  Internet: answer refused by its reader"),
              std::string::npos)
        << DebugLogText();
    EXPECT_EQ(DebugLogText().find("SIM_Internet::DownloadFile ends"), std::string::npos);
}

TEST_F(SIM_InternetTest, TwoDownloadsIntoOneFileLeaveOneWholeBody)
{
    // Two links (a worker's and the main thread's, say) racing for the same file.
    SIM_Internet other;
    ASSERT_TRUE(other.SetServer("http", "127.0.0.1", server_.port()));
    other.SetUserFolder(home_.str());
    const std::string local = Local("web/shared.txt");
    WriteFile(local, "old");
    for (int round = 0; round < 3; ++round)
    {
        // The worker writes second and the main thread reads it only after the join, so a plain
        // bool is enough. Each thread uses a link of its own; only the target file is shared.
        bool first = false, second = false;
        std::thread worker([&] { second = other.DownloadFile("veltrane/drip1.txt", local, kCap); });
        first = internet_.DownloadFile("veltrane/drip0.txt", local, kCap);
        worker.join();
        EXPECT_TRUE(first);
        EXPECT_TRUE(second);
        const std::string body = ReadFile(local);
        // Which download wins is left open. A body with both letters, or a short one, equals
        // neither string.
        EXPECT_TRUE(body == std::string(4000, 'a') || body == std::string(4000, 'b'))
            << round << ": " << body.size() << " bytes, starting " << body.substr(0, 8);
        EXPECT_EQ(FilesIn(Local("web")), 1);
    }
}

TEST_F(SIM_InternetTest, TargetsOutsideTheUserFolderAreRefusedBeforeAnyRequest)
{
    testsupport::TempDir outside;
    std::filesystem::create_directories(Local("web"));
    std::filesystem::create_directory_symlink(outside.path(), Local("web/link"));
    // The name of the home folder goes into the name of the escaped file, so that it is not
    // confused with a file some other test left in the parent folder.
    const std::string leaf = home_.path().filename().string();
    // The first two climb out with "..", the third names another folder outright, and the fourth
    // passes through a symbolic link whose spelling looks as if it stayed inside. The last two
    // name the user folder itself, which cannot be a target file.
    const std::string targets[] = {
        Local("web/../../" + leaf + "-escaped.txt"),
        Local("../" + leaf + "-escaped.txt"),
        outside / "escaped.txt",
        Local("web/link/escaped.txt"),
        Local("web/.."),
        Local(""),
    };
    const int before = requests_;
    for (const std::string& target : targets)
    {
        EXPECT_FALSE(internet_.DownloadFile("veltrane/file.txt", target, kCap)) << target;
    }
    EXPECT_EQ(requests_, before);
    EXPECT_FALSE(std::filesystem::exists(Local("../" + leaf + "-escaped.txt")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside.path()), {}), 0);

    // Inside is fine, however the path is spelt.
    std::filesystem::create_directories(Local("web/x"));
    EXPECT_TRUE(internet_.DownloadFile("veltrane/file.txt", Local("web/./x/../inside.txt"), kCap));
    EXPECT_EQ(ReadFile(Local("web/inside.txt")), Pattern(5000));

    // A link that was never given a user folder refuses even a target that lies inside it.
    SIM_Internet unset;
    ASSERT_TRUE(unset.SetServer("http", "127.0.0.1", server_.port()));
    EXPECT_FALSE(unset.DownloadFile("veltrane/file.txt", Local("web/unset.txt"), kCap));
    // Only the one permitted download reached the server.
    EXPECT_EQ(requests_, before + 1);
}

TEST_F(SIM_InternetTest, ADrippingServerIsGivenUpWithinTheLowSpeedLimit)
{
    // The total time-out is moved out of the way so that only the low-speed limit can end the
    // download in time. The route sends one byte about every 200 ms, some 5 a second against the
    // 100 asked for.
    internet_.SetTimeouts(2000, 120000);
    internet_.SetLowSpeedLimit(100, 1);
    const std::string local = Local("web/drip.txt");
    WriteFile(local, "previous copy");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(internet_.DownloadFile("veltrane/trickle.txt", local, kCap));
    // Generous: the limit is one second, the total time-out two minutes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(ReadFile(local), "previous copy");
    EXPECT_EQ(FilesIn(Local("web")), 1);
}

TEST_F(SIM_InternetTest, TheUploadStopsReadingOnceItHasItsStatus)
{
    internet_.SetTimeouts(2000, 120000);
    // The answer stays open for up to 60 seconds, so returning within 30 shows that the upload did
    // not wait for its end.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(internet_.CopyFileToServer("veltrane/server/slowreply.php", "x", 1));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST_F(SIM_InternetTest, TheStatusCountsWhenTheAnswerIsTooLargeToRead)
{
    internet_.SetBodyLimit(4096);
    // Both calls ask only whether the status was a success, so a body of 5000 bytes over the limit
    // of 4096 does not matter. The download below needs the body and fails on the same size.
    EXPECT_TRUE(internet_.RemoteFileExists("veltrane/big.txt"));
    EXPECT_TRUE(internet_.CopyFileToServer("veltrane/server/bigreply.php", "x", 1));
    EXPECT_FALSE(internet_.DownloadFile("veltrane/big.txt", Local("big.txt"), 4096));
}

// A server that stalls after the request, and one that trickles its answer faster than any
// low-speed limit: neither may keep the game from closing, nor a start-up request from
// ending within its time.
class SIM_InternetBadServerTest : public testsupport::UserRootFixture,
                                  public ::testing::WithParamInterface<testsupport::BadServer::Mode>
{
protected:
    void SetUp() override
    {
        UserRootFixture::SetUp();
        ASSERT_GT(bad_.port(), 0);
        ASSERT_TRUE(internet_.SetServer("http", "127.0.0.1", bad_.port()));
        // The link's own limits would end either request after 15 or 30 seconds.
        internet_.SetTimeouts(2000, 30000);
        internet_.SetUserFolder(home_.str());
        std::filesystem::create_directories(home_ / "web");
        testsupport::WriteFile(local_, "previous copy");
    }

    // The parameter is already set when the test framework constructs the fixture, so a member
    // initialiser may read it.
    testsupport::BadServer bad_{GetParam()};
    SIM_Internet internet_;
    // Base classes are constructed before members, so home_ can be used here.
    const std::string local_ = home_ / "web/list.txt";
    static constexpr const char* kList = "veltrane/server/getmychal136.php?&username=a&id=b";
};

// The game closes while a worker waits on the server: the request ends at once, and the
// requests after it are refused without reaching the server.
TEST_P(SIM_InternetBadServerTest, StopRequestsEndsTheRequestUnderWayAtOnce)
{
    // It starts as true so that the check further down passes only if the worker's download has
    // returned false.
    std::atomic<bool> stored{true};
    std::thread worker([&] { stored = internet_.DownloadFile(kList, local_, kCap); });
    // Stopping before the request has arrived would test a refusal instead of an interruption.
    ASSERT_TRUE(bad_.WaitForRequests(1, 10000));
    // Well into the stall or the trickle.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto stop = std::chrono::steady_clock::now();
    internet_.StopRequests();
    worker.join();
    // Generous: the request ends as soon as its wait is woken.
    EXPECT_LT(std::chrono::steady_clock::now() - stop, std::chrono::seconds(5));
    EXPECT_FALSE(stored);
    EXPECT_EQ(ReadFile(local_), "previous copy");

    EXPECT_FALSE(internet_.DownloadFile(kList, local_, kCap));
    EXPECT_FALSE(internet_.RemoteFileExists("veltrane/file.txt"));
    EXPECT_FALSE(internet_.CopyFileToServer("veltrane/server/upload.php", "x", 1));
    // A request that slipped through would need a moment to arrive, so the count is taken only
    // after a short wait. The one request is the worker's.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(bad_.Requests().size(), 1u);
    EXPECT_NE(DebugLogText().find("Internet: request stopped"), std::string::npos);

    // Allowed again, the link is whole: the next request reaches the server.
    internet_.AllowRequests();
    // The server still never completes an answer, so this limit of 200 ms ends the request. The
    // test needs only its arrival, the second in the count.
    SIM_Internet::TimeLimit brief(200);
    EXPECT_FALSE(internet_.DownloadFile(kList, local_, kCap));
    EXPECT_EQ(bad_.Requests().size(), 2u);
}

// A request the title waits on ends within the time of its thread's limit; the limit goes
// with its scope, and another thread's requests never had it.
TEST_P(SIM_InternetBadServerTest, AThreadsTimeLimitEndsItsRequestsInTime)
{
    {
        // The limit lasts as long as this object and applies to requests made on this thread; the
        // inner block ends it before the second part.
        SIM_Internet::TimeLimit startup(SIM_Internet::kStartupRequestMilliseconds);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(internet_.DownloadFile(kList, local_, kCap));
        // Generous: the limit is one second.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_EQ(ReadFile(local_), "previous copy");
    }
    std::atomic<bool> ended{false};
    std::thread other(
        [&]
        {
            internet_.DownloadFile(kList, local_, kCap);
            ended = true;
        });
    // The count includes the request made under the limit above, so the other thread's is the
    // second.
    ASSERT_TRUE(bad_.WaitForRequests(2, 10000));
    // This wait is longer than the limit of one second, so a request that wrongly had the limit
    // would have ended by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_FALSE(ended) << "another thread's request had the time limit";
    // Without the stop the join would wait for the fixture's total time-out of 30 seconds.
    internet_.StopRequests();
    other.join();
}

INSTANTIATE_TEST_SUITE_P(Servers, SIM_InternetBadServerTest,
                         ::testing::Values(testsupport::BadServer::Mode::Stall,
                                           testsupport::BadServer::Mode::Trickle),
                         [](const auto& info)
                         {
                             // The framework accepts only letters, digits and underscores in these
                             // names, and they have to differ from each other.
                             return info.param == testsupport::BadServer::Mode::Stall
                                        ? std::string("Stalling")
                                        : std::string("Trickling");
                         });

TEST(SIM_InternetSettings, ServerComesFromTheEnvironmentWhenValid)
{
    struct Case
    {
        const char* value;
        std::string expected;
    };
    // An address without a port takes the one of its scheme, 443 for https. A scheme that is not
    // supported or an empty value falls back to the built-in server.
    const Case cases[] = {
        {"http://127.0.0.1:8081", "http://127.0.0.1:8081"},
        {"https://example.org", "https://example.org:443"},
        {"file:///etc/passwd", "http://veltrane.dravolk.invalid:80"},
        {"", "http://veltrane.dravolk.invalid:80"},
    };
    for (const Case& c : cases)
    {
        // The variable has to be set before the object is built, since the constructor's result is
        // what gets checked. The last argument replaces a value that is already there.
        setenv("VELTRANE_SERVER", c.value, 1);
        SIM_Internet internet;
        EXPECT_EQ(internet.ServerAddress(), c.expected) << c.value;
    }
    // Removed again so that later tests in the same process get the built-in address.
    unsetenv("VELTRANE_SERVER");
    SIM_Internet internet;
    EXPECT_FALSE(internet.SetServer("gopher", "example.org", 70));
    EXPECT_FALSE(internet.SetServer("http", "evil.org/x?", 80));
    EXPECT_FALSE(internet.SetServer("http", "example.org", 0));
    // A refused call changes nothing, whether the scheme, the host or the port was at fault.
    EXPECT_EQ(internet.ServerAddress(), "http://veltrane.dravolk.invalid:80");
}

TEST(SIM_InternetSettings, RedactionKeepsNamesAndHidesValues)
{
    struct Case
    {
        std::string path, expected;
    };
    // A parameter without "=" might be a value itself, so it is hidden whole. An empty value gets
    // its asterisk too, and the empty piece between two "&" stays empty.
    const Case cases[] = {
        {"veltrane/server/x.php?&username=bob&id=42", "veltrane/server/x.php?&username=*&id=*"},
        {"veltrane/server/x.php?id=42", "veltrane/server/x.php?id=*"},
        {"veltrane/server/x.php?token", "veltrane/server/x.php?*"},
        {"veltrane/server/x.php?", "veltrane/server/x.php?"},
        {"veltrane/server/x.php?a=1&&b=", "veltrane/server/x.php?a=*&&b=*"},
        {"veltrane/file.txt", "veltrane/file.txt"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SIM_Internet::RedactQuery(c.path), c.expected);
    }
}
} // namespace
