#include "HttpServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <iostream>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace vserver
{
namespace
{
using Clock = std::chrono::steady_clock;

// A bounded read of an unwanted body after a refusal, so the refusal is not lost to a reset.
constexpr auto kDrainTime = std::chrono::milliseconds(1000);
constexpr std::size_t kDrainBytes = 1024 * 1024;
constexpr std::size_t kReadChunk = 64 * 1024;

bool EqualsIgnoringCase(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
    {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
        {
            return false;
        }
    }
    return i == a.size() && b[i] == '\0';
}

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
    {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

const char* Reason(int status)
{
    switch (status)
    {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 408:
        return "Request Timeout";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    case 501:
        return "Not Implemented";
    case 507:
        return "Insufficient Storage";
    default:
        return "Status";
    }
}

std::string Serialize(const HttpResponse& response, bool headOnly, bool keepAlive)
{
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " +
                      Reason(response.status) + "\r\nContent-Type: " + response.contentType +
                      "\r\nContent-Length: " + std::to_string(response.body.size()) +
                      "\r\nConnection: " + (keepAlive ? "keep-alive" : "close") + "\r\n\r\n";
    if (!headOnly)
    {
        out += response.body;
    }
    return out;
}

std::string AddressText(const sockaddr_storage& address)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
    {
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text,
                    sizeof text);
    }
    else if (address.ss_family == AF_INET6)
    {
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text,
                    sizeof text);
    }
    return text;
}

enum class Phase
{
    Reading,    // waiting for (the rest of) a request
    Processing, // a worker has the request
    Writing,    // the answer goes out
    Draining,   // refused: answer sent, the rest of the body read away, then closed
};

struct Connection
{
    std::uint64_t id = 0;
    int fd = -1;
    std::string remoteAddress;
    Phase phase = Phase::Reading;
    std::string in;
    std::string out;
    std::size_t written = 0;
    Clock::time_point deadline;
    bool started = false; // a byte of the current request has arrived
    // The deadline is the current request's (not the idle wait of a kept-alive connection):
    // a fresh connection's request is timed from the connection's opening.
    bool requestTimed = true;
    std::size_t reserved = 0; // bytes of the body budget this request holds
    bool keepAlive = true;
    bool closeAfterWrite = false;
    std::size_t drained = 0;
    std::uint32_t events = 0;
    bool closed = false; // the socket is closed; the record goes at the end of the round
};

struct Job
{
    std::uint64_t connection = 0;
    HttpRequest request;
    bool headOnly = false;
    bool keepAlive = true;
};

struct Done
{
    std::uint64_t connection = 0;
    std::string bytes;
    bool keepAlive = true;
};
} // namespace

std::string HttpRequest::Param(std::string_view key) const
{
    for (const auto& [k, v] : params)
    {
        if (k == key)
        {
            return v;
        }
    }
    return {};
}

std::string HttpServer::PercentDecode(const std::string& text, bool plusIsBlank)
{
    std::string out;
    out.reserve(text.size());
    const auto hex = [](char c) -> int
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0)
        {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        }
        else if (text[i] == '+' && plusIsBlank)
        {
            out += ' ';
        }
        else
        {
            out += text[i];
        }
    }
    return out;
}

namespace
{
class Loop;

// What the loops and the workers share.
struct Shared
{
    HttpLimits limits;
    HttpServer::Handler handler;
    std::atomic<bool> stopping = false;

    std::mutex jobsMutex;
    std::condition_variable jobsReady;
    std::deque<std::pair<Loop*, Job>> jobs;
    bool jobsClosed = false;

    // Bytes of request bodies being gathered, over all loops.
    std::atomic<std::size_t> bodyBytesHeld = 0;

