#include "platform/StartedProgram.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace platform
{
namespace
{
void CollectWhenEnded(pid_t processId)
{
    std::thread(
        [processId]
        {
            int status = 0;
            while (::waitpid(processId, &status, 0) < 0 && errno == EINTR)
            {
            }
        })
        .detach();
}
} // namespace

std::unique_ptr<StartedProgram> StartedProgram::Start(const std::vector<std::string>& argv,
                                                      std::string& error)
{
    if (argv.empty())
    {
        error = "nothing to start";
        return nullptr;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& arg : argv)
    {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    pid_t processId = 0;
    const int result = ::posix_spawnp(&processId, args[0], nullptr, nullptr, args.data(), environ);
    if (result != 0)
    {
        error = std::strerror(result);
        return nullptr;
    }
    return std::unique_ptr<StartedProgram>(new StartedProgram(processId));
}

StartedProgram::~StartedProgram()
{
    if (!ended_)
    {
        CollectWhenEnded(processId_);
    }
}

bool StartedProgram::HasEnded()
{
    if (ended_)
    {
        return true;
    }
    int status = 0;
    pid_t done = 0;
    do
    {
        done = ::waitpid(processId_, &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == 0)
    {
        return false;
    }
    // Anything but our child's end (it was collected elsewhere) also ends the wait: nothing
    // more will come of it.
    ended_ = true;
    exitStatus_ = done == processId_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}
} // namespace platform
