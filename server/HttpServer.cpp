#include "HttpServer.h"

#include "RequestDeadlines.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <unordered_map>

namespace vserver
{
namespace
{
using Milliseconds = std::chrono::milliseconds;

// The first bytes of a body are taken whatever the budgets hold, so a refused upload still
// says which challenge it was for.
constexpr std::size_t kFreeBodyBytes = 4096;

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

// One request as it is gathered: made when its request line has come, gone when it is done.
struct Pending
{
    HttpRequest request;
    bool headSeen = false;
    bool tooLarge = false;
    std::size_t charged = 0; // body bytes held against the budgets
};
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
    Impl(HttpLimits limits, Handler handler) : limits_(limits), handler_(std::move(handler)) {}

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
        // Every connection is a descriptor: take what the system allows and keep some for
        // the database and the log.
        rlimit files{};
        if (::getrlimit(RLIMIT_NOFILE, &files) == 0)
        {
            if (files.rlim_cur < files.rlim_max)
            {
                files.rlim_cur = files.rlim_max;
                ::setrlimit(RLIMIT_NOFILE, &files);
                ::getrlimit(RLIMIT_NOFILE, &files);
            }
            if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur > 128)
            {
                limits_.maxConnections =
                    std::min<std::size_t>(limits_.maxConnections, files.rlim_cur - 64);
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
        deadlines_.Start(Milliseconds(100));
        // The library's own idle timeout is whole seconds: the request's time, rounded up.
        const unsigned idleSeconds =
            static_cast<unsigned>(std::max(1, (limits_.requestTimeoutMs + 999) / 1000));
        daemon_ = MHD_start_daemon(
            MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_TURBO, 0, nullptr, nullptr,
            &Impl::OnRequest, this, MHD_OPTION_LISTEN_SOCKET, listenFd_,
            MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(std::max(1, limits_.workers)),
            MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(limits_.maxConnections),
            MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits_.connectionsPerAddress,
            MHD_OPTION_CONNECTION_TIMEOUT, idleSeconds, MHD_OPTION_CONNECTION_MEMORY_LIMIT,
            limits_.connectionMemoryBytes, MHD_OPTION_NOTIFY_CONNECTION, &Impl::OnConnection, this,
            MHD_OPTION_URI_LOG_CALLBACK, &Impl::OnRequestLine, this, MHD_OPTION_NOTIFY_COMPLETED,
            &Impl::OnCompleted, this, MHD_OPTION_END);
        if (!daemon_)
        {
            deadlines_.Stop();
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
        deadlines_.Stop();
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

    static const void* Connection(MHD_Connection* connection)
    {
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        return info ? info->socket_context : nullptr;
    }

    // A connection opened or is about to close: its deadline is kept by its socket context.
    static void OnConnection(void* cls, MHD_Connection* connection, void** socketContext,
                             MHD_ConnectionNotificationCode code)
    {
        Impl& self = Self(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED)
        {
            const MHD_ConnectionInfo* info =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            *socketContext = connection;
            if (info)
            {
                self.deadlines_.Open(connection, info->connect_fd,
                                     Milliseconds(self.limits_.requestTimeoutMs));
            }
        }
        else
        {
            self.deadlines_.Close(*socketContext);
        }
    }

    // The request line has come: the raw target, before the library takes the query apart.
    static void* OnRequestLine(void* cls, const char* uri, MHD_Connection* connection)
    {
        Impl& self = Self(cls);
        self.deadlines_.Set(Connection(connection), Milliseconds(self.limits_.requestTimeoutMs));
        auto pending = std::make_unique<Pending>();
        pending->request.target = uri ? uri : "";
        pending->request.path =
            pending->request.target.substr(0, pending->request.target.find('?'));
        return pending.release();
    }

    static void OnCompleted(void* cls, MHD_Connection* connection, void** requestContext,
                            MHD_RequestTerminationCode)
    {
        Impl& self = Self(cls);
        std::unique_ptr<Pending> pending(static_cast<Pending*>(*requestContext));
        *requestContext = nullptr;
        if (pending)
        {
            self.Release(*pending);
        }
        self.deadlines_.Set(Connection(connection), Milliseconds(self.limits_.keepAliveMs));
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
                                const char* method, const char*, const char* uploadData,
                                std::size_t* uploadSize, void** requestContext)
    {
        Impl& self = Self(cls);
        auto* pending = static_cast<Pending*>(*requestContext);
        if (!pending)
        {
            return MHD_NO;
        }
        HttpRequest& request = pending->request;
        if (!pending->headSeen)
        {
            pending->headSeen = true;
            request.method = method ? method : "";
            const MHD_ConnectionInfo* info =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            request.remoteAddress = AddressText(info ? info->client_addr : nullptr);
            MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, &Impl::AddParam,
                                        &request.params);
            const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND,
                                                             MHD_HTTP_HEADER_CONTENT_LENGTH);
            if (length && std::strtoull(length, nullptr, 10) > self.limits_.maxBodyBytes)
            {
                // Refused from the head: the library closes the connection after the answer
                // and never reads the body.
                return self.Answer(connection, Refusal(413, "The upload is too large"));
            }
            return MHD_YES;
        }
        if (*uploadSize > 0)
        {
            self.Take(*pending, uploadData, *uploadSize);
            *uploadSize = 0;
            return MHD_YES;
        }
        if (pending->tooLarge)
        {
            return self.Answer(connection, Refusal(413, "The upload is too large"));
        }
        // The request is whole: no deadline while the handler works on it.
        self.deadlines_.Clear(Connection(connection));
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
        self.deadlines_.Set(Connection(connection), Milliseconds(self.limits_.writeTimeoutMs));
        return self.Answer(connection, response);
    }

    MHD_Result Answer(MHD_Connection* connection, const HttpResponse& response)
    {
        MHD_Response* answer = MHD_create_response_from_buffer(
            response.body.size(), const_cast<char*>(response.body.data()), MHD_RESPMEM_MUST_COPY);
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

    // A piece of a body: kept while the request and the budgets have room for it; past that
    // the rest is read away and the request is refused when it is whole.
    void Take(Pending& pending, const char* data, std::size_t size)
    {
        HttpRequest& request = pending.request;
        if (pending.tooLarge || request.bodyCut)
        {
            return;
        }
        if (request.body.size() + size > limits_.maxBodyBytes)
        {
            pending.tooLarge = true;
            Release(pending);
            request.body.clear();
            return;
        }
        const std::size_t free =
            request.body.size() < kFreeBodyBytes ? kFreeBodyBytes - request.body.size() : 0;
        const std::size_t charge = size > free ? size - free : 0;
        if (charge > 0 && !Charge(request.remoteAddress, charge))
        {
            request.bodyCut = true;
            return;
        }
        pending.charged += charge;
        request.body.append(data, size);
    }

    bool Charge(const std::string& address, std::size_t bytes)
    {
        std::lock_guard lock(budgetMutex_);
        std::size_t& mine = heldByAddress_[address];
        if (held_ + bytes > limits_.maxBufferedBodyBytes ||
            mine + bytes > limits_.maxBufferedBodyBytesPerAddress)
        {
            if (mine == 0)
            {
                heldByAddress_.erase(address);
            }
            return false;
        }
        held_ += bytes;
        mine += bytes;
        return true;
    }

    void Release(Pending& pending)
    {
        if (pending.charged == 0)
        {
            return;
        }
        std::lock_guard lock(budgetMutex_);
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
    RequestDeadlines deadlines_;

    std::mutex budgetMutex_;
    std::size_t held_ = 0;
    std::unordered_map<std::string, std::size_t> heldByAddress_;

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