    bool ReserveBody(std::size_t bytes)
    {
        std::size_t held = bodyBytesHeld.load();
        do
        {
            if (held + bytes > limits.maxBufferedBodyBytes)
            {
                return false;
            }
        } while (!bodyBytesHeld.compare_exchange_weak(held, held + bytes));
        return true;
    }
};

// One event loop: its own epoll over its own connections, taking turns with the other loops
// at the shared listening socket.
class Loop
{
public:
    Loop(Shared& shared, int listenFd, std::size_t maxConnections)
        : shared_(shared), limits_(shared.limits), listenFd_(listenFd),
          maxConnections_(maxConnections)
    {
        epollFd_ = ::epoll_create1(EPOLL_CLOEXEC);
        wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    }

    ~Loop()
    {
        for (auto& [id, connection] : connections_)
        {
            if (!connection->closed)
            {
                ::close(connection->fd);
            }
        }
        if (wakeFd_ >= 0)
            ::close(wakeFd_);
        if (epollFd_ >= 0)
            ::close(epollFd_);
    }
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    void Run()
    {
        if (epollFd_ < 0 || wakeFd_ < 0)
        {
            return;
        }
        // Only one waiting loop is woken for a new connection.
        Watch(listenFd_, kListenKey, EPOLLIN | EPOLLEXCLUSIVE, EPOLL_CTL_ADD);
        Watch(wakeFd_, kWakeKey, EPOLLIN, EPOLL_CTL_ADD);
        epoll_event events[256];
        while (!shared_.stopping)
        {
            const int count = ::epoll_wait(epollFd_, events, 256, 100);
            for (int i = 0; i < count; ++i)
            {
                const std::uint64_t key = events[i].data.u64;
                if (key == kListenKey)
                {
                    Accept();
                }
                else if (key == kWakeKey)
                {
                    std::uint64_t value = 0;
                    [[maybe_unused]] const ssize_t n = ::read(wakeFd_, &value, sizeof value);
                    TakeFinished();
                }
                else
                {
                    OnEvent(key, events[i].events);
                }
            }
            Sweep();
            Reap();
        }
    }

    void Wake()
    {
        if (wakeFd_ >= 0)
        {
            const std::uint64_t one = 1;
            [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
        }
    }

    // A worker's answer for one of this loop's connections.
    void Finished(Done done)
    {
        {
            std::lock_guard lock(doneMutex_);
            done_.push_back(std::move(done));
        }
        Wake();
    }

private:
    // Epoll keys: these two, then the connections' ids.
    static constexpr std::uint64_t kListenKey = 0;
    static constexpr std::uint64_t kWakeKey = 1;

    void Watch(int fd, std::uint64_t key, std::uint32_t events, int operation)
    {
        epoll_event event{};
        event.events = events;
        event.data.u64 = key;
        ::epoll_ctl(epollFd_, operation, fd, &event);
    }

    void SetEvents(Connection& c, std::uint32_t events)
    {
        if (!c.closed && c.events != events)
        {
            c.events = events;
            Watch(c.fd, c.id, events, EPOLL_CTL_MOD);
        }
    }

    void Accept()
    {
        while (true)
        {
            sockaddr_storage peer{};
            socklen_t size = sizeof peer;
            const int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &size,
                                     SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0)
            {
                if (errno == EINTR || errno == ECONNABORTED)
                {
                    continue;
                }
                // Out of descriptors: room is made for the next one, which is still queued.
                if ((errno == EMFILE || errno == ENFILE) && EvictOne())
                {
                    continue;
                }
                return;
            }
            if (open_ >= maxConnections_ && !EvictOne())
            {
                ::close(fd);
                continue;
            }
            const int yes = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            auto connection = std::make_unique<Connection>();
            connection->id = kWakeKey + ++lastId_;
            connection->fd = fd;
            connection->remoteAddress = AddressText(peer);
            connection->deadline =
                Clock::now() + std::chrono::milliseconds(limits_.requestTimeoutMs);
            connection->events = EPOLLIN | EPOLLRDHUP;
            Watch(fd, connection->id, connection->events, EPOLL_CTL_ADD);
            ++open_;
            connections_[connection->id] = std::move(connection);
        }
    }

