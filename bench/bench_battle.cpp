// Cost of one battle frame of simulation, headless, by the number of ships: a seeded battle of
// starter designs (a quarter of them fighters) on a map sized for them, stepped with a fixed
// frame time. The two blocks face each other with their front ranks within gun range and hold
// their places (there is no ship AI to close in yet), so the frames measured are frames of a
// fight: weapons choosing targets and firing, bullets flying and hitting. Every row reports the
// same counters (the CSV and JSON reports need one set for all rows): the mean milliseconds per
// frame, the slowest run, the ships, the bullets in flight, the 1,000-ship frame of the same run
// of the same lookup (ms_1000) and the row's frame over it (ratio_to_1000, the figure the
// 2,000-ship rows are judged by); both are 0 where no 1,000-ship frame was measured before the
// row. Run from the install folder (the repository root).
//
// Every size steps the same frames of its battle (a fixed count after the warp-in), so the
// sizes compare the same stretch of battle; a frame is timed in the thread's own CPU time,
// and of five identical runs the quietest counts, so other work on a shared machine
// disturbs the figures as little as it can. BM_BattleFrameWalk is the same battle with the
// collision neighbours found by walking every avoider, for comparison with the grid.
#include <benchmark/benchmark.h>

#include "StarterDataSupport.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/SIM_AvoiderIndex.h"
#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleSession.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_Ship.h"
#include "engine/GRandom.h"

namespace
{
constexpr int kWarmUpFrames = 200;
constexpr int kMeasuredFrames = 1500;
constexpr int kRuns = 5;

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Best mean frame time by ship count, per lookup.
std::map<std::string, std::map<int, double>>& MeanFrameMs()
{
    static std::map<std::string, std::map<int, double>> means;
    return means;
}

// The counters of one row; every benchmark here reports all of them.
struct Row
{
    double meanMs = 0.0;
    double slowestMs = 0.0;
    std::size_t ships = 0;
    int bullets = 0;
    double ms1000 = 0.0;
};

void Report(benchmark::State& state, const Row& row)
{
    state.counters["mean_ms_per_frame"] = row.meanMs;
    state.counters["slowest_run_ms"] = row.slowestMs;
    state.counters["ships"] = static_cast<double>(row.ships);
    state.counters["bullets_in_flight"] = static_cast<double>(row.bullets);
    state.counters["ms_1000"] = row.ms1000;
    state.counters["ratio_to_1000"] = row.ms1000 > 0.0 ? row.meanMs / row.ms1000 : 0.0;
}

// One side: n ships in a block whose front rank stands at x0 and whose further ranks go
// back in the given direction (+1 or -1), a quarter of them fighters.
void FillSide(SIM_DeployedFleet& fleet, int n, float x0, float mapHeight, float heading,
              const char* const designs[4], float back)
{
    const int rows = std::max(1, static_cast<int>(std::sqrt(static_cast<float>(n))));
    const float spacing = 60.0f;
    for (int i = 0; i < n; ++i)
    {
        auto record = std::make_unique<SIM_DeployedShip>();
        record->design = designs[i % 4];
        record->shipid = i + 1;
        record->x = x0 + static_cast<float>(i / rows) * spacing * back;
        record->y = mapHeight / 2.0f + (static_cast<float>(i % rows) - rows / 2.0f) * spacing;
        record->angle = heading;
        record->quantity = 1;
        fleet.AddShip(std::move(record));
    }
}

// The two fleets of a battle of n ships and the map they need.
struct SizedBattle
{
    explicit SizedBattle(int n)
        : shipCount(n), side(60.0f * std::sqrt(static_cast<float>(n)) * 3.0f + 1000.0f)
    {
        static const char* const kPlayer[4] = {"ai_fed_line", "ai_fed_escort", "ai_fed_raider",
                                               "ai_fed_interceptor"};
        static const char* const kEnemy[4] = {"ai_kor_line", "ai_kor_escort", "ai_kor_raider",
                                              "ai_kor_interceptor"};
        // The front ranks 250 apart in the middle of the map, each block behind its front.
        const float middle = side * 0.75f;
        FillSide(player, n / 2, middle - 125.0f, side, 90.0f, kPlayer, -1.0f);
        FillSide(enemy, n - n / 2, middle + 125.0f, side, 270.0f, kEnemy, 1.0f);
    }

    // The mean CPU milliseconds of the measured frames of the seeded battle.
    double Measure(SIM_Scenario& scenario, SIM_AvoiderIndex::Lookup lookup)
    {
        // A map with room for the fleets, and no enemy fleet read from the scenario's files.
        scenario.mapsizex = side * 1.5f;
        scenario.mapsizey = side;
        scenario.generated = true;
        auto session = std::make_unique<SIM_BattleSession>();
        SIM_Battle* battle = &session->Battle();
        battle->Avoiders().SetLookup(lookup);
        SIM_BattleSetup setup;
        setup.seed = 42;
        setup.playerFleet = player.Clone();
        setup.enemyFleet = enemy.Clone();
        session->Start(scenario, std::move(setup));
        ships = battle->AllShips().size();
        for (SIM_Ship* ship : battle->AllShips())
        {
            ship->throttle = 0.0f; // held in place
        }
        SIM_BattleFrame frame;
        // Past the warp-in, so every ship is active.
        for (int i = 0; i < kWarmUpFrames; ++i)
        {
            frame = frame.Next(1000.0f / 60.0f, 1.0f);
            session->Battle().Step(frame);
        }
        double seconds = 0.0;
        for (int i = 0; i < kMeasuredFrames; ++i)
        {
            frame = frame.Next(1000.0f / 60.0f, 1.0f);
            const double start = ThreadSeconds();
            session->Battle().Step(frame);
            seconds += ThreadSeconds() - start;
        }
        bullets = battle->GetLiveBulletCount();
        return seconds * 1000.0 / kMeasuredFrames;
    }

