/*
 * Runs a small TCP server on a background thread and serves its clients badly. The constructor
 * binds and listens before it starts the thread, so the port is fixed once the object exists. Run
 * then loops around poll: it accepts clients, collects request heads and, in Trickle mode, sends a
 * small piece of body each tick. Tests read the request lines from their own thread under mutex_,
 * and the destructor ends the loop through a pipe.
 */
#include "BadServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace testsupport
{
namespace
{
struct Connection
{
    // Set to -1 once closed, which marks the connection for removal at the end of the turn.
    int fd = -1;
    std::string head;
    bool answered = false; // the answer's head went out
};

constexpr int kTickMs = 100;
// Ten bytes every tick: 100 bytes a second.
constexpr char kPiece[] = "##,1,a,b,\n";
} // namespace

BadServer::BadServer(Mode mode) : mode_(mode)
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so servers in parallel test runs do not collide;
    // getsockname reads the choice back.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(wake_, O_CLOEXEC) != 0)
    {
        // On failure port_ stays 0 and no thread starts; the destructor still closes the
        // descriptors that were opened.
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
}

BadServer::~BadServer()
{
    if (thread_.joinable())
    {
        // Run never reads this byte: a readable pipe is enough to end its loop. The join must come
        // before the closing below, since Run uses these descriptors until it returns.
        const char stop = 's';
        (void)!::write(wake_[1], &stop, 1);
        thread_.join();
    }
    for (int fd : {listener_, wake_[0], wake_[1]})
    {
        if (fd >= 0)
        {
            ::close(fd);
        }
    }
}

std::vector<std::string> BadServer::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

bool BadServer::WaitForRequests(std::size_t count, int milliseconds) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end)
    {
        if (Requests().size() >= count)
        {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last look, so a request that came during the final sleep counts and a wait of 0 ms still
    // checks once.
    return Requests().size() >= count;
}

void BadServer::Run()
{
    std::vector<Connection> connections;
    auto nextTick = std::chrono::steady_clock::now();
    for (;;)
    {
        // Entry 0 is the pipe and entry 1 the listener, so connection i has its result at waits[i
        // + 2].
        std::vector<pollfd> waits = {{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const Connection& connection : connections)
        {
            waits.push_back({connection.fd, POLLIN, 0});
        }
        ::poll(waits.data(), waits.size(), kTickMs);
        if (waits[0].revents != 0)
        {
            break;
        }
        // Only the connections polled have a wait; one accepted now waits for the next turn.
        const std::size_t polled = connections.size();
        if (waits[1].revents & POLLIN)
        {
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd >= 0)
            {
                connections.push_back({fd, {}, false});
            }
        }
        for (std::size_t i = 0; i < polled; ++i)
        {
            Connection& connection = connections[i];
            if (!(waits[i + 2].revents & (POLLIN | POLLHUP | POLLERR)))
            {
                continue;
            }
            char bytes[4096];
            const ssize_t got = ::read(connection.fd, bytes, sizeof bytes);
            if (got <= 0)
            {
                ::close(connection.fd);
                // Only marked here: erasing inside the loop would shift the later connections away
                // from their entries in waits.
                connection.fd = -1;
                continue;
            }
            const bool complete = connection.head.find("\r\n\r\n") != std::string::npos;
            if (!complete)
            {
                connection.head.append(bytes, static_cast<std::size_t>(got));
                if (connection.head.find("\r\n\r\n") != std::string::npos)
                {
                    std::lock_guard lock(mutex_);
                    // The head can arrive in several reads, so the line is recorded only when the
                    // blank line is in, once per connection. "GET /a HTTP/1.1\r\nHost: x\r\n\r\n"
                    // is kept as "GET /a HTTP/1.1".
                    requests_.push_back(connection.head.substr(0, connection.head.find("\r\n")));
                }
            }
        }
        std::erase_if(connections, [](const Connection& c) { return c.fd < 0; });
        // Traffic can end the poll early, so the clock decides when a tick is due. Stall always
        // turns back here and sends nothing.
        if (mode_ != Mode::Trickle || std::chrono::steady_clock::now() < nextTick)
        {
            continue;
        }
        nextTick = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTickMs);
        for (Connection& connection : connections)
        {
            if (connection.head.find("\r\n\r\n") == std::string::npos)
            {
                continue;
            }
            if (!connection.answered)
            {
                // With no Content-Length the client can only take the closing of the connection as
                // the end of the body. MSG_NOSIGNAL keeps a client that has left from ending the
                // test process with SIGPIPE.
                const char head[] = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                                    "Connection: close\r\n\r\n";
                (void)!::send(connection.fd, head, std::strlen(head), MSG_NOSIGNAL);
                connection.answered = true;
            }
            (void)!::send(connection.fd, kPiece, sizeof kPiece - 1, MSG_NOSIGNAL);
        }
    }
    for (const Connection& connection : connections)
    {
        ::close(connection.fd);
    }
}
} // namespace testsupport
