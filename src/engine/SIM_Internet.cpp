/*
 * Runs downloads, uploads and existence tests over one shared HTTP client, one at a time under
 * requestMutex_. A request opens the link if needed, hands the current server and limits to the
 * client, and then judges the outcome from what its callbacks recorded. Downloads are written to a
 * temporary file and committed only after the transfer, the framing and the optional content check
 * have passed. The error code and the time limit are kept per thread, so they belong to the thread
 * making the request. Methods ending in Locked, and Download, expect the caller to hold the mutex,
 * which is not recursive.
 */
#include "engine/SIM_Internet.h"

#include "engine/GDebugLog.h"
#include "platform/AtomicFileWriter.h"
#include "platform/HttpClient.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace
{
// Progress is reported per block of this size, as the game always has.
constexpr std::size_t kBlockSize = 2048;
// The length progress is measured against when the server gives none.
constexpr std::uint64_t kAssumedLength = 1048576;

// Stands in for the system's per-thread last error: the transport's code, errno of a
// file operation or the HTTP status of a refused answer.
thread_local int tLastErrorCode = 0;
// The time limit of this thread's requests in milliseconds (SIM_Internet::TimeLimit); 0
// none.
thread_local long tTimeLimitMs = 0;

bool IsSuccessStatus(long status)
{
    return status >= 200 && status <= 299;
}

std::string DescribeFailure(const platform::HttpResult& result)
{
    switch (result.outcome)
    {
    case platform::HttpOutcome::BadRequest:
        return "Internet: HttpOpenRequest() Failed";
    case platform::HttpOutcome::SendFailed:
        return "Internet: HttpSendRequest() Failed";
    case platform::HttpOutcome::TooLarge:
        return "Internet: answer larger than allowed";
    case platform::HttpOutcome::Aborted:
        return "Internet: request stopped";
    // Takes the remaining outcomes, including a completed request for which Download never got a
    // file to write.
    default:
        return "Internet: InternetReadFile() Failed";
    }
}
} // namespace

// An inner scope can shorten the limit but not extend it: inside a scope of 1000, asking for 5000
// keeps 1000, and asking for 500 gives 500 until that scope ends. The old value is restored by the
// destructor, so a scope must end on the thread that began it and in reverse order of creation.
SIM_Internet::TimeLimit::TimeLimit(long milliseconds) : previous_(tTimeLimitMs)
{
    tTimeLimitMs = previous_ > 0 ? std::min(previous_, milliseconds) : milliseconds;
}

SIM_Internet::TimeLimit::~TimeLimit()
{
    tTimeLimitMs = previous_;
}

SIM_Internet::SIM_Internet() : client_(std::make_unique<platform::HttpClient>())
{
    // The log must outlive this object, which logs when it closes the link.
    GetDebugLog();
    // An unset or empty variable keeps the default scheme, host and port from the class
    // definition.
    if (const char* address = std::getenv("VELTRANE_SERVER"); address && *address)
    {
        if (auto server = platform::ParseServerAddress(address))
        {
            scheme_ = server->scheme;
            host_ = server->host;
            port_ = server->port;
        }
        else
        {
            GetDebugLog().WriteLine("Internet: VELTRANE_SERVER is not a server address, ignored");
        }
    }
}

SIM_Internet::~SIM_Internet()
{
    std::lock_guard lock(requestMutex_);
    if (client_->IsOpen())
    {
        CloseLinkLocked();
    }
}

bool SIM_Internet::OpenLink()
{
    std::lock_guard lock(requestMutex_);
    return OpenLinkLocked();
}

// Opens the client first and checks the server address afterwards. If the address is refused, the
// client is already open while connected_ is still false, and the next call returns true at once;
// that is why the requests test connected_ as well.
bool SIM_Internet::OpenLinkLocked()
{
    if (client_->IsOpen())
    {
        return true;
    }
    GDebugLog& log = GetDebugLog();
    log.WriteLine("Start of SIM_Internet::OpenLink");
    if (!client_->Open())
    {
        // The code is set before LogError, which prints whatever tLastErrorCode holds at that
        // moment.
        tLastErrorCode = -1;
        LogError("Internet: InternetOpen() Failed");
        return false;
    }
    client_->SetUserAgent(kUserAgent);
    if (connected_)
    {
        log.WriteLine("WARNING: Internet Connect handle already open but HANDLE_Open was NULL ");
    }
    if (!platform::IsValidServer({scheme_, host_, port_}))
    {
        tLastErrorCode = -1;
        LogError("Internet: InternetConnect() Failed");
        return false;
    }
    connected_ = true;
    log.WriteLine("End of SIM_Internet::OpenLink");
    return true;
}

void SIM_Internet::CloseLink()
{
    std::lock_guard lock(requestMutex_);
    CloseLinkLocked();
}

