// Runs the real game binary headless in a home of its own, up to the main loop, then asks it
// to close with SIGTERM the way the desktop does, and checks what a first start leaves behind.
#include "HeadlessGame.h"
#include "TestSupport.h"
#include "app/UserFolderTable.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <regex>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using testsupport::ReadFile;
using testsupport::WriteFile;

// The folders of the user root (the root itself first) that a first start creates.
std::vector<std::string> StartupUserFolders()
{
    std::vector<std::string> folders = {""};
    for (const UserFolderTable::Folder& folder : UserFolderTable::kCreationOrder)
    {
        folders.push_back(folder.subfolder);
    }
    folders.insert(folders.end(), {"/deployments/tutorial1", "/deployments/tutorial2", "/debug"});
    return folders;
}

class StartupEndToEndTest : public ::testing::Test
{
protected:
    std::string UserRoot() const { return home_.str() + "/Documents/My Games/Veltrane"; }
    std::string DebugLog() const { return UserRoot() + "/debug/debug.txt"; }

    // The state a start-up reaches before its main loop: the loop entered, and every folder
    // and file of a first start in place. The game writes the rest when it shuts down.
    bool StartUpComplete() const
    {
        if (ReadFile(DebugLog()).find("Entering main loop") == std::string::npos)
        {
            return false;
        }
        for (const std::string& folder : StartupUserFolders())
        {
            if (!std::filesystem::is_directory(UserRoot() + folder))
            {
                return false;
            }
        }
        for (const char* file :
             {"/deployments/tutorial1/deployed.txt", "/deployments/tutorial2/deployed.txt",
              "/prefs.ini", "/config.txt", "/met.ini"})
        {
            if (!std::filesystem::exists(UserRoot() + file))
            {
                return false;
            }
        }
        return true;
    }