    // Makes room by dropping the connection that has waited longest for its request.
    bool EvictOne()
    {
        Connection* oldest = nullptr;
        for (auto& [id, c] : connections_)
        {
            if (!c->closed && c->phase != Phase::Processing &&
                (!oldest || c->deadline < oldest->deadline))
            {
                oldest = c.get();
            }
        }
        if (!oldest)
        {
            return false;
        }
        Close(*oldest);
        return true;
    }

    void Close(Connection& c)
    {
        if (c.closed)
        {
            return;
        }
        ::epoll_ctl(epollFd_, EPOLL_CTL_DEL, c.fd, nullptr);
        ::close(c.fd);
        c.closed = true;
        --open_;
        Release(c);
    }

    void Release(Connection& c)
    {
        shared_.bodyBytesHeld -= c.reserved;
        c.reserved = 0;
    }

    // Forgets the connections closed in this round.
    void Reap()
    {
        for (auto at = connections_.begin(); at != connections_.end();)
        {
            at = at->second->closed ? connections_.erase(at) : std::next(at);
        }
    }

    void OnEvent(std::uint64_t id, std::uint32_t events)
    {
        const auto found = connections_.find(id);
        if (found == connections_.end() || found->second->closed)
        {
            return;
        }
        Connection& c = *found->second;
        if (events & EPOLLERR)
        {
            Close(c);
            return;
        }
        if ((events & EPOLLOUT) && !WriteSome(c))
        {
            return;
        }
        if (events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP))
        {
            if (c.phase == Phase::Reading || c.phase == Phase::Draining)
            {
                ReadSome(c);
            }
            else if (c.phase == Phase::Processing && (events & EPOLLHUP))
            {
                // The worker's answer finds the connection gone and is dropped.
                Close(c);
            }
        }
    }