void SIM_Internet::CloseLinkLocked()
{
    GetDebugLog().WriteLine("Start of SIM_Internet::CloseLink");
    connected_ = false;
    client_->Close();
    GetDebugLog().WriteLine("End of SIM_Internet::CloseLink");
}

bool SIM_Internet::DownloadFile(const std::string& serverPath, const std::string& localPath,
                                std::uint64_t bodyLimit, const ContentCheck& check)
{
    std::lock_guard lock(requestMutex_);
    // The cap goes into a copy, so it applies to this call and leaves the link's own limits as
    // they were.
    platform::HttpLimits limits = limits_;
    limits.maxBodyBytes = bodyLimit;
    return Download(serverPath, localPath, limits, check);
}

bool SIM_Internet::DownloadFile(const std::string& serverPath, const std::string& localPath)
{
    std::lock_guard lock(requestMutex_);
    return Download(serverPath, localPath, limits_, nullptr);
}

// Reads the calling thread's limit, so it has to run on the thread that makes the request. Only
// the connect and total times are lowered; the body cap and the low-speed limits pass through
// unchanged.
platform::HttpLimits SIM_Internet::LimitsForThisThread(platform::HttpLimits limits) const
{
    if (tTimeLimitMs > 0)
    {
        limits.totalTimeoutMs = std::min(limits.totalTimeoutMs, tTimeLimitMs);
        limits.connectTimeoutMs = std::min(limits.connectTimeoutMs, tTimeLimitMs);
    }
    return limits;
}

// Does the work of both DownloadFile overloads with requestMutex_ held. The local path is checked
// before anything is sent, the two callbacks fill the temporary file, and the chain of tests after
// Get decides whether that file may replace the target.
bool SIM_Internet::Download(const std::string& serverPath, const std::string& localPath,
                            platform::HttpLimits limits, const ContentCheck& check)
{
    GDebugLog& log = GetDebugLog();
    log.WriteLine(RedactQuery(serverPath));
    if (!OpenLinkLocked())
    {
        return false;
    }
    log.WriteLine("SIM_Internet::DownloadFile(" + localPath + ")");
    if (!connected_)
    {
        LogError("Internet: HttpOpenRequest() Failed");
        return false;
    }
    // Local names are built from what the server sends: none may leave the user folder.
    if (localPath.empty() || userFolder_.empty() || !IsInsideFolder(localPath, userFolder_))
    {
        // ENOENT stands for an empty path, EACCES for one outside the user folder or for no user
        // folder being set.
        tLastErrorCode = localPath.empty() ? ENOENT : EACCES;
        LogError("Failed writing local web copy");
        return false;
    }
    client_->SetServer({scheme_, host_, port_});
    client_->SetLimits(LimitsForThisThread(limits));

    // The answer goes to a temporary file of this call's own beside the target, which
    // replaces the target only once it is whole.
    std::unique_ptr<platform::AtomicFileWriter> file;
    bool fileFailed = false;
    std::uint64_t expected = 0;
    std::uint64_t written = 0;
    auto reportProgress = [&]
    {
        // A length of 0 is skipped to avoid dividing by zero. Without a length from the server the
        // share is measured against 1048576, so one block of 2048 bytes reports about 0.002 and a
        // longer body goes past 1. The callback runs with requestMutex_ held, so calling any
        // method that takes the lock from it would deadlock.
        if (expected != 0 && progress_)
        {
            progress_(localPath, static_cast<float>(written) / static_cast<float>(expected));
        }
    };

    auto onHead = [&](long status, std::optional<std::uint64_t> length)
    {
        // Returning false here ends the request before a temporary file is made, so a refused
        // answer leaves nothing on disk.
        if (!IsSuccessStatus(status))
        {
            return false;
        }
        expected = length ? *length : kAssumedLength;
        file = std::make_unique<platform::AtomicFileWriter>(localPath);
        if (!file->IsOpen())
        {
            tLastErrorCode = errno;
            fileFailed = true;
            return false;
        }
        return true;
    };
    auto onBody = [&](std::string_view bytes)
    {
        // A chunk of 5000 bytes is written as 2048, 2048 and 904, with progress reported after
        // each piece.
        while (!bytes.empty())
        {
            std::string_view block = bytes.substr(0, kBlockSize);
            bytes.remove_prefix(block.size());
            if (!file->Write(block))
            {
                tLastErrorCode = errno;
                fileFailed = true;
                return false;
            }
            written += block.size();
            reportProgress();
        }
        return true;
    };

    const platform::HttpResult result = client_->Get(serverPath, onHead, onBody);
    bool stored = false;
    // Tested first, because a callback that fails on the file also stops the request after a 2xx
    // status; the next branch would then log that status as the server's refusal.
    if (fileFailed)
    {
        LogError("Failed writing local web copy");
    }
    else if (result.outcome == platform::HttpOutcome::Stopped && result.status != 0)
    {
        tLastErrorCode = static_cast<int>(result.status);
        LogError("Internet: server answered with status " + std::to_string(result.status));
    }
    else if (result.outcome != platform::HttpOutcome::Completed || !file)
    {
        tLastErrorCode = result.errorCode;
        LogError(DescribeFailure(result));
    }
    else if (!file->Finish())
    {
        tLastErrorCode = errno;
        LogError("Failed writing local web copy");
    }
    else if (!result.framed && !check)
    {
        // A body ended only by the connection closing may have broken off anywhere.
        tLastErrorCode = -1;
        LogError("Internet: answer without a length, not stored");
    }
    else if (check && !check(file->TemporaryPath()))
    {
        tLastErrorCode = -1;
        LogError("Internet: answer refused by its reader");
    }
    else
    {
        reportProgress(); // the closing read of an answer
        if (!file->Commit())
        {
            tLastErrorCode = errno;
            LogError("Failed writing local web copy");
        }
        else
        {
            stored = true;
        }
    }
    if (!stored)
    {
        return false; // the writer removes its temporary file
    }
    log.WriteLine("SIM_Internet::DownloadFile ends");
    return true;
}