    int shipCount;
    float side;
    SIM_DeployedFleet player;
    SIM_DeployedFleet enemy;
    std::size_t ships = 0;
    int bullets = 0;
};

// The starter data loaded for a benchmark, with a user folder of its own.
class BenchData
{
public:
    BenchData()
        : root_((std::filesystem::temp_directory_path() /
                 ("veltrane_bench_battle_" + std::to_string(::getpid())))
                    .string())
    {
        std::filesystem::current_path(VELTRANE_SOURCE_DIR);
        // Loading a hull shuffles its damage points with the runtime generator, and weapons
        // aim at them in that order: every benchmark loads from the same generator state, so
        // a size fights the same battle whichever benchmarks ran before it.
        GRandom::InitWithSeed(20261214);
        data_ = std::make_unique<testsupport::StarterData>(root_);
        BattleViewHook().InstallNull();
        scenario = testsupport::StarterData::FindScenario("skirmish_convoy");
    }
    ~BenchData()
    {
        data_.reset();
        std::filesystem::remove_all(root_);
    }
    BenchData(const BenchData&) = delete;
    BenchData& operator=(const BenchData&) = delete;

    SIM_Scenario* scenario = nullptr;

private:
    std::string root_;
    std::unique_ptr<testsupport::StarterData> data_;
};

// The same battle is run a few times and the quietest run counts: on a shared machine the
// others' work only ever adds time (cache and memory traffic), never takes it away.
void RunBattleBench(benchmark::State& state, SIM_AvoiderIndex::Lookup lookup, const char* key)
{
    const int shipCount = static_cast<int>(state.range(0));
    BenchData data;
    if (data.scenario == nullptr)
    {
        state.SkipWithError("no scenario");
        return;
    }
    SizedBattle battle(shipCount);
    std::vector<double> means;
    for (auto _ : state)
    {
        for (int run = 0; run < kRuns; ++run)
        {
            means.push_back(battle.Measure(*data.scenario, lookup));
        }
        state.SetIterationTime(*std::min_element(means.begin(), means.end()) / 1000.0);
    }
    const double best = *std::min_element(means.begin(), means.end());
    std::map<int, double>& table = MeanFrameMs()[key];
    table[shipCount] = best;
    Row row;
    row.meanMs = best;
    row.slowestMs = *std::max_element(means.begin(), means.end());
    row.ships = battle.ships;
    row.bullets = battle.bullets;
    row.ms1000 = table.count(1000) != 0 ? table[1000] : 0.0;
    Report(state, row);
}

void BM_BattleFrame(benchmark::State& state)
{
    RunBattleBench(state, SIM_AvoiderIndex::Lookup::GRID, "grid");
}
BENCHMARK(BM_BattleFrame)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same with the neighbour re-picks walking every avoider, for comparison.
void BM_BattleFrameWalk(benchmark::State& state)
{
    RunBattleBench(state, SIM_AvoiderIndex::Lookup::BRUTE_FORCE, "walk");
}
BENCHMARK(BM_BattleFrameWalk)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The 2,000-ship frame over the 1,000-ship frame, from runs of the two taken in turn, so a
// change in the machine's load falls on both alike. Reported as the time of the 2,000-ship
// frame; ratio_to_1000 is the figure to read.
void BM_BattleFrameRatio(benchmark::State& state)
{
    BenchData data;
    if (data.scenario == nullptr)
    {
        state.SkipWithError("no scenario");
        return;
    }
    SizedBattle small(1000);
    SizedBattle large(2000);
    double bestSmall = 0.0;
    double bestLarge = 0.0;
    double slowestLarge = 0.0;
    for (auto _ : state)
    {
        for (int run = 0; run < kRuns; ++run)
        {
            const double a = small.Measure(*data.scenario, SIM_AvoiderIndex::Lookup::GRID);
            const double b = large.Measure(*data.scenario, SIM_AvoiderIndex::Lookup::GRID);
            bestSmall = run == 0 ? a : std::min(bestSmall, a);
            bestLarge = run == 0 ? b : std::min(bestLarge, b);
            slowestLarge = std::max(slowestLarge, b);
        }
        state.SetIterationTime(bestLarge / 1000.0);
    }
    Row row;
    row.meanMs = bestLarge;
    row.slowestMs = slowestLarge;
    row.ships = large.ships;
    row.bullets = large.bullets;
    row.ms1000 = bestSmall;
    Report(state, row);
}
BENCHMARK(BM_BattleFrameRatio)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
