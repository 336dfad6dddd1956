#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace vserver
{
// Bounds the whole time of a request and of an answer on each connection. The HTTP library
// cuts a connection only when it has been idle for its timeout, so a client that sends a byte
// now and then would hold its connection for ever; here each connection has a deadline, and a
// connection past it has its socket shut down, which the library sees as the client leaving.
// The library reports every connection before it closes its socket, so a socket shut down here
// is always still that connection's.
class RequestDeadlines
{
public:
    using Clock = std::chrono::steady_clock;

    RequestDeadlines() = default;
    ~RequestDeadlines();
    RequestDeadlines(const RequestDeadlines&) = delete;
    RequestDeadlines& operator=(const RequestDeadlines&) = delete;

    // Starts looking at the deadlines every tick.
    void Start(std::chrono::milliseconds tick);
    void Stop();

    // A connection and its socket, with its first deadline from now.
    void Open(const void* connection, int socket, std::chrono::milliseconds within);
    // A new deadline from now, or none while the server works on the request.
    void Set(const void* connection, std::chrono::milliseconds within);
    void Clear(const void* connection);
    // The connection is about to close its socket.
    void Close(const void* connection);

    // Shuts down the sockets past their deadline at the given time; how many.
    std::size_t Sweep(Clock::time_point now);

private:
    struct Entry
    {
        int socket = -1;
        Clock::time_point deadline;
        bool timed = true;
        bool cut = false;
    };

    std::mutex mutex_;
    std::unordered_map<const void*, Entry> entries_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};
} // namespace vserver