// The block is not copied here: body is a view of the caller's memory, which must stay valid until
// the call returns. Null data is accepted only together with length 0 and posts an empty body.
bool SIM_Internet::CopyFileToServer(const std::string& serverPath, const void* data,
                                    std::size_t length)
{
    std::lock_guard lock(requestMutex_);
    if (!OpenLinkLocked())
    {
        return false;
    }
    GDebugLog& log = GetDebugLog();
    log.WriteLine("SIM_Internet::CopyFileToServer(" + RedactQuery(serverPath) + ")");
    if (!connected_ || !platform::IsSafeServerPath(serverPath) || (!data && length != 0))
    {
        tLastErrorCode = -1;
        LogError("HttpOpenRequest Failed");
        return false;
    }
    client_->SetServer({scheme_, host_, port_});
    client_->SetLimits(LimitsForThisThread(limits_));

    std::string_view body;
    if (length != 0)
    {
        body = std::string_view(static_cast<const char*>(data), length);
    }
    long status = 0;
    // Only the status matters: the server has taken the block once it says so, so the
    // rest of its answer is not read.
    auto onHead = [&](long answered, std::optional<std::uint64_t>)
    {
        status = answered;
        return false;
    };
    const platform::HttpResult result =
        client_->Post(serverPath, "application/octet-stream", body, onHead);
    // The result's outcome is not consulted, since stopping after the head is the normal course
    // here. A status still at 0 means no head arrived, and the transport's code is kept instead; a
    // 404 is kept as 404.
    if (!IsSuccessStatus(status))
    {
        tLastErrorCode = status != 0 ? static_cast<int>(status) : result.errorCode;
        log.WriteLine("HttpSendRequest Failed");
        return false;
    }
    log.WriteLine("CopyFileToServer ends");
    return true;
}

// Sends an ordinary GET and gives up the body. False covers both a server that answered outside
// 2xx and one that could not be reached; only the second is logged here as a failure.
bool SIM_Internet::RemoteFileExists(const std::string& serverPath)
{
    std::lock_guard lock(requestMutex_);
    if (!OpenLinkLocked())
    {
        return false;
    }
    if (!connected_)
    {
        LogError("Internet: HttpOpenRequest() Failed");
        return false;
    }
    client_->SetServer({scheme_, host_, port_});
    client_->SetLimits(LimitsForThisThread(limits_));

    long status = 0;
    // The status is all we want: stop as soon as the head is in.
    auto onHead = [&](long answered, std::optional<std::uint64_t>)
    {
        status = answered;
        return false;
    };
    const platform::HttpResult result = client_->Get(serverPath, onHead, nullptr);
    if (status == 0)
    {
        tLastErrorCode = result.errorCode;
        LogError(DescribeFailure(result));
        return false;
    }
    return IsSuccessStatus(status);
}

void SIM_Internet::StopRequests()
{
    // Not under the request lock, which the request being stopped holds.
    client_->Abort();
    GetDebugLog().WriteLine("Internet: requests stopped");
}

// Like StopRequests, this takes no lock, so it does not wait for a request in progress.
void SIM_Internet::AllowRequests()
{
    client_->Resume();
}

void SIM_Internet::LogError(std::string_view text)
{
    GetDebugLog().WriteLine("IERROR:  " + std::string(text) + " [" +
                            std::to_string(tLastErrorCode) + "]");
}

