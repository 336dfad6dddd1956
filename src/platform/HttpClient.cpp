#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <mutex>

namespace platform
{
namespace
{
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
    const char* fromEnv = std::getenv("no_proxy");
    if (!fromEnv || !*fromEnv)
    {
        fromEnv = std::getenv("NO_PROXY");
    }
    std::string list = fromEnv ? fromEnv : "";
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

void StartTransportOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct HeaderListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

void AddHeader(HeaderList& list, const std::string& header)
{
    curl_slist* grown = curl_slist_append(list.get(), header.c_str());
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
    server.port = server.scheme == "https" ? 443 : 80;
    std::string_view rest = text.substr(schemeEnd + 3);
    if (!rest.empty() && rest.back() == '/')
    {
        rest.remove_suffix(1);
    }
    std::size_t portStart = std::string_view::npos;
    if (!rest.empty() && rest.front() == '[')
    {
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
                            auto byte = static_cast<unsigned char>(c);
                            return byte <= 0x20 || byte == 0x7f || c == '\\';
                        });
}

struct HttpClient::Transfer
{
    const HeadHandler* onHead = nullptr;
    const BodyHandler* onBody = nullptr;
    CURL* curl = nullptr;
    std::uint64_t maxBody = 0;
    std::optional<std::uint64_t> contentLength;
    std::uint64_t bodyBytes = 0;
    long status = 0;
    bool chunked = false;
    bool headDone = false;
    bool stopped = false;
    bool tooLarge = false;

    bool FinishHead()
    {
        headDone = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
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

void HttpClient::HandleDeleter::operator()(void* handle) const
{
    curl_easy_cleanup(static_cast<CURL*>(handle));
}

HttpClient::HttpClient() = default;
HttpClient::~HttpClient() = default;

bool HttpClient::Open()
{
    if (handle_)
    {
        return true;
    }
    StartTransportOnce();
    handle_.reset(curl_easy_init());
    return handle_ != nullptr;
}

void HttpClient::Close()
{
    handle_.reset();
}

bool HttpClient::IsOpen() const
{
    return handle_ != nullptr;
}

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
        long status = 0;
        curl_easy_getinfo(transfer.curl, CURLINFO_RESPONSE_CODE, &status);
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
    if (!transfer.headDone && !transfer.FinishHead())
    {
        return 0;
    }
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
    return Perform(path, nullptr, {}, onHead, onBody);
}

HttpResult HttpClient::Post(std::string_view path, std::string_view contentType,
                            std::string_view body, const HeadHandler& onHead)
{
    const std::string type(contentType);
    return Perform(path, &type, body, onHead, nullptr);
}

HttpResult HttpClient::Perform(std::string_view path, const std::string* contentType,
                               std::string_view body, const HeadHandler& onHead,
                               const BodyHandler& onBody)
{
    HttpResult result;
    if (!handle_ || !IsValidServer(server_) || !IsSafeServerPath(path))
    {
        result.outcome = HttpOutcome::BadRequest;
        result.detail = !handle_ ? "not open" : "bad server or path";
        return result;
    }
    if (!path.empty() && path.front() == '/')
    {
        path.remove_prefix(1);
    }
    std::string url = server_.scheme + "://" + server_.host + ":" + std::to_string(server_.port) +
                      "/" + std::string(path);
    const std::string noProxy = NoProxyList();

    CURL* curl = static_cast<CURL*>(handle_.get());
    // Keeps the open connection, forgets the options of the last request.
    curl_easy_reset(curl);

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

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent_.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytesPerSecond);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits_.lowSpeedSeconds);
    // The size cap is ours (see Transfer::FinishHead and OnBodyData): the transport's own
    // would refuse a large announced length before the status could be heard.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &HttpClient::OnHeaderLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpClient::OnBodyData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    if (contentType)
    {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
    }

    const CURLcode code = curl_easy_perform(curl);
    // Nothing of this request may outlive it inside the handle.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, nullptr);

    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    result.errorCode = static_cast<int>(code);
    result.bodyBytes = transfer.bodyBytes;
    result.framed = transfer.contentLength.has_value() || transfer.chunked;
    if (code != CURLE_OK)
    {
        result.detail = curl_easy_strerror(code);
    }
    if (code == CURLE_OK && !transfer.headDone)
    {
        transfer.FinishHead(); // a head without body bytes
    }

    if (transfer.stopped)
    {
        result.outcome = HttpOutcome::Stopped;
    }
    else if (transfer.tooLarge)
    {
        result.outcome = HttpOutcome::TooLarge;
    }
    else if (code != CURLE_OK)
    {
        result.outcome = transfer.headDone ? HttpOutcome::ReadFailed : HttpOutcome::SendFailed;
    }
    else if (transfer.contentLength && *transfer.contentLength != transfer.bodyBytes)
    {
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
