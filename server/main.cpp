// veltrane-server: the game's own web service.
//   veltrane-server [--port N] [--data DIR] [--host ADDRESS] [--seed DIR]
//                   [--survival-key KEY] [--trace FILE]
// --port 0 picks a free port and prints it as the first line. SIGTERM or SIGINT stops it.
#include "ServerApp.h"
#include "SqliteStore.h"
#include "online/SurvivalCheck.h"

#include <httplib.h>

#include <pthread.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

namespace
{
int Usage()
{
    std::cerr << "usage: veltrane-server [--port N] [--data DIR] [--host ADDRESS] [--seed DIR] "
                 "[--survival-key KEY] [--trace FILE]\n";
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    int port = 8080;
    std::string host = "127.0.0.1";
    std::string data = "server-data";
    std::string seed = VELTRANE_SEED_DIR;
    std::string trace;
    std::uint32_t key = kDefaultSurvivalCheckKey;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
        {
            return Usage();
        }
        const std::string value = argv[++i];
        if (arg == "--port")
        {
            char* end = nullptr;
            const long number = std::strtol(value.c_str(), &end, 10);
            if (*end != '\0' || number < 0 || number > 65535)
            {
                return Usage();
            }
            port = static_cast<int>(number);
        }
        else if (arg == "--data")
        {
            data = value;
        }
        else if (arg == "--host")
        {
            host = value;
        }
        else if (arg == "--seed")
        {
            seed = value;
        }
        else if (arg == "--survival-key")
        {
            key = ParseSurvivalCheckKey(value.c_str());
        }
        else if (arg == "--trace")
        {
            trace = value;
        }
        else
        {
            return Usage();
        }
    }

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
    vserver::ServerApp app(store, {data, key, trace});
    if (store.IsEmpty() && !seed.empty() && std::filesystem::exists(seed))
    {
        if (!app.Seed(seed))
        {
            std::cerr << "veltrane-server: some seed lines were unusable\n";
        }
    }

    httplib::Server server;
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);
    // An idle kept-alive connection holds up a stop for this long.
    server.set_keep_alive_timeout(1);
    app.Install(server);
    int bound = port;
    if (port == 0)
    {
        bound = server.bind_to_any_port(host);
    }
    else if (!server.bind_to_port(host, port))
    {
        bound = -1;
    }
    if (bound <= 0)
    {
        std::cerr << "veltrane-server: cannot listen on " << host << ":" << port << "\n";
        return 1;
    }
    std::cout << bound << std::endl;

    std::thread stopper(
        [&]
        {
            int signalNumber = 0;
            sigwait(&stopSignals, &signalNumber);
            server.stop();
        });
    server.listen_after_bind();
    // A stop that came from elsewhere still ends the signal thread.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    std::cerr << "veltrane-server: stopped\n";
    return 0;
}