    // Reads what is there; false when the connection was closed.
    bool ReadSome(Connection& c)
    {
        char buffer[kReadChunk];
        while (true)
        {
            const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
            if (n > 0)
            {
                if (c.phase == Phase::Draining)
                {
                    c.drained += static_cast<std::size_t>(n);
                    if (c.drained > kDrainBytes)
                    {
                        Close(c);
                        return false;
                    }
                    continue;
                }
                c.started = true;
                if (!c.requestTimed)
                {
                    c.requestTimed = true;
                    c.deadline = Clock::now() + std::chrono::milliseconds(limits_.requestTimeoutMs);
                }
                c.in.append(buffer, static_cast<std::size_t>(n));
                Parse(c);
                if (c.closed)
                {
                    return false;
                }
                if (c.phase != Phase::Reading)
                {
                    // The rest waits in the socket until this request is answered.
                    return true;
                }
                continue;
            }
            if (n < 0 && errno == EINTR)
            {
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            {
                return true;
            }
            // End of stream or error: nothing more will come.
            Close(c);
            return false;
        }
    }

    // Answers at once, without a worker, and closes afterwards.
    void Refuse(Connection& c, int status, const std::string& why)
    {
        HttpResponse response;
        response.status = status;
        response.body = "message," + why + "\nresponse,false\n";
        c.out = Serialize(response, false, false);
        c.written = 0;
        c.closeAfterWrite = true;
        Release(c);
        c.phase = Phase::Writing;
        c.deadline = Clock::now() + std::chrono::milliseconds(limits_.writeTimeoutMs);
        c.in.clear();
        WriteSome(c);
    }

    // Takes a whole request out of the buffer when there is one.
    void Parse(Connection& c)
    {
        std::size_t headEnd = c.in.find("\r\n\r\n");
        std::size_t bodyStart = headEnd == std::string::npos ? headEnd : headEnd + 4;
        if (headEnd == std::string::npos)
        {
            if (c.in.size() > limits_.maxHeadBytes)
            {
                Refuse(c, 431, "The request head is too long");
            }
            return;
        }
        if (headEnd > limits_.maxHeadBytes)
        {
            Refuse(c, 431, "The request head is too long");
            return;
        }
        const std::string head = c.in.substr(0, headEnd);
        std::size_t lineEnd = head.find("\r\n");
        const std::string requestLine = head.substr(0, lineEnd);
        HttpRequest request;
        const std::size_t space1 = requestLine.find(' ');
        const std::size_t space2 = requestLine.rfind(' ');
        if (space1 == std::string::npos || space2 == space1)
        {
            Refuse(c, 400, "Malformed request");
            return;
        }
        request.method = requestLine.substr(0, space1);
        request.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
        const std::string version = requestLine.substr(space2 + 1);
        if (version != "HTTP/1.1" && version != "HTTP/1.0")
        {
            Refuse(c, 400, "Malformed request");
            return;
        }
        bool keepAlive = version == "HTTP/1.1";
        bool expectContinue = false;
        std::uint64_t length = 0;
        bool lengthSeen = false;
        std::size_t at = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (at < head.size())
        {
            std::size_t next = head.find("\r\n", at);
            if (next == std::string::npos)
            {
                next = head.size();
            }
            const std::string line = head.substr(at, next - at);
            at = next + 2;
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos)
            {
                Refuse(c, 400, "Malformed request");
                return;
            }
            const std::string name = line.substr(0, colon);
            const std::string value = Trim(line.substr(colon + 1));
            if (EqualsIgnoringCase(name, "content-length"))
            {
                if (value.empty() || value.size() > 19 ||
                    value.find_first_not_of("0123456789") != std::string::npos ||
                    (lengthSeen && std::stoull(value) != length))
                {
                    Refuse(c, 400, "Malformed request");
                    return;
                }
                length = std::stoull(value);
                lengthSeen = true;
            }
            else if (EqualsIgnoringCase(name, "transfer-encoding"))
            {
                Refuse(c, 501, "Send the body with its length");
                return;
            }
            else if (EqualsIgnoringCase(name, "connection"))
            {
                if (EqualsIgnoringCase(value, "close"))
                    keepAlive = false;
                else if (EqualsIgnoringCase(value, "keep-alive"))
                    keepAlive = true;
            }
            else if (EqualsIgnoringCase(name, "expect"))
            {
                expectContinue = EqualsIgnoringCase(value, "100-continue");
            }
        }
        if (length > limits_.maxBodyBytes)
        {
            Refuse(c, 413, "The upload is too large");
            return;
        }
        // Bodies being gathered share one budget, so many slow uploads cannot fill the memory.
        if (c.reserved < length)
        {
            const std::size_t more = static_cast<std::size_t>(length) - c.reserved;
            if (!shared_.ReserveBody(more))
            {
                Refuse(c, 503, "The server is busy; try again later");
                return;
            }
            c.reserved += more;
        }
        if (c.in.size() - bodyStart < length)
        {
            if (expectContinue && c.out.empty() && c.in.size() == bodyStart)
            {
                const std::string go = "HTTP/1.1 100 Continue\r\n\r\n";
                [[maybe_unused]] const ssize_t n = ::send(c.fd, go.data(), go.size(), MSG_NOSIGNAL);
            }
            return;
        }
        request.body = c.in.substr(bodyStart, static_cast<std::size_t>(length));
        c.in.erase(0, bodyStart + static_cast<std::size_t>(length));

        const std::size_t question = request.target.find('?');
        request.path = request.target.substr(0, question);
        if (question != std::string::npos)
        {
            const std::string query = request.target.substr(question + 1);
            std::size_t start = 0;
            while (start <= query.size())
            {
                std::size_t amp = query.find('&', start);
                if (amp == std::string::npos)
                {
                    amp = query.size();
                }
                const std::string piece = query.substr(start, amp - start);
                if (!piece.empty())
                {
                    const std::size_t equals = piece.find('=');
                    request.params.emplace_back(
                        HttpServer::PercentDecode(piece.substr(0, equals), true),
                        equals == std::string::npos
                            ? std::string()
                            : HttpServer::PercentDecode(piece.substr(equals + 1), true));
                }
                start = amp + 1;
            }
        }
        request.remoteAddress = c.remoteAddress;

        c.phase = Phase::Processing;
        c.keepAlive = keepAlive;
        SetEvents(c, 0);
        Job job;
        job.connection = c.id;
        job.headOnly = request.method == "HEAD";
        job.keepAlive = keepAlive;
        job.request = std::move(request);
        {
            std::lock_guard lock(shared_.jobsMutex);
            shared_.jobs.emplace_back(this, std::move(job));
        }
        shared_.jobsReady.notify_one();
        return;
    }