    // Starts the game, waits until its start-up is complete and it is in its main loop, sends
    // SIGTERM and returns the exit status.
    int RunUntilMainLoopThenTerminate()
    {
        pid_t pid = testsupport::StartHeadlessGame(VELTRANE_BINARY, home_.str());
        if (pid < 0)
        {
            ADD_FAILURE() << "could not start " << VELTRANE_BINARY;
            return -1;
        }

        // The bounds only guard against a hang; a sanitizer build on a busy machine is slow.
        using Clock = std::chrono::steady_clock;
        const auto startBound = Clock::now() + 120s;
        int status = 0;
        bool started = StartUpComplete();
        while (!started && Clock::now() < startBound)
        {
            if (waitpid(pid, &status, WNOHANG) == pid)
            {
                ADD_FAILURE() << "the game ended before its main loop: " << ReadFile(DebugLog());
                return -1;
            }
            std::this_thread::sleep_for(20ms);
            started = StartUpComplete();
        }
        EXPECT_TRUE(started) << ReadFile(DebugLog());

        kill(pid, SIGTERM);
        const auto endBound = Clock::now() + 60s;
        while (Clock::now() < endBound)
        {
            if (waitpid(pid, &status, WNOHANG) == pid)
            {
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(20ms);
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "the game did not end after SIGTERM";
        return -1;
    }

    testsupport::TempDir home_;
};

TEST_F(StartupEndToEndTest, FirstStartReachesTheMainLoopAndShutsDownInOrder)
{
    ASSERT_EQ(RunUntilMainLoopThenTerminate(), 0);

    for (const std::string& folder : StartupUserFolders())
    {
        EXPECT_TRUE(std::filesystem::is_directory(UserRoot() + folder)) << folder;
    }

    // Both tutorials start from the sample fleet.
    const std::string sample = ReadFile("data/sample deployment/deployed.txt");
    ASSERT_FALSE(sample.empty());
    EXPECT_EQ(ReadFile(UserRoot() + "/deployments/tutorial1/deployed.txt"), sample);
    EXPECT_EQ(ReadFile(UserRoot() + "/deployments/tutorial2/deployed.txt"), sample);

    // The offscreen display reports a 1024 x 768 desktop; a first start is full screen.
    EXPECT_EQ(ReadFile(UserRoot() + "/prefs.ini"),
              "[prefs]\nwidth = 1024\nheight = 768\nwindowed = 0\nsound_channels = 512\n");

    const std::string config = ReadFile(UserRoot() + "/config.txt");
    EXPECT_EQ(config.rfind("[config]\nCONTRAILS = 1.00\n", 0), 0u) << config;
    EXPECT_NE(config.find("PICKER_FILTER_CRUISER = 1.00\n\n[race]\nrace = federation\n"),
              std::string::npos)
        << config;

    EXPECT_TRUE(std::regex_match(ReadFile(UserRoot() + "/met.ini"),
                                 std::regex("\\[data\\]\nid = [0-8]{10}\n\n")));
    // The welcome, which a first start opens, is counted too.
    const std::string usage = ReadFile(UserRoot() + "/um.ini");
    EXPECT_EQ(usage.rfind("[d]\n", 0), 0u) << usage;
    EXPECT_NE(usage.find(" = runtime,0,0,"), std::string::npos) << usage;

    const std::string log = ReadFile(DebugLog());
    EXPECT_EQ(log.rfind("----DEBUG FILE----\n", 0), 0u) << log;
    EXPECT_NE(log.find("\nVLT Debug File. App version Full 1.61 Preview\n"), std::string::npos);
    EXPECT_NE(log.find("\nsuccess in initialising 3D\n"), std::string::npos);
    EXPECT_GE(log.size(), 13u);
    EXPECT_EQ(log.substr(log.size() - 13), "END DEBUG---\n");
    // Every texture start-up asks for is in the install data.
    const std::string drawLog = ReadFile(UserRoot() + "/debug/drawdebug.txt");
    EXPECT_EQ(drawLog.find("Failed"), std::string::npos) << drawLog;
    EXPECT_FALSE(std::filesystem::exists(UserRoot() + "/debug/errors.txt"))
        << ReadFile(UserRoot() + "/debug/errors.txt");
}

TEST_F(StartupEndToEndTest, IncompletePrefsAreRepairedFromTheDesktopSize)
{
    WriteFile(UserRoot() + "/prefs.ini", "[prefs]\nwidth = 0\nwindowed = 1\n");
    ASSERT_EQ(RunUntilMainLoopThenTerminate(), 0);
    EXPECT_EQ(ReadFile(UserRoot() + "/prefs.ini"),
              "[prefs]\nwidth = 1024\nheight = 768\nwindowed = 1\nsound_channels = 512\n");
}
TEST_F(StartupEndToEndTest, AStartAfterAKilledRunClearsItsLeftovers)
{
    // What kills at a rename or in the middle of a copy leave: temporary files, and
    // tutorial fleets that were created but never filled.
    const std::string stale[] = {UserRoot() + "/config.txt.tmp40-0",
                                 UserRoot() + "/sc.dat.tmp40-1-0123456789abcdef"};
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::string& path : stale)
    {
        WriteFile(path, "cut short");
        std::filesystem::last_write_time(path, longAgo);
    }
    WriteFile(UserRoot() + "/deployments/tutorial1/deployed.txt", "");
    WriteFile(UserRoot() + "/deployments/tutorial2/deployed.txt", "");

    ASSERT_EQ(RunUntilMainLoopThenTerminate(), 0);
    for (const std::string& path : stale)
    {
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    }
    const std::string sample = ReadFile("data/sample deployment/deployed.txt");
    EXPECT_EQ(ReadFile(UserRoot() + "/deployments/tutorial1/deployed.txt"), sample);
    EXPECT_EQ(ReadFile(UserRoot() + "/deployments/tutorial2/deployed.txt"), sample);
}
} // namespace
