// The two requests the title waits on at start-up with a user name in place, the update
// check and the new messages, against a server that stalls or trickles: each ends within
// moments, and the game goes on as it does without a server.
#include "BadServer.h"
#include "TestSupport.h"

#include "engine/SIM_Internet.h"
#include "online/GUI_LoginScreen.h"
#include "online/SIM_AutoUpdater.h"
#include "online/SIM_OnlineMessageManager.h"
#include "online/SIM_Server.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace
{
using Clock = std::chrono::steady_clock;
using testsupport::BadServer;

class StartupRequestsTest : public testsupport::UserRootFixture,
                            public ::testing::WithParamInterface<BadServer::Mode>
{
protected:
    void SetUp() override
    {
        UserRootFixture::SetUp();
        ASSERT_GT(bad_.port(), 0);
        root_ = home_ / "user";
        std::filesystem::create_directories(root_ + "/web");
        ASSERT_TRUE(internet_.SetServer("http", "127.0.0.1", bad_.port()));
        // The link's own limits would hold either request for 15 or 30 seconds.
        internet_.SetTimeouts(5000, 30000);
        internet_.SetUserFolder(root_);
        server_ = std::make_unique<SIM_Server>(internet_, root_);
        server_->WriteUserName("ann");
    }

    BadServer bad_{GetParam()};
    SIM_Internet internet_;
    std::string root_;
    std::unique_ptr<SIM_Server> server_;
};

TEST_P(StartupRequestsTest, HoldTheTitleOnlyMoments)
{
    const auto start = Clock::now();
    EXPECT_EQ(SIM_AutoUpdater::Check(*server_, internet_, std::time(nullptr), std::string(32, 'k')),
              SIM_AutoUpdater::Outcome::NoUpdate);
    const auto checked = Clock::now();
    // Generous: the time limit is one second.
    EXPECT_LT(checked - start, std::chrono::seconds(10));
    // Asked once today, whatever came of it.
    EXPECT_TRUE(SIM_AutoUpdater::CheckedToday(root_, std::time(nullptr)));

    SIM_OnlineMessageManager messages(*server_, root_);
    CheckForNewOnlineMessages(*server_, messages);
    EXPECT_LT(Clock::now() - checked, std::chrono::seconds(10));
    EXPECT_TRUE(messages.AllMessages().empty());

    const auto requests = bad_.Requests();
    ASSERT_EQ(requests.size(), 2u) << DebugLogText();
    EXPECT_NE(requests[0].find("getlatestpatch.php"), std::string::npos);
    EXPECT_NE(requests[1].find("getmymessages.php"), std::string::npos);

    // Other requests keep the link's own limits: a worker's list download is not cut short.
    internet_.SetTimeouts(5000, 2500);
    const auto list = Clock::now();
    EXPECT_FALSE(server_->GetMyChallenges(0, root_ + "/web/list.txt"));
    EXPECT_GE(Clock::now() - list, std::chrono::seconds(2));
}

// The window closed while the update check waited: the message fetch is not asked for, so the
// game ends within the check's own moment.
TEST_P(StartupRequestsTest, AQuitAskedForDuringTheCheckSkipsTheMessageFetch)
{
    EXPECT_EQ(SIM_AutoUpdater::Check(*server_, internet_, std::time(nullptr), std::string(32, 'k')),
              SIM_AutoUpdater::Outcome::NoUpdate);
    platform::RequestQuit();
    SIM_OnlineMessageManager messages(*server_, root_);
    CheckForNewOnlineMessages(*server_, messages);
    platform::ClearQuitRequest();

    const auto requests = bad_.Requests();
    ASSERT_EQ(requests.size(), 1u) << DebugLogText();
    EXPECT_NE(requests[0].find("getlatestpatch.php"), std::string::npos);
    EXPECT_NE(DebugLogText().find("New messages not asked for: the game is closing"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Servers, StartupRequestsTest,
                         ::testing::Values(BadServer::Mode::Stall, BadServer::Mode::Trickle),
                         [](const auto& info)
                         {
                             return info.param == BadServer::Mode::Stall ? std::string("Stalling")
                                                                         : std::string("Trickling");
                         });
} // namespace