    // Writes what the socket takes; false when the connection was closed.
    bool WriteSome(Connection& c)
    {
        while (c.written < c.out.size())
        {
            const ssize_t n =
                ::send(c.fd, c.out.data() + c.written, c.out.size() - c.written, MSG_NOSIGNAL);
            if (n > 0)
            {
                c.written += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR)
            {
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            {
                SetEvents(c, EPOLLOUT);
                return true;
            }
            Close(c);
            return false;
        }
        c.out.clear();
        c.written = 0;
        if (c.closeAfterWrite || !c.keepAlive)
        {
            // Read away what the client still sends, so it hears the answer rather than a
            // reset, then close.
            ::shutdown(c.fd, SHUT_WR);
            c.phase = Phase::Draining;
            c.deadline = Clock::now() + kDrainTime;
            SetEvents(c, EPOLLIN | EPOLLRDHUP);
            return ReadSome(c);
        }
        c.phase = Phase::Reading;
        c.started = !c.in.empty();
        c.requestTimed = c.started;
        c.deadline = Clock::now() + std::chrono::milliseconds(c.started ? limits_.requestTimeoutMs
                                                                        : limits_.keepAliveMs);
        SetEvents(c, EPOLLIN | EPOLLRDHUP);
        if (c.started)
        {
            Parse(c);
        }
        return !c.closed;
    }

    void TakeFinished()
    {
        std::deque<Done> done;
        {
            std::lock_guard lock(doneMutex_);
            done.swap(done_);
        }
        for (Done& d : done)
        {
            const auto found = connections_.find(d.connection);
            if (found == connections_.end() || found->second->closed)
            {
                continue;
            }
            Connection& c = *found->second;
            Release(c);
            c.out = std::move(d.bytes);
            c.written = 0;
            c.keepAlive = d.keepAlive;
            c.phase = Phase::Writing;
            c.deadline = Clock::now() + std::chrono::milliseconds(limits_.writeTimeoutMs);
            WriteSome(c);
        }
    }

    // Cuts off whatever has outlived its time.
    void Sweep()
    {
        const auto now = Clock::now();
        std::vector<Connection*> late;
        for (auto& [id, c] : connections_)
        {
            if (!c->closed && c->phase != Phase::Processing && c->deadline <= now)
            {
                late.push_back(c.get());
            }
        }
        for (Connection* c : late)
        {
            if (c->phase == Phase::Reading && c->started)
            {
                Refuse(*c, 408, "The request took too long");
            }
            else
            {
                Close(*c);
            }
        }
    }

    Shared& shared_;
    const HttpLimits& limits_;
    int listenFd_ = -1;
    std::size_t maxConnections_ = 0;
    int epollFd_ = -1;
    int wakeFd_ = -1;
    std::uint64_t lastId_ = 0;
    std::unordered_map<std::uint64_t, std::unique_ptr<Connection>> connections_;
    std::size_t open_ = 0;

    std::mutex doneMutex_;
    std::deque<Done> done_;
};

} // namespace

class HttpServer::Impl
{
public:
    Impl(HttpLimits limits, Handler handler)
    {
        shared_.limits = limits;
        shared_.handler = std::move(handler);
    }

    ~Impl()
    {
        loops_.clear();
        if (listenFd_ >= 0)
            ::close(listenFd_);
    }

