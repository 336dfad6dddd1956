#include "ServerProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

extern char** environ;

namespace testsupport
{
ServerProcess::ServerProcess(const std::string& dataFolder,
                             const std::vector<std::string>& extraArguments,
                             const std::string& binary)
    : traceFile_(dataFolder + ".trace")
{
    int fds[2];
    if (::pipe(fds) != 0)
    {
        return;
    }
    std::vector<std::string> args = {binary.empty() ? std::string(VELTRANE_SERVER_BINARY) : binary,
                                     "--port",
                                     "0",
                                     "--data",
                                     dataFolder,
                                     "--trace",
                                     traceFile_};
    args.insert(args.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> argv;
    for (auto& a : args)
    {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0)
    {
        ::close(fds[0]);
        return;
    }
    pid_ = pid;
    // The first line is the port it listens on.
    std::string line;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n')
    {
        line += c;
    }
    ::close(fds[0]);
    port_ = line.empty() ? 0 : std::atoi(line.c_str());
}

ServerProcess::~ServerProcess()
{
    Stop();
}

int ServerProcess::Stop()
{
    if (pid_ <= 0)
    {
        return -1;
    }
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> ServerProcess::Requests() const
{
    std::vector<std::string> lines;
    std::ifstream in(traceFile_);
    std::string line;
    while (std::getline(in, line))
    {
        lines.push_back(line);
    }
    return lines;
}
} // namespace testsupport
