/*
 * Runs a function in a forked child and brings its result back as the exit status, while the
 * parent polls both for the child's end and for a request to abandon it. A failure or an abandoned
 * child gives -1.
 */
#include "platform/ModalChild.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform
{
namespace
{
constexpr int kLargestResult = 250;
// How often the parent looks at abandon() while the child runs.
constexpr auto kPollInterval = std::chrono::milliseconds(20);

void EndChild(pid_t child)
{
    ::kill(child, SIGKILL);
    // Waiting again after an interrupted call makes sure the killed child is reaped and leaves no
    // zombie.
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR)
    {
    }
}
} // namespace

int RunModalInChild(const std::function<int()>& body, const std::function<bool()>& abandon)
{
    const pid_t child = ::fork();
    if (child < 0)
    {
        return -1;
    }
    if (child == 0)
    {
        // The parent's handlers only set flags; here the default ending is wanted.
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        // Results from 0 to 250 pass through; others, such as -1, leave as 251, which the parent
        // turns into -1.
        const int result = body();
        ::_exit(result >= 0 && result <= kLargestResult ? result : kLargestResult + 1);
    }
    for (;;)
    {
        if (abandon && abandon())
        {
            EndChild(child);
            return -1;
        }
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
        {
            if (!WIFEXITED(status) || WEXITSTATUS(status) > kLargestResult)
            {
                return -1;
            }
            return WEXITSTATUS(status);
        }
        if (done < 0 && errno != EINTR)
        {
            return -1;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}
} // namespace platform
