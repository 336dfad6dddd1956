#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport
{
// The real veltrane-server on a free loopback port, with its data in a folder of the
// test's own. Started by the constructor, stopped (SIGTERM, then waited for) by Stop or the
// destructor. Should the process that started it end first, however it ends, the server is
// killed with it (it is killed too when the thread that started it ends: start it from one
// that outlives it).
class ServerProcess
{
public:
    // Extra arguments go after --port 0 --data DIR --trace FILE. Another build of the
    // server program may be named (a benchmark compares two); empty for this build's. What
    // the server writes to its standard error goes to the log file when one is named (a test
    // that reads the server's log), else where the test's own goes.
    explicit ServerProcess(const std::string& dataFolder,
                           const std::vector<std::string>& extraArguments = {},
                           const std::string& binary = {}, const std::string& logFile = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    bool IsRunning() const { return pid_ > 0; }
    // The raw request lines the server has seen, account ids blanked.
    std::vector<std::string> Requests() const;
    // The exit status after SIGTERM (0 for a clean stop), or -1.
    int Stop();

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string traceFile_;
};
} // namespace testsupport
