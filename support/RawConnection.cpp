/*
 * Speaks HTTP over a bare socket, so a test decides which bytes go out and when. The constructor
 * leaves either a connected descriptor or -1 in fd_, and the methods check that value themselves,
 * so a failed connection throws nothing. ReadAnswer, ReadSome and WaitForClose take bytes off the
 * stream, so what one has read is gone for the next. Fetch chains connecting, Send and ReadAnswer
 * for the plain case.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>

namespace testsupport
{
namespace
{
// The announced body length of a complete head, or -1.
long long ContentLength(const std::string& head)
{
    // The search goes on from the character after a newline, so the status line is passed over and
    // the name matches only at the start of a header line, in upper or lower case. atoll then
    // skips the blanks before the number.
    std::size_t at = 0;
    while ((at = head.find('\n', at)) != std::string::npos)
    {
        ++at;
        static constexpr char kKey[] = "content-length:";
        std::size_t i = 0;
        while (kKey[i] != '\0' && at + i < head.size() &&
               std::tolower(static_cast<unsigned char>(head[at + i])) == kKey[i])
        {
            ++i;
        }
        if (kKey[i] == '\0')
        {
            return std::atoll(head.c_str() + at + i);
        }
    }
    return -1;
}
} // namespace

RawConnection::RawConnection(int port, const std::string& sourceAddress, int receiveBuffer)
{
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
    {
        return;
    }
    // Set before connect, because TCP settles its window scaling during the handshake.
    if (receiveBuffer > 0)
    {
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    }
    if (!sourceAddress.empty())
    {
        // The zeroed port lets the system pick a free one.
        sockaddr_in source{};
        source.sin_family = AF_INET;
        ::inet_pton(AF_INET, sourceAddress.c_str(), &source.sin_addr);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0)
        {
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    {
        ::close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection()
{
    if (fd_ >= 0)
    {
        ::close(fd_);
    }
}

bool RawConnection::Send(const std::string& bytes)
{
    std::size_t sent = 0;
    // send may take only part of the bytes, so each round goes on from sent. MSG_NOSIGNAL turns a
    // closed peer into an error return, where SIGPIPE would by default end the process.
    while (fd_ >= 0 && sent < bytes.size())
    {
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
        {
            if (n < 0 && errno == EINTR)
            {
                continue;
            }
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return fd_ >= 0;
}

std::string RawConnection::ReadAnswer(int waitMs)
{
    std::string answer;
    while (fd_ >= 0)
    {
        const std::size_t headEnd = answer.find("\r\n\r\n");
        if (headEnd != std::string::npos)
        {
            // The + 2 keeps the line end of the last header. With "HTTP/1.1 200 OK" and
            // "Content-Length: 5", headEnd is 34 and the answer is whole at 34 + 4 + 5 = 43 bytes.
            // Without a length, reading goes on until the peer closes or falls silent.
            const long long length = ContentLength(answer.substr(0, headEnd + 2));
            if (length >= 0 && answer.size() >= headEnd + 4 + static_cast<std::size_t>(length))
            {
                break;
            }
        }
        // waitMs starts afresh for each read, so a slow answer may take longer than that in all.
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0)
        {
            break;
        }
        char buffer[16384];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0)
        {
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    return answer;
}

std::string RawConnection::ReadSome(std::size_t most, int waitMs)
{
    std::string bytes(most, '\0');
    pollfd p{fd_, POLLIN, 0};
    if (fd_ < 0 || ::poll(&p, 1, waitMs) <= 0)
    {
        return {};
    }
    const ssize_t n = ::recv(fd_, bytes.data(), bytes.size(), 0);
    bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return bytes;
}

bool RawConnection::WaitForBytes(int waitMs)
{
    pollfd p{fd_, POLLIN, 0};
    return fd_ >= 0 && ::poll(&p, 1, waitMs) > 0 && (p.revents & POLLIN) != 0;
}

bool RawConnection::WaitForClose(int waitMs)
{
    // The deadline is fixed once, so a peer that keeps sending does not stretch the wait. Its
    // bytes are read and dropped, since the end of the stream comes only after them.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (fd_ >= 0)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              until - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
        {
            return false;
        }
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0)
        {
            continue;
        }
        char buffer[4096];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0)
        {
            return true;
        }
    }
    // A connection that never opened counts as closed.
    return true;
}

std::string RawConnection::Fetch(int port, const std::string& target,
                                 const std::string& sourceAddress)
{
    RawConnection connection(port, sourceAddress);
    if (!connection.Send("GET " + target +
                         " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                         "Connection: close\r\n\r\n"))
    {
        return {};
    }
    return connection.ReadAnswer(5000);
}

std::string RawConnection::Get(int port, const std::string& target,
                               const std::string& sourceAddress)
{
    return Body(Fetch(port, target, sourceAddress));
}

int RawConnection::Status(const std::string& answer)
{
    // "HTTP/1.1 200 OK"
    const std::size_t space = answer.find(' ');
    // In the example the space is at 8, so atoi starts at 9 and stops after 200. An answer without
    // a space gives 0.
    return space == std::string::npos ? 0 : std::atoi(answer.c_str() + space + 1);
}

std::string RawConnection::Body(const std::string& answer)
{
    const std::size_t headEnd = answer.find("\r\n\r\n");
    return headEnd == std::string::npos ? std::string() : answer.substr(headEnd + 4);
}
} // namespace testsupport
