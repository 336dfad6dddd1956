#include "HttpServer.h"

#include "ConnectionTable.h"
#include "LingeringSockets.h"
#include "online/ServerProtocol.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace vserver
{
namespace
{
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// The first bytes of a body are taken whatever the budgets hold, so a refused upload still
// says which challenge it was for.
constexpr std::size_t kFreeBodyBytes = 4096;
// Past this, an answer is sent through a send buffer of this size (the system doubles it).
constexpr std::size_t kLargeAnswerBytes = 64 * 1024;
// What the library keeps for each header field and query parameter besides its bytes.
constexpr std::size_t kFieldRecordBytes = 64;

std::string AddressText(const sockaddr* address)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address && address->sa_family == AF_INET)
    {
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text,
                    sizeof text);
    }
    else if (address && address->sa_family == AF_INET6)
    {
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text,
                    sizeof text);
    }
    return text;
}

HttpResponse Refusal(int status, const std::string& why)
{
    return {status, "text/plain", "message," + why + "\nresponse,false\n"};
}

bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y)
                      {
                          return std::tolower(static_cast<unsigned char>(x)) ==
                                 std::tolower(static_cast<unsigned char>(y));
                      });
}

// The library's connections beyond the table, for those being shut down and new ones while
// none is idle.
std::size_t ExtraConnections(std::size_t table)
{
    return std::max<std::size_t>(64, table / 8);
}

// The largest table that fits in the descriptors together with the connections beyond it.
std::size_t TableFitting(std::size_t descriptors)
{
    std::size_t fits = 0;
    std::size_t over = descriptors + 1;
    while (over - fits > 1)
    {
        const std::size_t middle = fits + (over - fits) / 2;
        if (middle + ExtraConnections(middle) <= descriptors)
        {
            fits = middle;
        }
        else
        {
            over = middle;
        }
    }
    return fits;
}

// The files being sent, each holding a descriptor: in all and by address.
struct Downloads
{
    std::mutex mutex;
    std::size_t all = 0;
    std::unordered_map<std::string, unsigned> byAddress;
};

// One file being sent, counted until its request is done.
struct Download
{
    Download(Downloads& downloads, std::string address)
        : downloads(downloads), address(std::move(address))
    {
    }
    ~Download()
    {
        std::lock_guard lock(downloads.mutex);
        --downloads.all;
        const auto mine = downloads.byAddress.find(address);
        if (mine != downloads.byAddress.end() && --mine->second == 0)
        {
            downloads.byAddress.erase(mine);
        }
    }
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;
    Downloads& downloads;
    std::string address;
};

// One request as it is gathered: made when its request line has come, gone when it is done.
struct Pending
{
    HttpRequest request;
    const void* connection = nullptr;
    bool headSeen = false;
    // The body's bytes come so far, kept or not.
    std::size_t received = 0;
    // Answered already, before the library took the head apart.
    bool refused = false;
    std::size_t queryFields = 0;
    // Some of the body was held against the budgets (its own thread's: it alone writes it).
    bool charging = false;
    // Under the budgets' lock: body bytes held against them, when the last of them came,
    // whether another body took them back.
    std::size_t charged = 0;
    Clock::time_point lastPiece;
    bool reclaimed = false;
    // The file its answer sends, while it is sent.
    std::unique_ptr<Download> download;
    // What the answer asks to be done once it has gone out whole.
    std::function<void()> delivered;
};

// What the front keeps for one connection, from its opening to its closing: its table's key.
// The request under way is kept here rather than by the library, which on some of its error
// paths drops a request without reporting it done.
struct Link
{
    std::unique_ptr<Pending> pending;
};

// What the head says about its size and its body.
struct HeadFacts
{
    std::size_t bytes = 0;
    std::size_t fields = 0;
    std::size_t lengths = 0;
    std::string length;
    bool lengthsDiffer = false;
    std::size_t codings = 0;
    bool chunked = false;
};

