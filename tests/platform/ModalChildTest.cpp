#include "platform/ModalChild.h"
#include "platform/Desktop.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
TEST(ModalChildTest, GivesBackWhatTheChildAnswered)
{
    EXPECT_EQ(platform::RunModalInChild([] { return 0; }, [] { return false; }), 0);
    EXPECT_EQ(platform::RunModalInChild([] { return 7; }, [] { return false; }), 7);
    // Nothing that fits no exit status is mistaken for a button.
    EXPECT_EQ(platform::RunModalInChild([] { return -1; }, [] { return false; }), -1);
    EXPECT_EQ(platform::RunModalInChild([] { return 4000; }, [] { return false; }), -1);
}

// A box the player never answers must not hold the game past SIGTERM: the wait gives up, the
// child is ended and reaped, and the caller goes on to shut down in order.
TEST(ModalChildTest, SigtermWhileABoxIsUpEndsTheWaitAndTheChild)
{
    platform::InstallTerminationHandler();
    int polls = 0;
    const int result = platform::RunModalInChild(
        []
        {
            for (;;)
            {
                ::pause();
            }
            return 0;
        },
        [&polls]
        {
            // The signal arrives while the box is up.
            if (++polls == 3)
            {
                std::raise(SIGTERM);
            }
            return platform::TerminationRequested();
        });
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(platform::TerminationRequested());
    EXPECT_GE(polls, 3);
    // The child was reaped: no process of ours is left to wait for.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}
} // namespace
