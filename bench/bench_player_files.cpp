// The player's records: sc.dat holds one section per scenario ever played, and reading it
// must cost the same per section however many there are (one pass over the file). 20,000
// sections should load in well under a second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/UserFolderService.h"
#include "data/SIM_HighScores.h"

namespace
{
std::string MakeRecords(std::int64_t sections)
{
    std::string text;
    for (std::int64_t i = 0; i < sections; ++i)
    {
        text += "\n[skirmish_" + std::to_string(i) +
                "]\ntutorial = 0\nsurvival = 0\nbeaten_easy = 1\nbeaten_medium = 0\n"
                "beaten_hard = 0\nhighest_honor_easy = " +
                std::to_string(i % 997) + "\nhighest_honor_medium = 0\nhighest_honor_hard = 0\n";
    }
    return text;
}

void LoadRecords(benchmark::State& state)
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("veltrane_bench_records_" + std::to_string(state.range(0)));
    std::filesystem::create_directories(root);
    {
        std::ofstream out(root / "sc.dat", std::ios::binary);
        out << MakeRecords(state.range(0));
    }
    UserFolders().UseUserRoot(root.string());
    for (auto _ : state)
    {
        ReleaseHighScores();
        benchmark::DoNotOptimize(GetHighScores().GetAllProgress().size());
    }
    ReleaseHighScores();
    UserFolders().UseUserRoot("");
    std::filesystem::remove_all(root);
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(LoadRecords)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
} // namespace
