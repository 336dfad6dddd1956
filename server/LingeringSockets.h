#pragma once
#include <chrono>
#include <cstddef>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace vserver
{
// Sockets closed after a refusal sent before the request was read whole (an upload too
// large, a head too long). Closed at once, a socket with bytes still coming makes the system
// answer them with a reset, which can throw away the refusal before the client has read it;
// here the socket's sending side is closed and what still comes is read away until the
// client closes too, for a short while at most.
class LingeringSockets
{
public:
    using Clock = std::chrono::steady_clock;

    // At most `most` sockets linger at once, each at most `within`.
    LingeringSockets(std::size_t most, std::chrono::milliseconds within);
    ~LingeringSockets();
    LingeringSockets(const LingeringSockets&) = delete;
    LingeringSockets& operator=(const LingeringSockets&) = delete;

    void Start();
    void Stop();

    // Takes a socket of its own on the connection's (a duplicate of the library's, which the
    // library then closes); past the limit it is closed at once.
    void Add(int socket);

private:
    void Run();
    void CloseLocked(int socket);

    std::size_t most_;
    std::chrono::milliseconds within_;
    int epoll_ = -1;
    int wake_ = -1;
    std::mutex mutex_;
    std::unordered_map<int, Clock::time_point> sockets_; // and when each must go
    bool stopping_ = false;
    std::thread thread_;
};
} // namespace vserver