// Must be called on the thread that made the request. No successful request resets the code, so it
// tells something only after a failure.
int SIM_Internet::LastErrorCode()
{
    return tLastErrorCode;
}

void SIM_Internet::SetProgressCallback(ProgressCallback callback)
{
    std::lock_guard lock(requestMutex_);
    progress_ = std::move(callback);
}

// The three parts are checked together before anything changes and stored under one lock, so no
// request sees a mix of old and new. An open link needs no reopening, as each request hands the
// server to the client again.
bool SIM_Internet::SetServer(const std::string& scheme, const std::string& host, int port)
{
    if (!platform::IsValidServer({scheme, host, port}))
    {
        return false;
    }
    std::lock_guard lock(requestMutex_);
    scheme_ = scheme;
    host_ = host;
    port_ = port;
    return true;
}

// The port is always written out, even 80. The lock is held for the whole of a request, so this
// waits for one in progress.
std::string SIM_Internet::ServerAddress() const
{
    std::lock_guard lock(requestMutex_);
    return scheme_ + "://" + host_ + ":" + std::to_string(port_);
}

// Like the other setters that take the lock, this waits for a running request and takes effect
// with the next one.
void SIM_Internet::SetTimeouts(long connectMilliseconds, long totalMilliseconds)
{
    std::lock_guard lock(requestMutex_);
    limits_.connectTimeoutMs = connectMilliseconds;
    limits_.totalTimeoutMs = totalMilliseconds;
}

void SIM_Internet::SetLowSpeedLimit(long bytesPerSecond, long seconds)
{
    std::lock_guard lock(requestMutex_);
    limits_.lowSpeedBytesPerSecond = bytesPerSecond;
    limits_.lowSpeedSeconds = seconds;
}

// Applies to uploads, existence tests and the short DownloadFile; the longer overload replaces it
// with its own cap.
void SIM_Internet::SetBodyLimit(std::uint64_t bytes)
{
    std::lock_guard lock(requestMutex_);
    limits_.maxBodyBytes = bytes;
}

void SIM_Internet::SetUserFolder(const std::string& folder)
{
    std::lock_guard lock(requestMutex_);
    userFolder_ = folder;
}

// Compares resolved paths by component, not as text. The file itself need not exist, because
// weakly_canonical resolves the part that does and tidies the rest. An empty path, a filesystem
// error or a path without a file name counts as outside.
bool SIM_Internet::IsInsideFolder(const std::string& path, const std::string& folder)
{
    namespace fs = std::filesystem;
    if (path.empty() || folder.empty())
    {
        return false;
    }
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec)
    {
        return false;
    }
    fs::path file = fs::path(path);
    if (!file.has_filename())
    {
        return false;
    }
    // The folder holding the file, with links resolved; the name itself is replaced, not
    // followed, by the rename.
    const fs::path parent = fs::weakly_canonical(fs::absolute(file, ec).parent_path(), ec);
    const fs::path name = file.filename();
    if (ec || name == "." || name == "..")
    {
        return false;
    }
    // With root /u/game, a parent of /u/game/saves gives "saves" and the root itself gives ".",
    // both accepted. /u/game2 gives "../game2" and is refused, although its text begins like the
    // root's. An empty result means the two paths have no relation.
    const fs::path below = parent.lexically_relative(root);
    return !below.empty() && *below.begin() != "..";
}

// Keeps everything up to the question mark and the parameter names, so "get.php?id=7&flag&x="
// becomes "get.php?id=*&*&x=*".
std::string SIM_Internet::RedactQuery(std::string_view serverPath)
{
    const std::size_t question = serverPath.find('?');
    if (question == std::string_view::npos)
    {
        return std::string(serverPath);
    }
    std::string redacted(serverPath.substr(0, question + 1));
    std::string_view query = serverPath.substr(question + 1);
    bool first = true;
    for (;;)
    {
        const std::size_t amp = query.find('&');
        std::string_view piece = query.substr(0, amp);
        if (!first)
        {
            redacted += '&';
        }
        first = false;
        // The cut is at the first equals sign, so "k=a=b" becomes "k=*". A piece without one is
        // hidden whole, as it may itself be a value.
        const std::size_t equals = piece.find('=');
        if (equals != std::string_view::npos)
        {
            redacted.append(piece.substr(0, equals)).append("=*");
        }
        else if (!piece.empty())
        {
            redacted += '*';
        }
        // The last piece has no ampersand after it; the test comes after that piece has been
        // handled, so it is redacted too.
        if (amp == std::string_view::npos)
        {
            break;
        }
        query.remove_prefix(amp + 1);
    }
    return redacted;
}

// The object is built on the first call, which is when VELTRANE_SERVER is read, and the language
// makes that first call safe from several threads at once.
SIM_Internet& GetInternet()
{
    static SIM_Internet internet;
    return internet;
}
