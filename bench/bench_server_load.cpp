// The real veltrane-server under load on a loopback port: 200 clients each asking for a
// challenge check on a fresh connection, back to back, for a few seconds, while 8 posters
// post challenges (an id, then the fleet's upload) as the game does. Once alone, and then
// while strangers hang on:
//   - slow clients keep connections open by sending a header line now and then;
//   - slow uploads announce a 2 MiB body and send it a little at a time;
// each one the server cuts off is opened again. The strangers come from one address, or are
// spread over many. The counters give the latency tail of the checks (p50, p99, max in ms),
// their errors and rate, and the posts tried and accepted.
//
// Every client has a loopback address of its own kind: the checking clients share 50
// addresses, each poster has one, and the strangers theirs.
//
// VELTRANE_BENCH_SERVER names another build of the server program to measure instead.
#include "RawConnection.h"
#include "ServerProcess.h"

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
using testsupport::RawConnection;

constexpr int kClients = 200;
constexpr int kClientAddresses = 50;
constexpr int kPosters = 8;
// Longer than the server's 10 s request time, so strangers it cuts off come back within it.
constexpr auto kRunFor = std::chrono::seconds(12);
// What a slow upload announces: 2 MiB, near the largest body the server takes.
constexpr std::size_t kSlowUploadLength = 2 * 1024 * 1024;
constexpr std::size_t kNameField = 32;

std::string ServerBinary()
{
    const char* other = std::getenv("VELTRANE_BENCH_SERVER");
    return other ? other : "";
}

std::string ClientAddress(int client)
{
    return "127.0.1." + std::to_string(1 + client % kClientAddresses);
}

std::string PosterAddress(int poster)
{
    return "127.0.2." + std::to_string(1 + poster);
}

std::string StrangerAddress(int stranger, int addresses)
{
    return "127.0.3." + std::to_string(1 + stranger % addresses);
}

// One request on a fresh connection; false when it failed or no whole answer came.
bool OneRequest(int port, int challenge, const std::string& source)
{
    RawConnection connection(port, source);
    if (!connection.IsOpen())
    {
        return false;
    }
    if (!connection.Send(
            "GET /veltrane/server/check_challenge.php?&vltid=" + std::to_string(challenge) +
            " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"))
    {
        return false;
    }
    const std::string answer = connection.ReadAnswer(30000);
    return RawConnection::Status(answer) == 200 &&
           RawConnection::Body(answer).find("response,") != std::string::npos;
}

struct Strangers
{
    int slowClients = 0;
    int slowUploads = 0;
    int addresses = 1;
};

// Keeps the strangers' connections hanging on: a slow client sends an unfinished request
// head and then one more header line a second; a slow upload announces 2 MiB and
// sends 100 bytes of it a second. One that the server cuts off is opened again.
class SlowStrangers
{
public:
    SlowStrangers(int port, Strangers strangers) : port_(port), strangers_(strangers)
    {
        thread_ = std::thread([this] { Run(); });
    }
    ~SlowStrangers()
    {
        stop_ = true;
        thread_.join();
    }
    int Opened() const { return opened_; }

private:
    void Run()
    {
        const int count = strangers_.slowClients + strangers_.slowUploads;
        std::vector<std::unique_ptr<RawConnection>> open(static_cast<std::size_t>(count));
        const std::string trickle(100, 'x');
        while (!stop_)
        {
            for (int i = 0; i < count; ++i)
            {
                auto& connection = open[static_cast<std::size_t>(i)];
                const bool upload = i >= strangers_.slowClients;
                if (connection && connection->Send(upload ? trickle : "X-Slow: 1\r\n"))
                {
                    continue;
                }
                connection = std::make_unique<RawConnection>(
                    port_, StrangerAddress(i, strangers_.addresses));
                ++opened_;
                connection->Send(upload
                                     ? "POST /veltrane/server/postchallenge.php HTTP/1.1\r\nHost: "
                                       "127.0.0.1\r\nContent-Type: application/octet-stream\r\n"
                                       "Content-Length: " +
                                           std::to_string(kSlowUploadLength) + "\r\n\r\n" + trickle
                                     : "GET /veltrane/server/check_challenge.php?&vltid=1 "
                                       "HTTP/1.1\r\nHost: 127.0.0.1\r\n");
            }
            for (int i = 0; i < 10 && !stop_; ++i)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
    }

    int port_;
    Strangers strangers_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> opened_ = 0;
    std::thread thread_;
};

// A player who posts challenges as the game does: an id for the challenge, then its fleet's
// upload from the same address.
class Poster
{
public:
    Poster(int port, int number) : port_(port), source_(PosterAddress(number))
    {
        static constexpr char kHex[] = "0123456789abcdef";
        std::random_device device;
        for (int i = 0; i < 32; ++i)
        {
            account_ += kHex[device() % 16];
        }
        name_ = "poster" + std::to_string(number) + "x" + account_.substr(0, 6);
        fleet_.assign(16 * 1024, 'f');
    }

    bool SignUp()
    {
        return Get("setusername.php?&id=" + account_ + "&username=" + name_)
                   .find("response,true") != std::string::npos;
    }

