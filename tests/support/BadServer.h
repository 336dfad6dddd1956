#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport
{
// A web server on 127.0.0.1 that takes requests and then misbehaves, the way a hostile or
// overloaded server does:
//   Stall    reads the request and never answers, holding the connection open;
//   Trickle  answers 200 without a length and sends its body at 100 bytes a second for as
//            long as the client stays (fast enough for any low-speed limit).
// It runs until it is destroyed, which closes every connection it holds.
class BadServer
{
public:
    enum class Mode
    {
        Stall,
        Trickle,
    };

    explicit BadServer(Mode mode);
    ~BadServer();
    BadServer(const BadServer&) = delete;
    BadServer& operator=(const BadServer&) = delete;

    int port() const { return port_; }
    // Request lines ("GET /path HTTP/1.1") of the requests read so far.
    std::vector<std::string> Requests() const;
    // Waits until that many requests were read; false when none came within the time.
    bool WaitForRequests(std::size_t count, int milliseconds) const;

private:
    void Run();

    Mode mode_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
};
} // namespace testsupport