    int Bind(const std::string& host, int port)
    {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
        addrinfo* found = nullptr;
        const std::string service = std::to_string(port);
        if (::getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found) !=
            0)
        {
            return -1;
        }
        for (addrinfo* at = found; at && listenFd_ < 0; at = at->ai_next)
        {
            const int fd =
                ::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0)
            {
                continue;
            }
            const int yes = 1;
            ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            if (::bind(fd, at->ai_addr, at->ai_addrlen) != 0 ||
                ::listen(fd, shared_.limits.backlog) != 0)
            {
                ::close(fd);
                continue;
            }
            listenFd_ = fd;
        }
        ::freeaddrinfo(found);
        if (listenFd_ < 0)
        {
            return -1;
        }
        HttpLimits& limits = shared_.limits;
        // Every connection is a descriptor: take what the system allows and keep some for
        // the database and the log.
        rlimit files{};
        if (::getrlimit(RLIMIT_NOFILE, &files) == 0)
        {
            if (files.rlim_cur < files.rlim_max)
            {
                files.rlim_cur = files.rlim_max;
                ::setrlimit(RLIMIT_NOFILE, &files);
                ::getrlimit(RLIMIT_NOFILE, &files);
            }
            if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur > 128)
            {
                limits.maxConnections =
                    std::min<std::size_t>(limits.maxConnections, files.rlim_cur - 64);
            }
        }
        const int count = std::max(1, limits.loops);
        for (int i = 0; i < count; ++i)
        {
            loops_.push_back(std::make_unique<Loop>(
                shared_, listenFd_, std::max<std::size_t>(1, limits.maxConnections / count)));
        }
        sockaddr_storage bound{};
        socklen_t size = sizeof bound;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&bound), &size);
        return bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(bound).sin6_port)
                                           : ntohs(reinterpret_cast<sockaddr_in&>(bound).sin_port);
    }

    void Run()
    {
        if (loops_.empty())
        {
            return;
        }
        std::vector<std::thread> threads;
        for (int i = 0; i < std::max(1, shared_.limits.workers); ++i)
        {
            threads.emplace_back([this] { Work(); });
        }
        for (std::size_t i = 1; i < loops_.size(); ++i)
        {
            threads.emplace_back([loop = loops_[i].get()] { loop->Run(); });
        }
        loops_[0]->Run();
        {
            std::lock_guard lock(shared_.jobsMutex);
            shared_.jobsClosed = true;
        }
        shared_.jobsReady.notify_all();
        for (std::thread& thread : threads)
        {
            thread.join();
        }
    }

    void Stop()
    {
        shared_.stopping = true;
        for (const auto& loop : loops_)
        {
            loop->Wake();
        }
    }

private:
    void Work()
    {
        while (true)
        {
            std::pair<Loop*, Job> next;
            {
                std::unique_lock lock(shared_.jobsMutex);
                shared_.jobsReady.wait(lock, [this]
                                       { return shared_.jobsClosed || !shared_.jobs.empty(); });
                if (shared_.jobs.empty())
                {
                    return;
                }
                next = std::move(shared_.jobs.front());
                shared_.jobs.pop_front();
            }
            auto& [loop, job] = next;
            HttpResponse response;
            try
            {
                response = shared_.handler(job.request);
            }
            catch (const std::exception& e)
            {
                std::cerr << "veltrane-server: request failed: " << e.what() << "\n";
                response = {500, "text/plain", "message,The server failed\nresponse,false\n"};
            }
            Done done;
            done.connection = job.connection;
            done.keepAlive = job.keepAlive;
            done.bytes = Serialize(response, job.headOnly, job.keepAlive);
            loop->Finished(std::move(done));
        }
    }

    Shared shared_;
    int listenFd_ = -1;
    std::vector<std::unique_ptr<Loop>> loops_;
};

HttpServer::HttpServer(HttpLimits limits, Handler handler)
    : impl_(std::make_unique<Impl>(limits, std::move(handler)))
{
}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& host, int port)
{
    return impl_->Bind(host, port);
}

void HttpServer::Run()
{
    impl_->Run();
}

void HttpServer::Stop()
{
    impl_->Stop();
}
} // namespace vserver