MHD_Result NoteField(void* cls, MHD_ValueKind, const char* key, std::size_t keySize,
                     const char* value, std::size_t valueSize)
{
    auto& facts = *static_cast<HeadFacts*>(cls);
    const std::string_view name(key ? key : "", key ? keySize : 0);
    const std::string_view text(value ? value : "", value ? valueSize : 0);
    facts.bytes += name.size() + text.size() + 4; // ": " and the line's end
    ++facts.fields;
    if (SameText(name, MHD_HTTP_HEADER_CONTENT_LENGTH))
    {
        facts.lengthsDiffer = facts.lengthsDiffer || (facts.lengths > 0 && facts.length != text);
        facts.length = text;
        ++facts.lengths;
    }
    else if (SameText(name, MHD_HTTP_HEADER_TRANSFER_ENCODING))
    {
        ++facts.codings;
        facts.chunked = SameText(text, "chunked");
    }
    return MHD_YES;
}
} // namespace

std::string HttpRequest::Param(std::string_view key) const
{
    for (const auto& [k, v] : params)
    {
        if (k == key)
        {
            return v;
        }
    }
    return {};
}

class HttpServer::Impl
{
public:
    Impl(HttpLimits limits, Handler handler)
        : limits_(limits), handler_(std::move(handler)),
          table_(Milliseconds(limits.bodyStallMs), limits.bodyStallBytes),
          lingering_(limits.maxLingering, Milliseconds(limits.lingerMs))
    {
    }

    ~Impl()
    {
        if (daemon_)
        {
            MHD_stop_daemon(daemon_);
        }
        else if (listenFd_ >= 0)
        {
            ::close(listenFd_);
        }
    }

    int Bind(const std::string& host, int port)
    {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
        addrinfo* found = nullptr;
        const std::string service = std::to_string(port);
        if (::getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found) !=
            0)
        {
            return -1;
        }
        for (addrinfo* at = found; at && listenFd_ < 0; at = at->ai_next)
        {
            const int fd =
                ::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0)
            {
                continue;
            }
            const int yes = 1;
            ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            if (::bind(fd, at->ai_addr, at->ai_addrlen) != 0 || ::listen(fd, limits_.backlog) != 0)
            {
                ::close(fd);
                continue;
            }
            listenFd_ = fd;
        }
        ::freeaddrinfo(found);
        if (listenFd_ < 0)
        {
            return -1;
        }
        // Every connection is a descriptor, and so is every lingering socket: take what the
        // system allows and keep some for the database and the log.
        rlimit files{};
        if (::getrlimit(RLIMIT_NOFILE, &files) == 0)
        {
            if (files.rlim_cur < files.rlim_max)
            {
                files.rlim_cur = files.rlim_max;
                ::setrlimit(RLIMIT_NOFILE, &files);
                ::getrlimit(RLIMIT_NOFILE, &files);
            }
            // The files being sent take a quarter at most; the table and the library's
            // connections beyond it must fit in what is left.
            const std::size_t reserved = 64 + limits_.maxLingering;
            if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur > reserved + 128)
            {
                std::size_t spare = files.rlim_cur - reserved;
                limits_.maxDownloads = std::min(limits_.maxDownloads, spare / 4);
                spare -= limits_.maxDownloads;
                limits_.maxConnections = std::min(limits_.maxConnections, TableFitting(spare));
            }
        }
        sockaddr_storage bound{};
        socklen_t size = sizeof bound;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&bound), &size);
        return bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(bound).sin6_port)
                                           : ntohs(reinterpret_cast<sockaddr_in&>(bound).sin_port);
    }

    bool Run()
    {
        if (listenFd_ < 0)
        {
            return false;
        }
        table_.Start(Milliseconds(100), limits_.maxConnections);
        lingering_.Start();
        // The library's own idle timeout is whole seconds: the request's time, rounded up.
        const unsigned idleSeconds =
            static_cast<unsigned>(std::max(1, (limits_.requestTimeoutMs + 999) / 1000));
        const std::size_t libraryConnections =
            limits_.maxConnections + ExtraConnections(limits_.maxConnections);
        daemon_ = MHD_start_daemon(
            MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_TURBO, 0, nullptr, nullptr,
            &Impl::OnRequest, this, MHD_OPTION_LISTEN_SOCKET, listenFd_,
            MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(std::max(1, limits_.workers)),
            MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(libraryConnections),
            MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits_.connectionsPerAddress,
            MHD_OPTION_CONNECTION_TIMEOUT, idleSeconds, MHD_OPTION_CONNECTION_MEMORY_LIMIT,
            limits_.connectionMemoryBytes, MHD_OPTION_NOTIFY_CONNECTION, &Impl::OnConnection, this,
            MHD_OPTION_URI_LOG_CALLBACK, &Impl::OnRequestLine, this, MHD_OPTION_NOTIFY_COMPLETED,
            &Impl::OnCompleted, this, MHD_OPTION_END);
        if (!daemon_)
        {
            lingering_.Stop();
            table_.Stop();
            return false;
        }
        {
            std::unique_lock lock(stopMutex_);
            stopped_.wait(lock, [this] { return stopping_; });
        }
        // The library closes the listening socket with the rest.
        MHD_stop_daemon(daemon_);
        daemon_ = nullptr;
        listenFd_ = -1;
        table_.Stop();
        lingering_.Stop();
        return true;
    }

    void Stop()
    {
        {
            std::lock_guard lock(stopMutex_);
            stopping_ = true;
        }
        stopped_.notify_all();
    }

