// The real veltrane-server under load on a loopback port: 200 clients each asking for a
// challenge check on a fresh connection, back to back, for a few seconds; once alone and once
// while 64 slow clients keep connections open by sending a header line now and then. The
// counters give the latency tail (p50, p99, max in ms), errors and requests per second.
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
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
using testsupport::RawConnection;

constexpr int kClients = 200;
constexpr int kSlowClients = 64;
constexpr auto kRunFor = std::chrono::seconds(6);

std::string ServerBinary()
{
    const char* other = std::getenv("VELTRANE_BENCH_SERVER");
    return other ? other : "";
}

// One request on a fresh connection; false when it failed or no whole answer came.
bool OneRequest(int port, int challenge)
{
    RawConnection connection(port);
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

// Keeps kSlowClients connections hanging on: each sends an unfinished request head and then
// one more header line a second; one that the server cuts off is opened again.
class SlowClients
{
public:
    explicit SlowClients(int port) : port_(port)
    {
        thread_ = std::thread([this] { Run(); });
    }
    ~SlowClients()
    {
        stop_ = true;
        thread_.join();
    }

private:
    void Run()
    {
        std::vector<std::unique_ptr<RawConnection>> open(kSlowClients);
        while (!stop_)
        {
            for (auto& connection : open)
            {
                if (!connection || !connection->Send("X-Slow: 1\r\n"))
                {
                    connection = std::make_unique<RawConnection>(port_);
                    connection->Send("GET /veltrane/server/check_challenge.php?&vltid=1 "
                                     "HTTP/1.1\r\nHost: 127.0.0.1\r\n");
                }
            }
            for (int i = 0; i < 10 && !stop_; ++i)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
    }

    int port_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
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

void RunLoad(benchmark::State& state, bool withSlowClients)
{
    DataFolder data;
    testsupport::ServerProcess server(data.Data(), {}, ServerBinary());
    if (server.port() <= 0)
    {
        state.SkipWithError("the server did not start");
        return;
    }
    std::unique_ptr<SlowClients> slow;
    if (withSlowClients)
    {
        slow = std::make_unique<SlowClients>(server.port());
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    for (auto _ : state)
    {
        std::mutex mutex;
        std::vector<double> latencies;
        std::atomic<int> errors = 0;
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
                        if (!OneRequest(server.port(), 1 + (c + i) % 60))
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
    }
}

void BM_ServerLoad(benchmark::State& state)
{
    RunLoad(state, false);
}
BENCHMARK(BM_ServerLoad)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void BM_ServerLoadWithSlowClients(benchmark::State& state)
{
    RunLoad(state, true);
}
BENCHMARK(BM_ServerLoadWithSlowClients)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
} // namespace
