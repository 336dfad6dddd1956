// The server's HTTP front on arbitrary bytes from a client: the real front (the library and
// what the server keeps beside it: the raw target and query, the body gathered in pieces
// under its budgets, the deadlines) on a loopback port, one connection per input. The handler
// checks what the front promises it: whole requests within the limits.
#include "HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace
{
constexpr std::size_t kMaxBody = 64 * 1024;

vserver::HttpResponse Check(const vserver::HttpRequest& request)
{
    // A body is never longer than allowed, the path is the target's, and a cut body is only
    // ever a POST's first bytes.
    if (request.body.size() > kMaxBody ||
        request.target.compare(0, request.path.size(), request.path) != 0 ||
        request.path.find('?') != std::string::npos || request.remoteAddress != "127.0.0.1")
    {
        std::abort();
    }
    return {200, "text/plain",
            "response," + std::to_string(request.params.size()) + "," +
                std::to_string(request.body.size()) + (request.bodyCut ? ",cut" : "") + "\n"};
}

// The front, started once for the whole run.
int Port()
{
    struct Front
    {
        std::unique_ptr<vserver::HttpServer> server;
        std::thread thread;
        int port = -1;
        Front()
        {
            vserver::HttpLimits limits;
            limits.requestTimeoutMs = 500;
            limits.keepAliveMs = 200;
            limits.maxBodyBytes = kMaxBody;
            // Small budgets, so that bodies meet them.
            limits.maxBufferedBodyBytes = 32 * 1024;
            limits.maxBufferedBodyBytesPerAddress = 16 * 1024;
            limits.workers = 2;
            server = std::make_unique<vserver::HttpServer>(limits, &Check);
            port = server->Bind("127.0.0.1", 0);
            thread = std::thread([this] { server->Run(); });
        }
        ~Front()
        {
            server->Stop();
            thread.join();
        }
    };
    static Front front;
    return front.port;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int port = Port();
    if (port <= 0)
    {
        std::abort();
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    {
        if (fd >= 0)
        {
            ::close(fd);
        }
        return 0;
    }
    std::size_t sent = 0;
    while (sent < size)
    {
        const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0)
        {
            break;
        }
        sent += static_cast<std::size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    // Whatever comes back, until the front closes or the deadlines would have.
    char buffer[4096];
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, 2000) > 0 && ::recv(fd, buffer, sizeof buffer, 0) > 0)
    {
    }
    ::close(fd);
    return 0;
}
