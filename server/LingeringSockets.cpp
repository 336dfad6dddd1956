/*
 * Reads away what still arrives on sockets whose sending side has been shut, until the peer closes
 * or a time limit passes. Add enters a socket in the epoll set and the deadline map; the thread in
 * Run drains it and closes it through CloseLocked. The mutex guards the map and the stopping flag,
 * while the epoll and wake descriptors change only when no thread runs. Before a successful Start
 * and after Stop, Add closes what it is given.
 */
#include "LingeringSockets.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <vector>

namespace vserver
{
LingeringSockets::LingeringSockets(std::size_t most, std::chrono::milliseconds within)
    : most_(most), within_(within)
{
}

LingeringSockets::~LingeringSockets()
{
    Stop();
}

void LingeringSockets::Start()
{
    // Assigning to a std::thread that is still joinable ends the program, so an earlier run is
    // wound up first.
    Stop();
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // stopping_ is still true from Stop here, so after a failure Add closes each socket at once.
    if (epoll_ < 0 || wake_ < 0)
    {
        return;
    }
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = wake_;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    thread_ = std::thread([this] { Run(); });
}

void LingeringSockets::Stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (wake_ >= 0)
    {
        // Nothing reads the eventfd, so it stays readable and epoll_wait keeps returning at once
        // until Run has seen stopping_.
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
    }
    // The thread uses both descriptors without the lock, so they are closed only after it has
    // ended.
    if (thread_.joinable())
    {
        thread_.join();
    }
    std::lock_guard lock(mutex_);
    for (const auto& [socket, until] : sockets_)
    {
        ::close(socket);
    }
    sockets_.clear();
    for (int* fd : {&epoll_, &wake_})
    {
        if (*fd >= 0)
        {
            ::close(*fd);
            *fd = -1;
        }
    }
}

void LingeringSockets::Add(int socket)
{
    if (socket < 0)
    {
        return;
    }
    // Held until the map entry is made: the thread may get an event for the socket at once, but
    // must wait here before CloseLocked looks for it.
    std::lock_guard lock(mutex_);
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.fd = socket;
    // Whatever was sent before still goes out, and then the end of it.
    ::shutdown(socket, SHUT_WR);
    ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
    if (stopping_ || epoll_ < 0 || sockets_.size() >= most_ ||
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, socket, &event) != 0)
    {
        ::close(socket);
        return;
    }
    sockets_[socket] = Clock::now() + within_;
}

void LingeringSockets::Run()
{
    std::array<epoll_event, 64> events{};
    std::array<char, 64 * 1024> sink{};
    std::vector<int> done;
    for (;;)
    {
        // The 100 ms bound gets deadlines checked on silent sockets too: with 2000 ms allowed, one
        // goes roughly 2000 to 2100 ms after Add.
        const int ready = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), 100);
        done.clear();
        for (int i = 0; i < ready; ++i)
        {
            const int socket = events[static_cast<std::size_t>(i)].data.fd;
            if (socket == wake_)
            {
                continue;
            }
            for (;;)
            {
                const ssize_t got = ::recv(socket, sink.data(), sink.size(), 0);
                if (got > 0)
                {
                    continue;
                }
                if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                {
                    break;
                }
                done.push_back(socket);
                break;
            }
        }
        std::lock_guard lock(mutex_);
        if (stopping_)
        {
            return;
        }
        for (const int socket : done)
        {
            CloseLocked(socket);
        }
        const Clock::time_point now = Clock::now();
        for (auto at = sockets_.begin(); at != sockets_.end();)
        {
            const auto next = std::next(at);
            if (at->second <= now)
            {
                CloseLocked(at->first);
            }
            at = next;
        }
    }
}

void LingeringSockets::CloseLocked(int socket)
{
    // Closing only what was still in the map keeps a descriptor from being closed twice. The epoll
    // entry is removed by hand, as it would outlive the close while a duplicate of the socket is
    // open.
    if (sockets_.erase(socket) > 0)
    {
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
        ::close(socket);
    }
}
} // namespace vserver
