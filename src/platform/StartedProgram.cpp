/*
 * Starts a program with posix_spawnp and keeps its process id so that its end can be polled.
 * SpawnSetup prepares what the child inherits, Start launches it, and HasEnded asks waitpid
 * without blocking and records the exit status. Once ended_ is set the id is not waited on again;
 * until then the destructor leaves the collecting to a detached thread.
 */
#include "platform/StartedProgram.h"

#include <fcntl.h>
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
// Blocks in waitpid on a thread of its own, so the caller does not wait. The id is captured by
// value because the StartedProgram is being destroyed; a wait interrupted by a signal is repeated.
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

// What the child is given: the game's descriptors past the standard three are all closed in
// it (whatever the code that opened them asked for), and a program left to the desktop gets
// /dev/null for its standard streams and a session of its own.
struct SpawnSetup
{
    posix_spawn_file_actions_t actions{};
    posix_spawnattr_t attributes{};
    // Each flag is set only after its init succeeded, so the destructor is right even when Ready
    // stops halfway.
    bool haveActions = false;
    bool haveAttributes = false;

    SpawnSetup() = default;
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
    ~SpawnSetup()
    {
        if (haveActions)
        {
            ::posix_spawn_file_actions_destroy(&actions);
        }
        if (haveAttributes)
        {
            ::posix_spawnattr_destroy(&attributes);
        }
    }

    bool Ready(StartedProgram::Tie tie, std::string& error)
    {
        // The posix_spawn calls return their error number instead of setting errno, so it is
        // carried in failed and later steps run only while that is 0.
        int failed = ::posix_spawn_file_actions_init(&actions);
        haveActions = failed == 0;
        if (failed == 0)
        {
            failed = ::posix_spawnattr_init(&attributes);
            haveAttributes = failed == 0;
        }
        if (failed == 0 && tie == StartedProgram::Tie::LeftToTheDesktop)
        {
            for (int stream = 0; stream < 3 && failed == 0; ++stream)
            {
                failed = ::posix_spawn_file_actions_addopen(&actions, stream, "/dev/null",
                                                            stream == 0 ? O_RDONLY : O_WRONLY, 0);
            }
            if (failed == 0)
            {
                failed = ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
            }
        }
        if (failed == 0)
        {
            failed = ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        }
        if (failed != 0)
        {
            error = std::strerror(failed);
            return false;
        }
        return true;
    }
};
} // namespace

std::unique_ptr<StartedProgram> StartedProgram::Start(const std::vector<std::string>& argv,
                                                      std::string& error, Tie tie)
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
        // The pointers borrow the strings of argv, which outlives the call; the list must end with
        // a null.
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    SpawnSetup setup;
    if (!setup.Ready(tie, error))
    {
        return nullptr;
    }
    pid_t processId = 0;
    const int result = ::posix_spawnp(&processId, args[0], &setup.actions, &setup.attributes,
                                      args.data(), environ);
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
        // With WNOHANG a result of 0 means the child is still running.
        done = ::waitpid(processId_, &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == 0)
    {
        return false;
    }
    // Anything but our child's end (it was collected elsewhere) also ends the wait: nothing
    // more will come of it.
    ended_ = true;
    // A program that exits with 3 gives 3; one killed by a signal, or a failed waitpid, gives -1.
    exitStatus_ = done == processId_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}
} // namespace platform