    // One post; counts what happened.
    void Post(std::atomic<int>& tried, std::atomic<int>& accepted, std::atomic<int>& noId)
    {
        const std::string answer = Get("addchal136.php?&sen=" + account_ + "&use=" + name_ +
                                       "&rec=all&tau=load&map=skirmish_convoy&race=Terran&parent=");
        const std::size_t at = answer.find("response,");
        const std::string id = at == std::string::npos
                                   ? std::string()
                                   : answer.substr(at + 9, answer.find('\n', at) - at - 9);
        if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos)
        {
            ++noId;
            return;
        }
        ++tried;
        std::string body = id;
        body.resize(kNameField, '\0');
        body += fleet_;
        RawConnection connection(port_, source_);
        connection.Send("POST /veltrane/server/postchallenge.php HTTP/1.1\r\nHost: "
                        "127.0.0.1\r\nContent-Type: application/octet-stream\r\nConnection: "
                        "close\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\n\r\n" + body);
        const std::string reply = connection.ReadAnswer(30000);
        if (RawConnection::Status(reply) == 200 &&
            RawConnection::Body(reply).find("response,true") != std::string::npos)
        {
            ++accepted;
        }
    }

private:
    std::string Get(const std::string& script)
    {
        RawConnection connection(port_, source_);
        if (!connection.Send("GET /veltrane/server/" + script +
                             " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"))
        {
            return {};
        }
        return RawConnection::Body(connection.ReadAnswer(30000));
    }

    int port_;
    std::string source_;
    std::string account_;
    std::string name_;
    std::string fleet_;
};

// A fresh data folder for each run, removed afterwards.
class DataFolder
{
public:
    DataFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vlt-load-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
        {
            path_ = pattern;
        }
    }
    ~DataFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string Data() const { return (path_ / "serverdata").string(); }

private:
    std::filesystem::path path_;
};

double LoadAverage()
{
    double load[1] = {0};
    return ::getloadavg(load, 1) == 1 ? load[0] : -1;
}

void RunLoad(benchmark::State& state, Strangers strangers)
{
    DataFolder data;
    testsupport::ServerProcess server(data.Data(), {}, ServerBinary());
    if (server.port() <= 0)
    {
        state.SkipWithError("the server did not start");
        return;
    }
    std::vector<std::unique_ptr<Poster>> posters;
    for (int p = 0; p < kPosters; ++p)
    {
        posters.push_back(std::make_unique<Poster>(server.port(), p));
        if (!posters.back()->SignUp())
        {
            state.SkipWithError("a poster could not sign up");
            return;
        }
    }
    std::unique_ptr<SlowStrangers> slow;
    if (strangers.slowClients + strangers.slowUploads > 0)
    {
        slow = std::make_unique<SlowStrangers>(server.port(), strangers);
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    for (auto _ : state)
    {
        std::mutex mutex;
        std::vector<double> latencies;
        std::atomic<int> errors = 0;
        std::atomic<int> tried = 0;
        std::atomic<int> accepted = 0;
        std::atomic<int> noId = 0;
        const double loadBefore = LoadAverage();
        const auto start = Clock::now();
        const auto until = start + kRunFor;
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c)
        {
            clients.emplace_back(
                [&, c]
                {
                    std::vector<double> mine;
                    for (int i = 0; Clock::now() < until; ++i)
                    {
                        const auto before = Clock::now();
                        if (!OneRequest(server.port(), 1 + (c + i) % 60, ClientAddress(c)))
                        {
                            ++errors;
                        }
                        mine.push_back(
                            std::chrono::duration<double, std::milli>(Clock::now() - before)
                                .count());
                    }
                    std::lock_guard lock(mutex);
                    latencies.insert(latencies.end(), mine.begin(), mine.end());
                });
        }
        for (auto& poster : posters)
        {
            clients.emplace_back(
                [&, p = poster.get()]
                {
                    while (Clock::now() < until)
                    {
                        p->Post(tried, accepted, noId);
                        std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    }
                });
        }
        for (std::thread& client : clients)
        {
            client.join();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::sort(latencies.begin(), latencies.end());
        const auto at = [&](double fraction)
        {
            return latencies.empty()
                       ? 0.0
                       : latencies[std::min(latencies.size() - 1,
                                            static_cast<std::size_t>(fraction * latencies.size()))];
        };
        state.counters["requests"] = static_cast<double>(latencies.size());
        state.counters["errors"] = errors.load();
        state.counters["req_per_s"] = static_cast<double>(latencies.size()) / seconds;
        state.counters["p50_ms"] = at(0.50);
        state.counters["p99_ms"] = at(0.99);
        state.counters["max_ms"] = latencies.empty() ? 0.0 : latencies.back();
        state.counters["posts_tried"] = tried.load();
        state.counters["posts_accepted"] = accepted.load();
        state.counters["posts_no_id"] = noId.load();
        state.counters["stranger_opens"] = slow ? slow->Opened() : 0;
        state.counters["load_avg"] = (loadBefore + LoadAverage()) / 2;
    }
}

void BM_ServerLoad(benchmark::State& state)
{
    RunLoad(state, {});
}
BENCHMARK(BM_ServerLoad)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void BM_ServerLoadWithSlowClients(benchmark::State& state)
{
    RunLoad(state, {64, 0, 1});
}
BENCHMARK(BM_ServerLoadWithSlowClients)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// 32 uploads of 2 MiB announce 64 MiB; 40 more than that.
void BM_ServerLoadWithSlowUploads(benchmark::State& state)
{
    RunLoad(state, {0, static_cast<int>(state.range(0)), 1});
}
BENCHMARK(BM_ServerLoadWithSlowUploads)
    ->Arg(32)
    ->Arg(40)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// Both kinds at once, spread over 32 addresses as several strangers (or one with many
// addresses) would.
void BM_ServerLoadWithSlowStrangersSpread(benchmark::State& state)
{
    RunLoad(state, {64, 32, 32});
}
BENCHMARK(BM_ServerLoadWithSlowStrangersSpread)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
} // namespace
