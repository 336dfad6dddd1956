#pragma once
#include "OpenFile.h"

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
    // The body came while the server had no room for more bodies: only its first bytes are
    // here, and the request is to be refused as the server's own failure.
    bool bodyCut = false;

    // The first value of the key, empty when there is none.
    std::string Param(std::string_view key) const;
};

struct HttpResponse
{
    HttpResponse() = default;
    HttpResponse(int status, std::string contentType, std::string body)
        : status(status), contentType(std::move(contentType)), body(std::move(body))
    {
    }
    HttpResponse(int status, std::string contentType, OpenFile opened)
        : status(status), contentType(std::move(contentType)),
          file(std::make_shared<OpenFile>(std::move(opened)))
    {
    }

    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    // A file sent in place of the body, from its descriptor by the system: the server holds
    // none of it in memory.
    std::shared_ptr<OpenFile> file;
    // Called once the whole answer has been handed to the system to send (the library
    // reports the request completed), on the front's thread; never for an answer cut off or
    // one the server stopped before it went out.
    std::function<void()> delivered;
};

struct HttpLimits
{
    // A whole request, head and body, must have arrived this long after its request line (or
    // after the connection was opened); a slow client is cut off then, however it trickles.
    // The same time, rounded up to whole seconds, is the library's idle timeout: a connection
    // that neither sends nor takes a byte for it is cut, an answer however long still going
    // out as long as the client reads.
    int requestTimeoutMs = 10000;
    // A kept-alive connection may wait this long for its next request.
    int keepAliveMs = 5000;
    // What one connection may use for its head and its buffers: kept small, as thousands of
    // connections each have it (the game's longest request head is under 3 KiB).
    std::size_t connectionMemoryBytes = 5 * 1024;
    // A longer head is refused (414 for a long request line, 431 otherwise). It is counted as
    // the library keeps it: its bytes and a record for each field and each query parameter.
    // Kept well inside the connection's memory, which must still hold the answer's head: a
    // head that left no room for it would get no answer at all.
    std::size_t maxHeadBytes = 4 * 1024;
    // A longer announced body is refused from the head, before any of it is read.
    std::size_t maxBodyBytes = 0;
    // The bodies of all requests being gathered at once, and those from one address; the
    // first bytes of each body (its first piece) are always taken, the rest only while it fits.
    std::size_t maxBufferedBodyBytes = 64 * 1024 * 1024;
    std::size_t maxBufferedBodyBytesPerAddress = 8 * 1024 * 1024;
    // A body none of which has come for this long gives up its share of the budgets to a body
    // that does not fit, and its connection is cut: bodies sent and then held cannot keep
    // uploads out for the whole request time. One that has brought fewer than the stall
    // bytes in that time (a trickle far below the slowest honest line) gives way to new
    // connections as a waiting one does, so that held heads cannot fill the table.
    int bodyStallMs = 2000;
    std::size_t bodyStallBytes = 1024;
    // A connection refused before its request was read whole reads away what the client still
    // sends for this long, so the refusal reaches it; at most this many at once.
    int lingerMs = 2000;
    std::size_t maxLingering = 256;
    // Threads taking the connections, each with its own event loop; the handler runs on them.
    int workers = 8;
    int backlog = 4096;
    // Past this many open connections, the one that has waited longest for a request is shut
    // down for each new one. The library takes an eighth more (at least 64), for connections
    // being shut down and for new ones while none is idle.
    std::size_t maxConnections = 4096;
    // Players behind one shared address (a home router, a provider's) open a few each.
    unsigned connectionsPerAddress = 128;
    // Files being sent at once, each holding a descriptor until its answer is done: from one
    // address, and from all; past either a download is refused as busy (503). The game fetches
    // one file at a time.
    unsigned downloadsPerAddress = 16;
    std::size_t maxDownloads = 1024;
};

// The server's HTTP/1.1 front, on GNU libmicrohttpd: its thread pool waits on all the
// connections at once and hands each request's body to the front in pieces as it arrives; the
// handler sees only whole requests. The library times a connection out when it sits idle,
// an answer the client stops taking included; a request's whole time is bounded here as well,
// and connections with no request under way give way to new ones (ConnectionTable), since a
// client that trickles is never idle and a full table would keep players waiting.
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
    // Serves until Stop; false when serving could not start.
    bool Run();
    // Safe from any thread.
    void Stop();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
} // namespace vserver
