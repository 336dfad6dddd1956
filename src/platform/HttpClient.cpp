/*
 * Runs HTTP GET and POST requests over libcurl, which is opened at run time through a table of
 * function pointers instead of being linked. Open creates an easy handle and a multi handle; Get
 * and Post both go through Perform, which checks the server and path, sets the options and lets
 * RunTransfer drive the multi handle. While that loop runs, libcurl calls OnHeaderLine and
 * OnBodyData, which record what they learn in a Transfer on Perform's stack. Perform then turns
 * the library code and the Transfer's flags into one HttpOutcome. Abort may come from another
 * thread: it sets an atomic flag and wakes the multi handle under a mutex, and the flag stays set
 * until Resume.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace platform
{
namespace
{
// The size test comes first because std::equal reads as many characters of text as prefix has. The
// casts to unsigned char are needed since tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b)
                      {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

bool IsHostChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}

// Accepts a plain name or a bracketed IPv6 literal, judged by length and character set. "[::1]"
// passes, while "[]" fails because at least one character must stand between the brackets.
bool IsValidHost(std::string_view host)
{
    if (host.empty() || host.size() > 253)
    {
        return false;
    }
    if (host.front() == '[')
    {
        return host.size() > 2 && host.back() == ']' &&
               std::all_of(host.begin() + 1, host.end() - 1,
                           [](char c) {
                               return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' ||
                                      c == '.';
                           });
    }
    return host.front() != '-' && host.front() != '.' &&
           std::all_of(host.begin(), host.end(), IsHostChar);
}

// Trims blanks around the number, then demands that the digits fill what is left. The header value
// " 1234\r\n" gives 1234; an empty text, a sign, "12a" or a number beyond 64 bits gives nothing.
std::optional<std::uint64_t> ParseDecimal(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    {
        text.remove_suffix(1);
    }
    std::uint64_t value = 0;
    // On success from_chars stops at the first non-digit, so end must be compared with the end of
    // the text to catch trailing characters.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    return value;
}

// The proxy exceptions of the environment, with the loopback addresses always added so
// a local server is never reached through a proxy.
std::string NoProxyList()
{
    // The lower-case variable wins; one that is set but empty counts as missing, and the
    // upper-case one is tried next.
    const char* fromEnv = std::getenv("no_proxy");
    if (!fromEnv || !*fromEnv)
    {
        fromEnv = std::getenv("NO_PROXY");
    }
    std::string list = fromEnv ? fromEnv : "";
    // libcurl takes "*" as "no proxy for any host" only when it is the whole list, so nothing may
    // be appended to it.
    if (list == "*")
    {
        return list;
    }
    if (!list.empty())
    {
        list += ',';
    }
    return list + "localhost,127.0.0.1,::1";
}

// The transport library is opened at the first connection rather than linked: it brings
// in some thirty libraries of its own (TLS, Kerberos, LDAP, SSH, ...), and loading those at
// every start slowed the way to the main menu for a service most sessions never call.
struct CurlLibrary
{
    // Set last, after the whole table has been resolved and the global start has succeeded, so a
    // non-null value means that each pointer below can be called.
    void* library = nullptr;
    CURLcode (*globalInit)(long flags) = nullptr;
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL* curl) = nullptr;
    void (*easyReset)(CURL* curl) = nullptr;
    // Variadic, so arguments arrive without conversion: a caller must pass exactly the type the
    // option expects, such as long for numeric options.
    CURLcode (*easySetopt)(CURL* curl, CURLoption option, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL* curl, CURLINFO info, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode code) = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiCleanup)(CURLM* multi) = nullptr;
    CURLMcode (*multiAddHandle)(CURLM* multi, CURL* curl) = nullptr;
    CURLMcode (*multiRemoveHandle)(CURLM* multi, CURL* curl) = nullptr;
    CURLMcode (*multiPerform)(CURLM* multi, int* running) = nullptr;
    CURLMcode (*multiPoll)(CURLM* multi, curl_waitfd* extra, unsigned int count, int timeoutMs,
                           int* ready) = nullptr;
    CURLMcode (*multiWakeup)(CURLM* multi) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM* multi, int* left) = nullptr;
    curl_slist* (*slistAppend)(curl_slist* list, const char* text) = nullptr;
    void (*slistFreeAll)(curl_slist* list) = nullptr;

    bool Loaded() const { return library != nullptr; }
};

// The signature comes from the table member passed in. Nothing checks it against the library, so
// the member's declaration has to match the real function.
template <typename Function> bool Resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Opens the library and starts it, once per process; not loaded when it is missing or
// lacks a function, and then no connection opens.
const CurlLibrary& Curl()
{
    // A function-local static is initialised once even when several threads arrive together. A
    // failed load is remembered as well, so later calls get the same empty table and do not try
    // again.
    static const CurlLibrary curl = []
    {
        CurlLibrary loaded;
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return loaded;
        // The chain stops at the first missing name. The global start is called only when the
        // chain is complete, because its own pointer comes from there.
        const bool complete =
            Resolve(library, "curl_global_init", loaded.globalInit) &&
            Resolve(library, "curl_easy_init", loaded.easyInit) &&
            Resolve(library, "curl_easy_cleanup", loaded.easyCleanup) &&
            Resolve(library, "curl_easy_reset", loaded.easyReset) &&
            Resolve(library, "curl_easy_setopt", loaded.easySetopt) &&
            Resolve(library, "curl_easy_getinfo", loaded.easyGetinfo) &&
            Resolve(library, "curl_easy_strerror", loaded.easyStrerror) &&
            Resolve(library, "curl_multi_init", loaded.multiInit) &&
            Resolve(library, "curl_multi_cleanup", loaded.multiCleanup) &&
            Resolve(library, "curl_multi_add_handle", loaded.multiAddHandle) &&
            Resolve(library, "curl_multi_remove_handle", loaded.multiRemoveHandle) &&
            Resolve(library, "curl_multi_perform", loaded.multiPerform) &&
            Resolve(library, "curl_multi_poll", loaded.multiPoll) &&
            Resolve(library, "curl_multi_wakeup", loaded.multiWakeup) &&
            Resolve(library, "curl_multi_info_read", loaded.multiInfoRead) &&
            Resolve(library, "curl_slist_append", loaded.slistAppend) &&
            Resolve(library, "curl_slist_free_all", loaded.slistFreeAll);
        if (!complete || loaded.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        {
            dlclose(library);
            // A fresh empty table is returned, not the partly filled one, whose pointers would
            // lead into the library just closed.
            return CurlLibrary{};
        }
        // Stays open for the rest of the process, as a linked library would.
        loaded.library = library;
        return loaded;
    }();
    return curl;
}

// unique_ptr skips its deleter for a null list, so the function pointer is used only when a list
// was really built.
struct HeaderListDeleter
{
    void operator()(curl_slist* list) const { Curl().slistFreeAll(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

void AddHeader(HeaderList& list, const std::string& header)
{
    curl_slist* grown = Curl().slistAppend(list.get(), header.c_str());
    // A null result means the append failed: the old list is still valid and is kept without the
    // new header. Otherwise the old pointer must be released before reset, since the grown list
    // contains the old nodes and may start at the same address; reset alone would free them.
    if (grown)
    {
        (void)list.release();
        list.reset(grown);
    }
}
} // namespace

std::optional<HttpServer> ParseServerAddress(std::string_view text)
{
    const std::size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos)
    {
        return std::nullopt;
    }
    HttpServer server;
    server.scheme = std::string(text.substr(0, schemeEnd));
    std::transform(server.scheme.begin(), server.scheme.end(), server.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The default holds unless a port is given below. An unknown scheme gets 80 here too, but is
    // turned down by IsValidServer.
    server.port = server.scheme == "https" ? 443 : 80;
    std::string_view rest = text.substr(schemeEnd + 3);
    if (!rest.empty() && rest.back() == '/')
    {
        rest.remove_suffix(1);
    }
    std::size_t portStart = std::string_view::npos;
    if (!rest.empty() && rest.front() == '[')
    {
        // Colons inside the brackets belong to the address, so only one directly after "]" starts
        // a port. "[::1]:81" gives port 81 and "[::1]" keeps the default.
        std::size_t close = rest.find(']');
        if (close != std::string_view::npos && close + 1 < rest.size() && rest[close + 1] == ':')
        {
            portStart = close + 1;
        }
    }
    else
    {
        portStart = rest.find(':');
    }
    if (portStart != std::string_view::npos)
    {
        auto port = ParseDecimal(rest.substr(portStart + 1));
        // The range is checked before the cast to int, which could otherwise wrap a huge number
        // into a valid port. Port 0 passes here and is refused by IsValidServer.
        if (!port || *port > 65535)
        {
            return std::nullopt;
        }
        server.port = static_cast<int>(*port);
        rest = rest.substr(0, portStart);
    }
    server.host = std::string(rest);
    if (!IsValidServer(server))
    {
        return std::nullopt;
    }
    return server;
}

bool IsValidServer(const HttpServer& server)
{
    return (server.scheme == "http" || server.scheme == "https") && IsValidHost(server.host) &&
           server.port > 0 && server.port <= 65535;
}

bool IsSafeServerPath(std::string_view path)
{
    if (path.find("://") != std::string_view::npos || path.substr(0, 2) == "//")
    {
        return false;
    }
    return std::none_of(path.begin(), path.end(),
                        [](char c)
                        {
                            // Where char is signed, bytes from 0x80 up would be negative and fall
                            // under the 0x20 test; as unsigned values they pass.
                            auto byte = static_cast<unsigned char>(c);
                            return byte <= 0x20 || byte == 0x7f || c == '\\';
                        });
}

// State of one request, shared by Perform and the two libcurl callbacks, which get its address as
// their user pointer. It must therefore outlive RunTransfer.
struct HttpClient::Transfer
{
    const HeadHandler* onHead = nullptr;
    const BodyHandler* onBody = nullptr;
    CURL* curl = nullptr;
    std::uint64_t maxBody = 0;
    std::optional<std::uint64_t> contentLength;
    // Body bytes accepted so far. A piece that would pass maxBody is refused before it is counted,
    // so this never exceeds maxBody.
    std::uint64_t bodyBytes = 0;
    long status = 0;
    bool chunked = false;
    bool headDone = false;
    bool stopped = false;
    bool tooLarge = false;

    // Reports the head to the handler and decides whether the body may come. False means the
    // transfer must end, with stopped or tooLarge telling why. With no announced length the cap is
    // left to OnBodyData.
    bool FinishHead()
    {
        // Set before the handler runs, so a refused head is not reported a second time and Perform
        // can tell that an answer did arrive.
        headDone = true;
        Curl().easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        if (onHead && *onHead && !(*onHead)(status, contentLength))
        {
            stopped = true;
            return false;
        }
        // The head has been heard whatever the body's size; only then is the body refused.
        if (contentLength && *contentLength > maxBody)
        {
            tooLarge = true;
            return false;
        }
        return true;
    }
};

// Runs only for a non-null handle, which can exist only after the library loaded, so the function
// pointer is set. The handles are void pointers so that the header needs no curl types.
void HttpClient::HandleDeleter::operator()(void* handle) const
{
    Curl().easyCleanup(static_cast<CURL*>(handle));
}

void HttpClient::MultiDeleter::operator()(void* multi) const
{
    Curl().multiCleanup(static_cast<CURLM*>(multi));
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient()
{
    Close();
}

bool HttpClient::Open()
{
    if (handle_)
    {
        return true;
    }
    const CurlLibrary& curl = Curl();
    if (!curl.Loaded())
    {
        return false;
    }
    // Both handles are held locally until both exist, so a failure frees whichever was made and
    // leaves the client closed.
    std::unique_ptr<void, HandleDeleter> handle(curl.easyInit());
    std::unique_ptr<void, MultiDeleter> multi(curl.multiInit());
    if (!handle || !multi)
    {
        return false;
    }
    handle_ = std::move(handle);
    // The lock covers only multi_, the handle Abort may be reading from another thread.
    std::lock_guard lock(multiMutex_);
    multi_ = std::move(multi);
    return true;
}

void HttpClient::Close()
{
    // The connections live in the multi handle's pool and close with it; the easy handle
    // goes first, as the library asks.
    handle_.reset();
    std::lock_guard lock(multiMutex_);
    multi_.reset();
}

bool HttpClient::IsOpen() const
{
    return handle_ != nullptr;
}

void HttpClient::Abort()
{
    // The flag is stored before the wake-up, so the loop in RunTransfer finds it set when its wait
    // returns. Without an open client the flag alone remains, and Perform refuses requests because
    // of it.
    aborted_.store(true, std::memory_order_release);
    // Keeps Close from freeing the multi handle between the test and the wake-up.
    std::lock_guard lock(multiMutex_);
    if (multi_)
    {
        // Wakes the wait of the transfer under way, or else the next one's first wait.
        Curl().multiWakeup(static_cast<CURLM*>(multi_.get()));
    }
}

void HttpClient::Resume()
{
    // A wake-up left over from Abort does no harm: it only cuts the next transfer's first wait
    // short, and the loop goes round again.
    aborted_.store(false, std::memory_order_release);
}

// libcurl calls this with one complete header line at a time, line ending included and without a
// terminating zero. Returning anything but the full length makes it break off the transfer.
std::size_t HttpClient::OnHeaderLine(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    if (transfer.headDone)
    {
        return length; // trailers
    }
    std::string_view line(data, length);
    if (StartsWithNoCase(line, "HTTP/"))
    {
        // A new head, after an interim 1xx answer or at the start.
        transfer.contentLength.reset();
        transfer.chunked = false;
    }
    else if (StartsWithNoCase(line, "transfer-encoding:"))
    {
        // 18 is the length of "transfer-encoding:", as 15 below is that of "content-length:"; the
        // rest of the line is the value.
        std::string value(line.substr(18));
        std::transform(value.begin(), value.end(), value.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        transfer.chunked = value.find("chunked") != std::string::npos;
    }
    else if (StartsWithNoCase(line, "content-length:"))
    {
        transfer.contentLength = ParseDecimal(line.substr(15));
    }
    else if (line == "\r\n" || line == "\n")
    {
        // A blank line ends a head. After an interim answer such as 100 the status is below 200,
        // so the handler is not told and the next status line starts over.
        long status = 0;
        Curl().easyGetinfo(transfer.curl, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 200 && !transfer.FinishHead())
        {
            return 0;
        }
    }
    return length;
}

std::size_t HttpClient::OnBodyData(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    // Makes sure the handler has heard the head before it gets any body, should the blank line not
    // have finished it.
    if (!transfer.headDone && !transfer.FinishHead())
    {
        return 0;
    }
    // Compares the piece with the room left instead of adding, which avoids overflow. With a cap
    // of 100 and 90 bytes received, 10 more pass and 11 are refused.
    if (length > transfer.maxBody - std::min(transfer.maxBody, transfer.bodyBytes))
    {
        transfer.tooLarge = true;
        return 0;
    }
    transfer.bodyBytes += length;
    if (transfer.onBody && *transfer.onBody && !(*transfer.onBody)(std::string_view(data, length)))
    {
        transfer.stopped = true;
        return 0;
    }
    return length;
}

HttpResult HttpClient::Get(std::string_view path, const HeadHandler& onHead,
                           const BodyHandler& onBody)
{
    // The null content type is what makes Perform send a GET.
    return Perform(path, nullptr, {}, onHead, onBody);
}

HttpResult HttpClient::Post(std::string_view path, std::string_view contentType,
                            std::string_view body, const HeadHandler& onHead)
{
    const std::string type(contentType);
    // With no body handler, OnBodyData still counts the answer and holds it to the cap, but passes
    // it to nobody.
    return Perform(path, &type, body, onHead, nullptr);
}

// Drives the one prepared transfer: perform, collect the result, check for Abort, wait. The mutex
// is not held here, as Abort would then block until the wait ended; so Close must not run at the
// same time.
int HttpClient::RunTransfer(bool& aborted)
{
    const CurlLibrary& library = Curl();
    CURL* curl = static_cast<CURL*>(handle_.get());
    CURLM* multi = static_cast<CURLM*>(multi_.get());
    if (library.multiAddHandle(multi, curl) != CURLM_OK)
    {
        return CURLE_FAILED_INIT;
    }
    CURLcode code = CURLE_OK;
    bool done = false;
    // Every wait ends at the latest after a second; the library's own time-outs (connect,
    // total, low speed) end the transfer from inside perform.
    constexpr int kLongestWaitMs = 1000;
    for (;;)
    {
        int running = 0;
        if (library.multiPerform(multi, &running) != CURLM_OK)
        {
            code = CURLE_FAILED_INIT;
            break;
        }
        int left = 0;
        // Results are read before the abort flag is checked, so a transfer that has already
        // finished keeps its real result even if Abort came in meanwhile.
        while (CURLMsg* message = library.multiInfoRead(multi, &left))
        {
            if (message->msg == CURLMSG_DONE && message->easy_handle == curl)
            {
                code = message->data.result;
                done = true;
            }
        }
        if (done || running == 0)
        {
            break;
        }
        if (Aborted())
        {
            aborted = true;
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // An Abort arriving after the check above is not lost: libcurl remembers the wake-up and
        // this wait returns at once.
        if (library.multiPoll(multi, nullptr, 0, kLongestWaitMs, nullptr) != CURLM_OK)
        {
            code = CURLE_FAILED_INIT;
            break;
        }
    }
    // Stops the transfer when it is not done; a finished connection stays in the pool.
    library.multiRemoveHandle(multi, curl);
    return static_cast<int>(code);
}

HttpResult HttpClient::Perform(std::string_view path, const std::string* contentType,
                               std::string_view body, const HeadHandler& onHead,
                               const BodyHandler& onBody)
{
    HttpResult result;
    // These checks come before any option is set, so a refused request touches neither the handle
    // nor the network.
    if (!handle_ || !IsValidServer(server_) || !IsSafeServerPath(path))
    {
        result.outcome = HttpOutcome::BadRequest;
        result.detail = !handle_ ? "not open" : "bad server or path";
        return result;
    }
    if (Aborted())
    {
        result.outcome = HttpOutcome::Aborted;
        result.detail = "aborted";
        return result;
    }
    // The URL below adds its own slash, so "/a" and "a" both become ".../a", and an empty path
    // asks for the root.
    if (!path.empty() && path.front() == '/')
    {
        path.remove_prefix(1);
    }
    std::string url = server_.scheme + "://" + server_.host + ":" + std::to_string(server_.port) +
                      "/" + std::string(path);
    const std::string noProxy = NoProxyList();

    const CurlLibrary& library = Curl();
    CURL* curl = static_cast<CURL*>(handle_.get());
    // Keeps the open connection, forgets the options of the last request.
    library.easyReset(curl);

    Transfer transfer;
    transfer.onHead = &onHead;
    transfer.onBody = &onBody;
    transfer.curl = curl;
    transfer.maxBody = limits_.maxBodyBytes;

    HeaderList headers;
    // Always from the server, never from a cache on the way.
    AddHeader(headers, "Cache-Control: no-cache");
    AddHeader(headers, "Pragma: no-cache");
    if (contentType)
    {
        AddHeader(headers, "Content-Type: " + *contentType);
        // Send the body at once rather than waiting for a go-ahead.
        AddHeader(headers, "Expect:");
    }

    library.easySetopt(curl, CURLOPT_URL, url.c_str());
    library.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its time-outs, which do not suit a process with several
    // threads. The L suffixes here matter because the variadic call reads a long.
    library.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A redirect is handed to the head handler as an ordinary status.
    library.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    library.easySetopt(curl, CURLOPT_USERAGENT, userAgent_.c_str());
    library.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    library.easySetopt(curl, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    library.easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytesPerSecond);
    library.easySetopt(curl, CURLOPT_LOW_SPEED_TIME, limits_.lowSpeedSeconds);
    // The size cap is ours (see Transfer::FinishHead and OnBodyData): the transport's own
    // would refuse a large announced length before the status could be heard.
    library.easySetopt(curl, CURLOPT_NOPROXY, noProxy.c_str());
    library.easySetopt(curl, CURLOPT_HTTPHEADER, headers.get());
    library.easySetopt(curl, CURLOPT_HEADERFUNCTION, &HttpClient::OnHeaderLine);
    library.easySetopt(curl, CURLOPT_HEADERDATA, &transfer);
    library.easySetopt(curl, CURLOPT_WRITEFUNCTION, &HttpClient::OnBodyData);
    library.easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    if (contentType)
    {
        library.easySetopt(curl, CURLOPT_POST, 1L);
        // The size is given explicitly because the view has no terminating zero and may contain
        // zero bytes.
        library.easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        // libcurl does not copy these bytes, so the caller's body must last until the transfer
        // ends. An empty view may hold a null pointer, which would make libcurl ask its read
        // callback for the body, hence the "".
        library.easySetopt(curl, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
    }

    bool aborted = false;
    const auto code = static_cast<CURLcode>(RunTransfer(aborted));
    // Nothing of this request may outlive it inside the handle.
    library.easySetopt(curl, CURLOPT_HTTPHEADER, nullptr);
    library.easySetopt(curl, CURLOPT_POSTFIELDS, nullptr);

    library.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    result.errorCode = static_cast<int>(code);
    result.bodyBytes = transfer.bodyBytes;
    // Reflects the last head received, since OnHeaderLine clears both values at each status line.
    // A Content-Length that does not parse counts as absent.
    result.framed = transfer.contentLength.has_value() || transfer.chunked;
    if (code != CURLE_OK)
    {
        result.detail = library.easyStrerror(code);
    }
    if (code == CURLE_OK && !transfer.headDone)
    {
        // The handler can still refuse here; that sets stopped, which the chain below honours
        // although the code is OK.
        transfer.FinishHead(); // a head without body bytes
    }

    // The order matters: abort, a handler's stop and the size cap all leave a library error code
    // behind, so they must be told apart before the general code test.
    if (aborted)
    {
        result.outcome = HttpOutcome::Aborted;
        result.detail = "aborted";
    }
    else if (transfer.stopped)
    {
        result.outcome = HttpOutcome::Stopped;
    }
    else if (transfer.tooLarge)
    {
        result.outcome = HttpOutcome::TooLarge;
    }
    else if (code != CURLE_OK)
    {
        // An error before the final head counts as a failed send, and one after it as a broken
        // body.
        result.outcome = transfer.headDone ? HttpOutcome::ReadFailed : HttpOutcome::SendFailed;
    }
    else if (transfer.contentLength && *transfer.contentLength != transfer.bodyBytes)
    {
        // Catches a mismatch even when the library reported success: 1000 bytes announced and 600
        // received is a failed read.
        result.outcome = HttpOutcome::ReadFailed;
        result.detail = "body shorter or longer than its Content-Length";
    }
    else
    {
        result.outcome = HttpOutcome::Completed;
    }
    return result;
}
} // namespace platform
