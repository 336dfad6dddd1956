#include "ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

extern char** environ;

namespace testsupport
{
ServerProcess::ServerProcess(const std::string& dataFolder,
                             const std::vector<std::string>& extraArguments,
                             const std::string& binary, const std::string& logFile)
    : traceFile_(dataFolder + ".trace")
{
    const int log = logFile.empty()
                        ? -1
                        : ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (!logFile.empty() && log < 0)
    {
        return;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
    {
        if (log >= 0)
        {
            ::close(log);
        }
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
    // Everything the child needs is made before the fork: between fork and exec it may only
    // make the calls that are safe in a copy of a process that runs other threads.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        // The server ends with the process that started it, however that ends (a crash, a
        // kill, a time-out): one left behind would hold the suite's output open, and the
        // suite with it, until it ended by itself.
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent ||
            ::dup2(fds[1], STDOUT_FILENO) < 0 || (log >= 0 && ::dup2(log, STDERR_FILENO) < 0))
        {
            ::_exit(127);
        }
        ::execve(argv[0], argv.data(), environ);
        ::_exit(127);
    }
    ::close(fds[1]);
    if (log >= 0)
    {
        ::close(log);
    }
    if (pid < 0)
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
