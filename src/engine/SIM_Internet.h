#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/HttpClient.h"

// The game's only way to the network: one link to the maker's web server and three
// requests on it (download a server path into a local file, upload a block to a server
// script, test that a server path exists). Server paths are relative to the server root
// and may carry a query whose values the callers have percent-encoded already.
//
// The link opens with the first request and stays open for the run. Requests come from
// the main thread or from a worker while the main thread waits; they are taken one at a
// time. Failures go to the debug log and come back as false; the callers decide what the
// player sees. When the game closes, StopRequests ends the request under way at once, so no
// worker keeps the game waiting on a server that stalls or trickles.
class SIM_Internet
{
public:
    // Told the local path and the share of the expected length received so far. It runs
    // inside a request and must not start another one.
    using ProgressCallback = std::function<void(const std::string& localPath, float fraction)>;

    static constexpr const char* kDefaultHost = "veltrane.dravolk.invalid";
    static constexpr const char* kUserAgent = "WinInetGet/0.1";
    // The whole time a request may take while the title waits on it at start-up: its answer
    // is a few kilobytes, which arrive well within it over any working link.
    static constexpr long kStartupRequestMilliseconds = 1000;

    // While one lives, every request of the thread that made it ends within the time given,
    // from its connection to its last byte, whatever the link's own limits say. Scopes nest.
    class TimeLimit
    {
    public:
        explicit TimeLimit(long milliseconds);
        ~TimeLimit();
        TimeLimit(const TimeLimit&) = delete;
        TimeLimit& operator=(const TimeLimit&) = delete;

    private:
        long previous_;
    };

    // The server comes from VELTRANE_SERVER ("http://host:port") when that is set and
    // valid, else plain HTTP to the default host on port 80.
    SIM_Internet();
    ~SIM_Internet();
    SIM_Internet(const SIM_Internet&) = delete;
    SIM_Internet& operator=(const SIM_Internet&) = delete;

    // Looks at a received body (the file at the path) before it replaces the old file;
    // false refuses it (an error page the server sent with a 2xx status, say).
    using ContentCheck = std::function<bool(const std::string& receivedPath)>;

    // Opens the link unless it is open; every request opens it itself, so nothing needs to.
    bool OpenLink();
    // Closes the link; the next request opens it again. The game leaves it to the destructor.
    void CloseLink();

    // Stores the answer in the local file only when a 2xx answer arrived whole: its end
    // marked by a Content-Length or chunked framing, or else accepted by the caller's
    // check. The check, when given, must also accept a framed body. The body goes to a
    // temporary file of its own that replaces the target only then; the old file stays as
    // it was otherwise. The local file must lie inside the user folder (see SetUserFolder);
    // any other path is refused before a request is made. Each request names its own cap on
    // the body: requests from several threads each keep theirs.
    bool DownloadFile(const std::string& serverPath, const std::string& localPath,
                      std::uint64_t bodyLimit, const ContentCheck& check = nullptr);
    // The same under the link's own cap (SetBodyLimit), with no check of the body.
    bool DownloadFile(const std::string& serverPath, const std::string& localPath);
    // POSTs the block as "application/octet-stream"; true on a 2xx answer. The answer's
    // body is not read.
    bool CopyFileToServer(const std::string& serverPath, const void* data, std::size_t length);
    // True when the server answers the path with a 2xx status.
    bool RemoteFileExists(const std::string& serverPath);

    // Ends the request running now, on whichever thread, within moments, and refuses every
    // later one (each logs its failure and returns false). Safe from any thread; the game
    // calls it first thing when it closes.
    void StopRequests();
    // Requests are made again after StopRequests.
    void AllowRequests();

    // Writes "IERROR:  text [code]" to the debug log with the calling thread's last
    // transport error code.
    void LogError(std::string_view text);
    // The calling thread's last transport error code, the one LogError writes: after a failed
    // request the server answered, its HTTP status.
    static int LastErrorCode();

    void SetProgressCallback(ProgressCallback callback);

    // False (and nothing changes) when the scheme is not http or https, the host is not a
    // plain host name or the port is out of range.
    bool SetServer(const std::string& scheme, const std::string& host, int port);
    std::string ServerAddress() const;
    void SetTimeouts(long connectMilliseconds, long totalMilliseconds);
    // A request moving fewer bytes a second than this for that many seconds is given up.
    void SetLowSpeedLimit(long bytesPerSecond, long seconds);
    void SetBodyLimit(std::uint64_t bytes);
    // The folder every download must land in (the user folder); none set refuses all.
    void SetUserFolder(const std::string& folder);

    // True when the path names a file below the folder once "..", "." and symbolic links
    // of the existing part are resolved.
    static bool IsInsideFolder(const std::string& path, const std::string& folder);

    // The path for the logs, with every query value replaced by "*": account ids and
    // other secrets travel in the query.
    static std::string RedactQuery(std::string_view serverPath);

private:
    bool Download(const std::string& serverPath, const std::string& localPath,
                  platform::HttpLimits limits, const ContentCheck& check);
    // The link's limits with the calling thread's time limit, if any, applied.
    platform::HttpLimits LimitsForThisThread(platform::HttpLimits limits) const;
    bool OpenLinkLocked();
    void CloseLinkLocked();

    mutable std::mutex requestMutex_;
    // The root handle; opened by the first request. It exists from construction so that
    // StopRequests can reach it from another thread without the request lock.
    const std::unique_ptr<platform::HttpClient> client_;
    bool connected_ = false;
    ProgressCallback progress_;
    std::string scheme_ = "http";
    std::string host_ = kDefaultHost;
    int port_ = 80;
    platform::HttpLimits limits_;
    std::string userFolder_;
};

SIM_Internet& GetInternet();
