#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vserver
{
struct HttpRequest
{
    std::string method;
    std::string target; // as sent: path and query
    std::string path;   // the target before "?"
    // The query's key=value pairs, percent-decoded, in order ("+" reads as a blank).
    std::vector<std::pair<std::string, std::string>> params;
    std::string body;
    std::string remoteAddress;

    // The first value of the key, empty when there is none.
    std::string Param(std::string_view key) const;
};

struct HttpResponse
{
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
};

struct HttpLimits
{
    // A whole request, head and body, must have arrived this long after its first byte (or
    // after the connection was opened); a slow client is cut off then, however it trickles.
    int requestTimeoutMs = 10000;
    // An answer must have been taken by the client within this.
    int writeTimeoutMs = 10000;
    // A kept-alive connection may wait this long for its next request.
    int keepAliveMs = 5000;
    std::size_t maxHeadBytes = 16 * 1024;
    // A longer announced body is refused from the head, before any of it is read.
    std::size_t maxBodyBytes = 0;
    // The bodies of all requests being gathered at once; one that would pass it is refused.
    std::size_t maxBufferedBodyBytes = 64 * 1024 * 1024;
    int workers = 8;
    // Event loops taking the connections in turn.
    int loops = 4;
    int backlog = 4096;
    // Beyond this many open connections the one that has waited longest for its request is
    // dropped to make room.
    std::size_t maxConnections = 4096;
};

// The server's HTTP/1.1 front: a few event-loop threads each wait on their connections at
// once (epoll) and gather each request whole, so slow or idle clients cost a buffer and not
// a thread; the workers only ever see complete requests, and the loop that read a request
// writes its answer out.
class HttpServer
{
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    HttpServer(HttpLimits limits, Handler handler);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on the address; port 0 picks a free one. The port listened on, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop.
    void Run();
    // Safe from any thread or a signal-waiting thread.
    void Stop();

    static std::string PercentDecode(const std::string& text, bool plusIsBlank);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
} // namespace vserver
