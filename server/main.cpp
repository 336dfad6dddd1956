// veltrane-server: the game's own web service.
//   veltrane-server [--port N] [--data DIR] [--host ADDRESS] [--seed DIR]
//                   [--survival-key KEY] [--trace FILE] [--request-timeout-ms MS]
//                   [--upload-window-ms MS] [--max-database-kb KB] [--game-folder DIR]
//                   [--max-connections N] [--max-downloads-per-address N]
// --port 0 picks a free port and prints it as the first line. SIGTERM or SIGINT stops it.
// --request-timeout-ms: the time a whole request (head and body) may take (10000).
// --upload-window-ms: how long an issued challenge id waits for its upload (120000).
// --max-database-kb: caps the database, as a small disk would (0, uncapped).
// --game-folder: the game's install folder, whose data/races/ names the races a campaign fleet
//   may be of (the folder the server was built from).
// --max-connections: open connections past which idle ones give way to new ones (4096).
// --max-downloads-per-address: files one address may be sent at once (16).
#include "HttpServer.h"
#include "ServerApp.h"
#include "SqliteStore.h"
#include "online/SurvivalCheck.h"

#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

namespace
{
int Usage()
{
    std::cerr << "usage: veltrane-server [--port N] [--data DIR] [--host ADDRESS] [--seed DIR] "
                 "[--survival-key KEY] [--trace FILE] [--request-timeout-ms MS] "
                 "[--upload-window-ms MS] [--max-database-kb KB] [--game-folder DIR] "
                 "[--max-connections N] [--max-downloads-per-address N]\n";
    return 2;
}

// A whole number in [low, high], or nothing.
std::optional<long long> Number(const std::string& text, long long low, long long high)
{
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || number < low || number > high)
    {
        return std::nullopt;
    }
    return number;
}

// What the command line asks for.
struct Options
{
    int port = 8080;
    std::string host = "127.0.0.1";
    std::string seed = VELTRANE_SEED_DIR;
    std::string gameFolder = VELTRANE_GAME_DIR;
    vserver::HttpLimits limits;
    vserver::ServerSettings settings;
    long long maxDatabaseKb = 0;

    Options()
    {
        limits.maxBodyBytes = vserver::ServerApp::kMaxUploadBody;
        settings.dataFolder = "server-data";
        settings.survivalKey = kDefaultSurvivalCheckKey;
    }
};

// The options of the command line, or nothing when one is unknown, lacks its value or has a
// number out of its range.
std::optional<Options> ReadOptions(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
        {
            return std::nullopt;
        }
        const std::string value = argv[++i];
        // The numbered options: each its range and where it goes.
        const auto number = [&](long long low, long long high, auto store)
        {
            const auto read = Number(value, low, high);
            if (read)
            {
                store(*read);
            }
            return read.has_value();
        };
        bool ok = true;
        if (arg == "--port")
        {
            ok = number(0, 65535, [&](long long n) { o.port = static_cast<int>(n); });
        }
        else if (arg == "--request-timeout-ms")
        {
            ok = number(100, 600000,
                        [&](long long n) { o.limits.requestTimeoutMs = static_cast<int>(n); });
        }
        else if (arg == "--upload-window-ms")
        {
            ok = number(1, 7LL * 24 * 60 * 60 * 1000,
                        [&](long long n) { o.settings.uploadWindowMs = n; });
        }
        else if (arg == "--max-database-kb")
        {
            ok = number(0, 1LL << 40, [&](long long n) { o.maxDatabaseKb = n; });
        }
        else if (arg == "--max-connections")
        {
            ok =
                number(1, 1000000,
                       [&](long long n) { o.limits.maxConnections = static_cast<std::size_t>(n); });
        }
        else if (arg == "--max-downloads-per-address")
        {
            ok = number(1, 100000,
                        [&](long long n)
                        { o.limits.downloadsPerAddress = static_cast<unsigned>(n); });
        }
        else if (arg == "--data")
        {
            o.settings.dataFolder = value;
        }
        else if (arg == "--host")
        {
            o.host = value;
        }
        else if (arg == "--seed")
        {
            o.seed = value;
        }
        else if (arg == "--game-folder")
        {
            o.gameFolder = value;
        }
        else if (arg == "--survival-key")
        {
            o.settings.survivalKey = ParseSurvivalCheckKey(value.c_str());
        }
        else if (arg == "--trace")
        {
            o.settings.traceFile = value;
        }
        else
        {
            ok = false;
        }
        if (!ok)
        {
            return std::nullopt;
        }
    }
    return o;
}
} // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = ReadOptions(argc, argv);
    if (!options)
    {
        return Usage();
    }
    vserver::ServerSettings settings = options->settings;
    const std::string data = settings.dataFolder;

    // Signals are taken by one thread of our own, which stops the server in order.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    std::filesystem::permissions(data, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    vserver::SqliteStore store((std::filesystem::path(data) / "veltrane.sqlite").string());
    if (!store.IsOpen())
    {
        return 1;
    }
    settings.races = vserver::ServerApp::ReadGameRaces(options->gameFolder);
    if (settings.races.empty())
    {
        std::cerr << "veltrane-server: no races in " << options->gameFolder
                  << "/data/races; no campaign fleet can be described\n";
    }
    vserver::ServerApp app(store, settings);
    if (store.IsEmpty() && !options->seed.empty() && std::filesystem::exists(options->seed))
    {
        if (!app.Seed(options->seed))
        {
            std::cerr << "veltrane-server: some seed lines were unusable\n";
        }
    }
    if (!app.Mend())
    {
        std::cerr << "veltrane-server: the data folder could not be mended\n";
    }
    if (!store.LimitSize(options->maxDatabaseKb))
    {
        std::cerr << "veltrane-server: the database cap could not be set\n";
    }

    vserver::HttpServer server(options->limits, [&app](const vserver::HttpRequest& request)
                               { return app.Handle(request); });
    const int bound = server.Bind(options->host, options->port);
    if (bound <= 0)
    {
        std::cerr << "veltrane-server: cannot listen on " << options->host << ":" << options->port
                  << "\n";
        return 1;
    }
    std::cout << bound << std::endl;

    std::thread stopper(
        [&]
        {
            int signalNumber = 0;
            sigwait(&stopSignals, &signalNumber);
            server.Stop();
        });
    const bool served = server.Run();
    // A stop that came from elsewhere still ends the signal thread.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    if (!served)
    {
        std::cerr << "veltrane-server: the HTTP front could not start\n";
        return 1;
    }
    std::cerr << "veltrane-server: stopped\n";
    return 0;
}