private:
    static Impl& Self(void* cls) { return *static_cast<Impl*>(cls); }

    static Link* Connection(MHD_Connection* connection)
    {
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        return info ? static_cast<Link*>(info->socket_context) : nullptr;
    }

    // A connection opened or is about to close: it is kept in the table by its link.
    static void OnConnection(void* cls, MHD_Connection* connection, void** socketContext,
                             MHD_ConnectionNotificationCode code)
    {
        Impl& self = Self(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED)
        {
            auto link = std::make_unique<Link>();
            const MHD_ConnectionInfo* info =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            const MHD_ConnectionInfo* from =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            if (info)
            {
                self.table_.Open(
                    link.get(), info->connect_fd, Milliseconds(self.limits_.requestTimeoutMs),
                    self.limits_.maxConnections, AddressText(from ? from->client_addr : nullptr));
            }
            *socketContext = link.release();
            return;
        }
        const std::unique_ptr<Link> link(static_cast<Link*>(*socketContext));
        *socketContext = nullptr;
        if (!link)
        {
            return;
        }
        if (link->pending)
        {
            self.Release(*link->pending);
        }
        const ConnectionTable::Closing closing = self.table_.Close(link.get());
        if (closing.socket < 0 || closing.cut)
        {
            return;
        }
        // Closed with bytes still coming (a refusal sent early, or the library's own for a
        // head too large), the system would answer them with a reset.
        int unread = 0;
        if (closing.refused || (::ioctl(closing.socket, FIONREAD, &unread) == 0 && unread > 0))
        {
            self.lingering_.Add(::fcntl(closing.socket, F_DUPFD_CLOEXEC, 0));
        }
    }

    // The request line has come: the raw target, before the library takes the query apart.
    static void* OnRequestLine(void* cls, const char* uri, MHD_Connection* connection)
    {
        Impl& self = Self(cls);
        Link* link = Connection(connection);
        if (!link)
        {
            return nullptr;
        }
        if (link->pending)
        {
            self.Release(*link->pending);
        }
        // The request's time runs from its line; until its head is whole it is not under way.
        self.table_.Set(link, Milliseconds(self.limits_.requestTimeoutMs));
        link->pending = std::make_unique<Pending>();
        Pending& pending = *link->pending;
        pending.connection = link;
        HttpRequest& request = pending.request;
        request.target = uri ? uri : "";
        const std::size_t query = request.target.find('?');
        request.path = request.target.substr(0, query);
        if (query != std::string::npos)
        {
            pending.queryFields =
                1 + static_cast<std::size_t>(
                        std::count(request.target.begin() + static_cast<std::ptrdiff_t>(query),
                                   request.target.end(), '&'));
        }
        // Refused here, before the library gives each parameter a record of its own: past
        // the connection's memory, that would leave it with neither the request nor an answer.
        if (request.target.size() + pending.queryFields * kFieldRecordBytes >
            self.limits_.maxHeadBytes)
        {
            self.RefuseNow(connection, 414, "URI Too Long", "The request is too long");
            pending.refused = true;
        }
        return &pending;
    }

    static void OnCompleted(void* cls, MHD_Connection* connection, void** requestContext,
                            MHD_RequestTerminationCode code)
    {
        Impl& self = Self(cls);
        *requestContext = nullptr;
        Link* link = Connection(connection);
        if (!link)
        {
            return;
        }
        if (link->pending && link->pending->delivered &&
            code == MHD_REQUEST_TERMINATED_COMPLETED_OK)
        {
            try
            {
                link->pending->delivered();
            }
            catch (const std::exception& e)
            {
                std::cerr << "veltrane-server: after an answer: " << e.what() << "\n";
            }
        }
        if (link->pending)
        {
            self.Release(*link->pending);
            link->pending.reset();
        }
        self.table_.Idle(link, Milliseconds(self.limits_.keepAliveMs));
    }

    static MHD_Result AddParam(void* cls, MHD_ValueKind, const char* key, std::size_t keySize,
                               const char* value, std::size_t valueSize)
    {
        auto& params = *static_cast<std::vector<std::pair<std::string, std::string>>*>(cls);
        if (keySize > 0 || valueSize > 0)
        {
            params.emplace_back(std::string(key, keySize),
                                value ? std::string(value, valueSize) : std::string());
        }
        return MHD_YES;
    }

    static MHD_Result OnRequest(void* cls, MHD_Connection* connection, const char*,
                                const char* method, const char* version, const char* uploadData,
                                std::size_t* uploadSize, void** requestContext)
    {
        Impl& self = Self(cls);
        auto* pending = static_cast<Pending*>(*requestContext);
        if (!pending || pending->refused)
        {
            return MHD_NO;
        }
        HttpRequest& request = pending->request;
        if (!pending->headSeen)
        {
            pending->headSeen = true;
            request.method = method ? method : "";
            // Shut down while its head came (it gave way, or its time ran out): never taken up.
            if (!self.table_.Begin(pending->connection))
            {
                return MHD_NO;
            }
            return self.ReadHead(connection, *pending, version);
        }
        if (*uploadSize > 0)
        {
            self.table_.Progress(pending->connection, *uploadSize);
            const bool fits = self.Take(*pending, uploadData, *uploadSize);
            *uploadSize = 0;
            if (!fits)
            {
                // Only a chunked body can grow past the cap (a longer length is refused from
                // the head): refused now rather than once the client has sent all it meant to.
                self.RefuseNow(connection, protocol::kUploadTooLargeStatus, "Content Too Large",
                               "The upload is too large");
                return MHD_NO;
            }
            return MHD_YES;
        }
        // The request is whole: its body is no longer one that could stall, and it has no
        // deadline while the handler works on it and its answer goes out. A connection shut
        // down meanwhile could not carry the answer: the request is left undone.
        self.Whole(*pending);
        if (!self.table_.Hold(pending->connection))
        {
            return MHD_NO;
        }
        HttpResponse response;
        try
        {
            response = self.handler_(request);
        }
        catch (const std::exception& e)
        {
            std::cerr << "veltrane-server: request failed: " << e.what() << "\n";
            response = Refusal(500, "The server failed");
        }
        self.Release(*pending);
        if (response.file && !self.StartDownload(*pending))
        {
            response = Refusal(503, "The server is busy; try again later");
        }
        pending->delivered = std::move(response.delivered);
        return self.Answer(connection, std::move(response));
    }

    // A file is to be sent for the request: false when its address, or everyone, has as many
    // under way as the descriptors allow.
    bool StartDownload(Pending& pending)
    {
        const std::string& address = pending.request.remoteAddress;
        {
            std::lock_guard lock(downloads_.mutex);
            unsigned& mine = downloads_.byAddress[address];
            if (mine >= limits_.downloadsPerAddress || downloads_.all >= limits_.maxDownloads)
            {
                if (mine == 0)
                {
                    downloads_.byAddress.erase(address);
                }
                return false;
            }
            ++mine;
            ++downloads_.all;
        }
        pending.download = std::make_unique<Download>(downloads_, address);
        return true;
    }

    // The head has come: refused at once when it is too large or its body's length is not
    // plain; otherwise its body is awaited.
    MHD_Result ReadHead(MHD_Connection* connection, Pending& pending, const char* version)
    {
        HttpRequest& request = pending.request;
        HeadFacts facts;
        MHD_get_connection_values_n(connection, MHD_HEADER_KIND, &NoteField, &facts);
        const std::size_t lineBytes = request.method.size() + request.target.size() +
                                      std::string_view(version ? version : "").size() + 4;
        const std::size_t headBytes =
            lineBytes + facts.bytes + 2 + (facts.fields + pending.queryFields) * kFieldRecordBytes;
        if (headBytes > limits_.maxHeadBytes)
        {
            RefuseNow(connection, 431, "Request Header Fields Too Large",
                      "The request head is too large");
            return MHD_NO;
        }
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        request.remoteAddress = AddressText(info ? info->client_addr : nullptr);
        MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, &Impl::AddParam,
                                    &request.params);
        // Two lengths, or a length and a coding, may be read one way here and another by a
        // proxy in front: the body's end would be unclear, and the next request's start.
        if (facts.lengthsDiffer || (facts.lengths > 0 && facts.codings > 0) || facts.codings > 1)
        {
            return AnswerEarly(connection, pending,
                               Refusal(400, "The request's length is unclear"));
        }
        if (facts.codings > 0 && !facts.chunked)
        {
            return AnswerEarly(connection, pending,
                               Refusal(501, "The request's transfer coding is not known"));
        }
        if (facts.lengths > 0 &&
            std::strtoull(facts.length.c_str(), nullptr, 10) > limits_.maxBodyBytes)
        {
            // Refused from the head: the library closes the connection after the answer
            // and never reads the body.
            return AnswerEarly(connection, pending,
                               Refusal(protocol::kUploadTooLargeStatus, "The upload is too large"));
        }
        return MHD_YES;
    }

    MHD_Result AnswerEarly(MHD_Connection* connection, const Pending& pending,
                           HttpResponse response)
    {
        table_.Refused(pending.connection);
        return Answer(connection, std::move(response));
    }

    // A refusal the library cannot send: for a head the connection's memory may have no room
    // to answer, or a body already being read. It is written to the socket here, the
    // connection's sending side closed after it, and the library is left to drop the
    // connection.
    void RefuseNow(MHD_Connection* connection, int status, const char* reason,
                   const std::string& why)
    {
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        if (!info)
        {
            return;
        }
        const std::string body = Refusal(status, why).body;
        const std::string bytes = "HTTP/1.1 " + std::to_string(status) + " " + reason +
                                  "\r\nConnection: close\r\nContent-Type: text/plain\r\n"
                                  "Content-Length: " +
                                  std::to_string(body.size()) + "\r\n\r\n" + body;
        [[maybe_unused]] const ssize_t sent =
            ::send(info->connect_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::shutdown(info->connect_fd, SHUT_WR);
        const void* key = Connection(connection);
        table_.Refused(key);
        // The library may go on waiting for the rest of the head.
        table_.Set(key, Milliseconds(limits_.lingerMs));
    }

    // The answer's bytes are handed to the library without a copy; it lets them go when the
    // answer has been sent or the connection has closed. A file is handed over by its
    // descriptor, which the library closes then.
    MHD_Result Answer(MHD_Connection* connection, HttpResponse response)
    {
        MHD_Response* answer = nullptr;
        if (response.file)
        {
            const std::uint64_t size = response.file->Size();
            if (size > kLargeAnswerBytes)
            {
                LimitSendBuffer(connection);
            }
            answer = MHD_create_response_from_fd64(size, response.file->Descriptor());
            if (answer)
            {
                response.file->Release();
            }
        }
        else
        {
            auto bytes = std::make_unique<std::string>(std::move(response.body));
            if (bytes->size() > kLargeAnswerBytes)
            {
                LimitSendBuffer(connection);
            }
            answer = MHD_create_response_from_buffer_with_free_callback_cls(
                bytes->size(), bytes->data(), &Impl::LetGo, bytes.get());
            if (answer)
            {
                bytes.release();
            }
        }
        if (!answer)
        {
            return MHD_NO;
        }
        MHD_add_response_header(answer, MHD_HTTP_HEADER_CONTENT_TYPE, response.contentType.c_str());
        const MHD_Result queued =
            MHD_queue_response(connection, static_cast<unsigned>(response.status), answer);
        MHD_destroy_response(answer);
        return queued;
    }

    // A large answer a client does not read would otherwise fill the system's buffer for the
    // connection, which grows to megabytes: a few thousand of them would take the memory
    // every connection of the machine draws on.
    static void LimitSendBuffer(MHD_Connection* connection)
    {
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        const int size = static_cast<int>(kLargeAnswerBytes);
        if (info)
        {
            ::setsockopt(info->connect_fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
        }
    }

    static void LetGo(void* cls)
    {
        std::unique_ptr<std::string> bytes(static_cast<std::string*>(cls));
    }

    // A piece of a body: kept while the budgets have room for it; past them the rest is read
    // away and the request is refused as the server's failure when it is whole. False when the
    // body is past the cap.
    bool Take(Pending& pending, const char* data, std::size_t size)
    {
        HttpRequest& request = pending.request;
        pending.received += size;
        if (pending.received > limits_.maxBodyBytes)
        {
            Release(pending);
            request.body.clear();
            return false;
        }
        if (request.bodyCut)
        {
            return true;
        }
        const std::size_t free =
            request.body.size() < kFreeBodyBytes ? kFreeBodyBytes - request.body.size() : 0;
        const std::size_t charge = size > free ? size - free : 0;
        if (charge > 0 && !Charge(pending, charge))
        {
            request.bodyCut = true;
            return true;
        }
        request.body.append(data, size);
        return true;
    }

    bool Charge(Pending& pending, std::size_t bytes)
    {
        const Clock::time_point now = Clock::now();
        const std::string& address = pending.request.remoteAddress;
        std::lock_guard lock(budgetMutex_);
        if (pending.reclaimed || !Reclaim(pending, bytes, now))
        {
            return false;
        }
        held_ += bytes;
        heldByAddress_[address] += bytes;
        pending.charged += bytes;
        pending.charging = true;
        pending.lastPiece = now;
        gathering_.insert(&pending);
        return true;
    }

    // Makes room in the budgets for more of the body, when it does not fit, by cutting off
    // other bodies: first those that have stopped arriving, those stalled longest first; then,
    // when all of the budget is taken, those of the address holding the most, while it holds
    // at least twice what this one's address would. False when that cannot make enough room,
    // and then none is cut.
    bool Reclaim(const Pending& pending, std::size_t bytes, Clock::time_point now)
    {
        const std::string& address = pending.request.remoteAddress;
        const auto mine = heldByAddress_.find(address);
        const std::size_t heldHere = mine == heldByAddress_.end() ? 0 : mine->second;
        std::size_t overall = held_ + bytes > limits_.maxBufferedBodyBytes
                                  ? held_ + bytes - limits_.maxBufferedBodyBytes
                                  : 0;
        std::size_t here = heldHere + bytes > limits_.maxBufferedBodyBytesPerAddress
                               ? heldHere + bytes - limits_.maxBufferedBodyBytesPerAddress
                               : 0;
        if (overall == 0 && here == 0)
        {
            return true;
        }
        std::vector<Pending*> others;
        for (Pending* other : gathering_)
        {
            if (other != &pending)
            {
                others.push_back(other);
            }
        }
        std::sort(others.begin(), others.end(),
                  [](const Pending* a, const Pending* b) { return a->lastPiece < b->lastPiece; });
        std::unordered_set<Pending*> chosen;
        std::unordered_map<std::string, std::size_t> holding;
        const auto choose = [&](Pending* other)
        {
            chosen.insert(other);
            holding[other->request.remoteAddress] += other->charged;
            overall -= std::min(overall, other->charged);
            if (other->request.remoteAddress == address)
            {
                here -= std::min(here, other->charged);
            }
        };
        const Clock::time_point stalledBefore = now - Milliseconds(limits_.bodyStallMs);
        for (Pending* other : others)
        {
            if ((overall == 0 && here == 0) || other->lastPiece > stalledBefore)
            {
                break;
            }
            if (overall > 0 || other->request.remoteAddress == address)
            {
                choose(other);
            }
        }
        while (overall > 0 && here == 0)
        {
            // What each address holds once the bodies chosen so far are gone.
            const std::string* richest = nullptr;
            std::size_t most = 0;
            for (const auto& [from, held] : heldByAddress_)
            {
                const std::size_t left = held - std::min(held, holding[from]);
                if (from != address && left > most)
                {
                    richest = &from;
                    most = left;
                }
            }
            if (!richest || most < 2 * (heldHere + bytes))
            {
                break;
            }
            const auto victim = std::find_if(others.begin(), others.end(),
                                             [&](Pending* other) {
                                                 return other->request.remoteAddress == *richest &&
                                                        !chosen.contains(other);
                                             });
            if (victim == others.end())
            {
                break;
            }
            choose(*victim);
        }
        if (overall > 0 || here > 0)
        {
            return false;
        }
        for (Pending* other : chosen)
        {
            ReleaseLocked(*other);
            other->reclaimed = true;
            table_.Cut(other->connection);
        }
        return true;
    }

    // The body is whole: it is kept, but no longer as one that could stall.
    void Whole(Pending& pending)
    {
        if (!pending.charging)
        {
            return;
        }
        std::lock_guard lock(budgetMutex_);
        gathering_.erase(&pending);
    }

    void Release(Pending& pending)
    {
        if (!pending.charging)
        {
            return;
        }
        std::lock_guard lock(budgetMutex_);
        ReleaseLocked(pending);
    }

    void ReleaseLocked(Pending& pending)
    {
        gathering_.erase(&pending);
        if (pending.charged == 0)
        {
            return;
        }
        held_ -= pending.charged;
        const auto mine = heldByAddress_.find(pending.request.remoteAddress);
        if (mine != heldByAddress_.end())
        {
            mine->second -= std::min(mine->second, pending.charged);
            if (mine->second == 0)
            {
                heldByAddress_.erase(mine);
            }
        }
        pending.charged = 0;
    }

    HttpLimits limits_;
    Handler handler_;
    int listenFd_ = -1;
    MHD_Daemon* daemon_ = nullptr;
    ConnectionTable table_;
    LingeringSockets lingering_;

    Downloads downloads_;

    std::mutex budgetMutex_;
    std::size_t held_ = 0;
    std::unordered_map<std::string, std::size_t> heldByAddress_;
    // The bodies holding a share of the budgets that are still arriving.
    std::unordered_set<Pending*> gathering_;

    std::mutex stopMutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

HttpServer::HttpServer(HttpLimits limits, Handler handler)
    : impl_(std::make_unique<Impl>(limits, std::move(handler)))
{
}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& host, int port)
{
    return impl_->Bind(host, port);
}

bool HttpServer::Run()
{
    return impl_->Run();
}

void HttpServer::Stop()
{
    impl_->Stop();
}
} // namespace vserver
