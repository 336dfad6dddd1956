// The challenge list with 5,000 challenges on the server: a refresh from the loopback server
// to the rebuilt table, and a header click that sorts the 5,000 rows. Goals: the refresh from
// the finished download to the rebuilt table within 150 ms, a sort within 20 ms.
//
// Run headless from the repository root (the install folder), after a release build:
//   SDL_VIDEODRIVER=offscreen build/release/bench/bench_challenges
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "ServerProcess.h"
#include "SqliteStore.h"
#include "app/UserFolderService.h"
#include "engine/D3DEngine.h"
#include "engine/GVertexBuffer.h"
#include "engine/GameWindow.h"
#include "engine/LibTextRenderer.h"
#include "engine/MathFunctions.h"
#include "engine/SIM_Internet.h"
#include "engine/ScreenSize.h"
#include "gui/GUI_WindowManager.h"
#include "online/GUI_ChallengeListClientWindow.h"
#include "online/SIM_ChallengeDatabase.h"
#include "online/SIM_Server.h"

namespace
{
namespace fs = std::filesystem;
constexpr int kChallenges = 5000;

struct Bench
{
    fs::path root;
    std::unique_ptr<testsupport::ServerProcess> server;
    std::unique_ptr<GUI_ChallengeListClientWindow> table;

    Bench()
    {
        root =
            fs::temp_directory_path() / ("veltrane_bench_challenges_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "user/web/challenges");
        const fs::path data = root / "serverdata";
        fs::create_directories(data);
        {
            vserver::SqliteStore store((data / "veltrane.sqlite").string());
            if (!store.IsOpen())
                throw std::runtime_error("no server database");
            for (int i = 0; i < kChallenges; ++i)
            {
                vserver::ChallengeRow row;
                row.senderId = "bench" + std::to_string(i % 97);
                row.sender = "captain" + std::to_string(i % 97);
                row.recipient = "all";
                row.taunt = "Fleet " + std::to_string(i) + " waits for you, come and try";
                row.map = "Field " + std::to_string(i % 13);
                row.race = i % 2 ? "federation" : "rebels";
                row.date = "2026-" + std::to_string(1 + i % 12) + "-" + std::to_string(1 + i % 28);
                row.filled = 1;
                store.AddChallenge(row);
            }
        }
        server = std::make_unique<testsupport::ServerProcess>(data.string());
        if (server->port() <= 0)
            throw std::runtime_error("the server did not start");
        SIM_Internet& internet = GetInternet();
        internet.SetServer("http", "127.0.0.1", server->port());
        internet.SetTimeouts(2000, 20000);
        internet.SetUserFolder(root.string());
        UserFolders().UseUserRoot((root / "user").string());
        GetServer().WriteUserName("bencher");
        GetServer().ApplyUserName("bencher");

        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        InitTrigTables();
        CreateGameWindow(true);
        ScreenSize() = {1024, 768};
        if (!GetD3DEngine().Init(1024, 768, true))
            throw std::runtime_error("no headless device (SDL_VIDEODRIVER=offscreen)");
        GlobalVertexBuffer().Init(5000, true);
        LibTextRenderer& text = GetTextRenderer();
        text.Init();
        text.AddFont("data/fonts/zekton16.dds.dat", "zekton16.dds", 16, 24).SetLetterSpacing(1);

        table = std::make_unique<GUI_ChallengeListClientWindow>(false);
        table->SetRect(12, 88, 1012, 641);
        table->filters = {false, false, false, true};
        table->SetupColumns();
    }
    ~Bench()
    {
        table.reset();
        GetChallengeDatabase().Clear();
        server.reset();
        UserFolders().UseUserRoot("");
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Bench& Setup()
{
    static Bench bench;
    return bench;
}

void ForgetTheList(Bench& bench)
{
    GetChallengeDatabase().Clear();
    std::error_code ec;
    fs::remove(GetChallengeDatabase().ListPath(), ec);
}

// What REFRESH does, the loopback download included: the worker's merge into an empty list
// (every challenge new), then the table rebuilt newest first.
void RefreshFromTheServer(benchmark::State& state)
{
    Bench& bench = Setup();
    for (auto _ : state)
    {
        state.PauseTiming();
        ForgetTheList(bench);
        state.ResumeTiming();
        if (!GetChallengeDatabase().Refresh())
            state.SkipWithError("the refresh failed");
        bench.table->FinishDownload();
        benchmark::DoNotOptimize(bench.table->listedCount);
    }
    state.counters["listed"] = bench.table->listedCount;
}
BENCHMARK(RefreshFromTheServer)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the finished download on: the 5,000 lines read and merged, the list kept, the table
// rebuilt and sorted newest first. The answer was fetched once, outside the timing.
void RefreshAfterTheDownload(benchmark::State& state)
{
    Bench& bench = Setup();
    const std::string answer = (bench.root / "answer.txt").string();
    if (!GetServer().GetMyChallenges(0, answer))
    {
        state.SkipWithError("no answer from the server");
        return;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        ForgetTheList(bench);
        fs::copy_file(answer, GetChallengeDatabase().ListPath(),
                      fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        SIM_ChallengeDatabase& database = GetChallengeDatabase();
        database.LoadLocalList();
        database.SaveLocalList();
        bench.table->FinishDownload();
        benchmark::DoNotOptimize(bench.table->listedCount);
    }
    state.counters["records"] = static_cast<double>(GetChallengeDatabase().Records().size());
}
BENCHMARK(RefreshAfterTheDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

// One header click on the filled table: the stable sort of 5,000 rows and the visible rows
// rebuilt.
void SortByColumn(benchmark::State& state)
{
    Bench& bench = Setup();
    ForgetTheList(bench);
    if (!GetChallengeDatabase().Refresh())
    {
        state.SkipWithError("the refresh failed");
        return;
    }
    bench.table->FinishDownload();
    const int column = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        bench.table->SetSortColumn(column);
        benchmark::DoNotOptimize(bench.table->rows.size());
    }
    state.counters["rows"] = static_cast<double>(bench.table->records.size());
}
BENCHMARK(SortByColumn)
    ->Arg(GUI_ChallengeListClientWindow::Id)
    ->Arg(GUI_ChallengeListClientWindow::Sender)
    ->Arg(GUI_ChallengeListClientWindow::Taunt)
    ->Arg(GUI_ChallengeListClientWindow::Date)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
} // namespace
