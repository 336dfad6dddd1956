// A server a test starts ends with the test's process, however that ends: one left running
// after a crash would hold the suite's output open, and the suite with it.
#include "ServerProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace
{
constexpr const char* kHeldServerFile = "VELTRANE_HELD_SERVER";

// True once the process has ended: it is gone, or it is a zombie nobody has reaped yet.
bool HasEnded(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t name = text.rfind(')');
    return text.empty() ||
           (name != std::string::npos && name + 2 < text.size() && text[name + 2] == 'Z');
}

// Run in a process of its own by the case below: starts a server with its data beside the
// file named, writes the server's process id to that file and waits to be killed.
TEST(ServerProcessTest, DISABLED_HoldsAServerUntilKilled)
{
    const char* out = std::getenv(kHeldServerFile);
    ASSERT_NE(out, nullptr);
    testsupport::ServerProcess server(std::string(out) + ".data");
    ASSERT_GT(server.port(), 0);
    testsupport::WriteFile(std::string(out) + ".part", std::to_string(server.pid()));
    ASSERT_EQ(std::rename((std::string(out) + ".part").c_str(), out), 0);
    std::this_thread::sleep_for(std::chrono::seconds(60));
}

TEST(ServerProcessTest, AServerEndsWithTheProcessThatStartedIt)
{
    testsupport::TempDir dir;
    const std::string out = dir / "server.pid";
    ASSERT_EQ(setenv(kHeldServerFile, out.c_str(), 1), 0);
    const pid_t child = fork();
    if (child == 0)
    {
        execl("/proc/self/exe", "test_online", "--gtest_also_run_disabled_tests",
              "--gtest_filter=ServerProcessTest.DISABLED_HoldsAServerUntilKilled", nullptr);
        _exit(127);
    }
    unsetenv(kHeldServerFile);
    ASSERT_GT(child, 0);
    // The child starts its server and tells its id (within 30 s).
    pid_t server = 0;
    for (int i = 0; i < 300 && server <= 0; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::ifstream in(out);
        in >> server;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_GT(server, 0) << "the child started no server";

    // Gone shortly after (within 10 s).
    bool ended = HasEnded(server);
    for (int i = 0; i < 100 && !ended; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ended = HasEnded(server);
    }
    if (!ended)
    {
        ::kill(server, SIGKILL);
    }
    EXPECT_TRUE(ended) << "the server outlived the process that started it";
}
} // namespace
