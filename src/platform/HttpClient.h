#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform
{
// The game's web server: scheme ("http" or "https"), host name and port.
struct HttpServer
{
    std::string scheme = "http";
    std::string host;
    int port = 80;
};

// Parses "scheme://host[:port][/]" (the port defaults to the scheme's). Host names are
// letters, digits, dots and hyphens, or an IPv6 address in brackets.
std::optional<HttpServer> ParseServerAddress(std::string_view text);
bool IsValidServer(const HttpServer& server);

// True when a server path stays on the server: no "://", no leading "//", no blanks,
// backslashes or control characters. Query values must come already percent-encoded.
bool IsSafeServerPath(std::string_view path);

struct HttpLimits
{
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 300000;
    std::uint64_t maxBodyBytes = 64ull * 1024 * 1024;
    // A transfer that moves fewer than this many bytes a second for this many seconds
    // (waiting for the answer head included) is given up, so a stalled or dripping server
    // costs seconds rather than the whole total time-out.
    long lowSpeedBytesPerSecond = 64;
    long lowSpeedSeconds = 15;
};

enum class HttpOutcome
{
    Completed,  // the whole answer arrived (whatever its status)
    BadRequest, // the request could not be made (unsafe path, no handle, bad server)
    SendFailed, // no answer head arrived: no connection, time-out, broken link
    ReadFailed, // the body broke off, timed out or came short of its Content-Length
    TooLarge,   // the body went past the size cap, or its announced length did
    Stopped,    // a handler asked to stop
    Aborted,    // Abort ended it, or it was refused because Abort came first
};

struct HttpResult
{
    HttpOutcome outcome = HttpOutcome::BadRequest;
    long status = 0;    // 0 until an answer head arrived
    int errorCode = 0;  // the transport's own code, for the logs
    std::string detail; // the transport's description of a failure
    std::uint64_t bodyBytes = 0;
    // The body's end was marked (a Content-Length or chunked transfer), so a connection
    // that closed early cannot pass for a whole body.
    bool framed = false;
};

// One connection to the game's web server over libcurl, used for one request at a time.
// The handle may pass between threads but never serves two at once. No redirects, no
// cookies, no cache, time-outs and a size cap on every body; proxies from the
// environment are honoured except for loopback addresses. Abort, from any thread, ends the
// transfer under way at once, whatever the server does.
class HttpClient
{
public:
    // Called once the final answer head is in, before any body bytes, also when the body
    // is then refused for its announced size; the content length is empty when the server
    // gave none. False stops the transfer.
    using HeadHandler = std::function<bool(long status, std::optional<std::uint64_t> length)>;
    // Called with each piece of the body as it arrives. False stops the transfer.
    using BodyHandler = std::function<bool(std::string_view bytes)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // False when the transport cannot start.
    bool Open();
    void Close();
    bool IsOpen() const;

    // Ends the transfer running now within moments, wherever it waits (name lookup,
    // connection, answer head, body), and refuses every later one until Resume. Safe to call
    // from any thread, also while no transfer runs or before Open.
    void Abort();
    void Resume();
    bool Aborted() const { return aborted_.load(std::memory_order_acquire); }

    void SetServer(const HttpServer& server) { server_ = server; }
    void SetLimits(const HttpLimits& limits) { limits_ = limits; }
    void SetUserAgent(std::string userAgent) { userAgent_ = std::move(userAgent); }

    HttpResult Get(std::string_view path, const HeadHandler& onHead, const BodyHandler& onBody);
    // Sends the bytes as the body with the given content type; the answer body is
    // received and dropped.
    HttpResult Post(std::string_view path, std::string_view contentType, std::string_view body,
                    const HeadHandler& onHead);

private:
    struct Transfer;
    HttpResult Perform(std::string_view path, const std::string* contentType, std::string_view body,
                       const HeadHandler& onHead, const BodyHandler& onBody);
    // Runs the prepared transfer to its end, or until Abort; returns the library's code.
    int RunTransfer(bool& aborted);
    static std::size_t OnHeaderLine(char* data, std::size_t size, std::size_t count, void* user);
    static std::size_t OnBodyData(char* data, std::size_t size, std::size_t count, void* user);

    struct HandleDeleter
    {
        void operator()(void* handle) const;
    };
    struct MultiDeleter
    {
        void operator()(void* multi) const;
    };
    std::unique_ptr<void, HandleDeleter> handle_;
    // The transfer runs in this multi handle so that Abort can wake its wait at once; its
    // connection pool keeps the link open between requests.
    std::unique_ptr<void, MultiDeleter> multi_;
    // Held while the multi handle is made, woken or released: Abort reaches it from any
    // thread.
    mutable std::mutex multiMutex_;
    std::atomic<bool> aborted_{false};
    HttpServer server_;
    HttpLimits limits_;
    std::string userAgent_;
};
} // namespace platform
