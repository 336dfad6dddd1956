// Cost of one battle frame of simulation, headless, by the number of ships: a seeded battle of
// starter designs (a quarter of them fighters) on a map sized for them, stepped with a fixed
// frame time. The two blocks face each other with their front ranks within gun range and hold
// their places (there is no ship AI to close in yet), so the frames measured are frames of a
// fight: weapons choosing targets and firing, bullets flying and hitting. Reports the mean
// milliseconds per frame, the bullets in flight and, for 2,000 ships, the ratio to the
// 1,000-ship frame. Run from the install folder (the repository root).
#include <benchmark/benchmark.h>

#include "StarterDataSupport.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_Ship.h"

namespace
{
std::map<int, double>& MeanFrameMs()
{
    static std::map<int, double> means;
    return means;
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

void BM_BattleFrame(benchmark::State& state)
{
    const int shipCount = static_cast<int>(state.range(0));
    std::filesystem::current_path(VELTRANE_SOURCE_DIR);
    const std::string root = (std::filesystem::temp_directory_path() /
                              ("veltrane_bench_battle_" + std::to_string(::getpid())))
                                 .string();
    {
        testsupport::StarterData data(root);
        BattleViewHook().InstallNull();
        SIM_Scenario* scenario = testsupport::StarterData::FindScenario("skirmish_convoy");
        if (scenario == nullptr)
        {
            state.SkipWithError("no scenario");
            return;
        }
        // A map with room for the fleets, and no enemy fleet read from the scenario's files.
        const float side = 60.0f * std::sqrt(static_cast<float>(shipCount)) * 3.0f + 1000.0f;
        scenario->mapsizex = side * 1.5f;
        scenario->mapsizey = side;
        scenario->generated = true;
        static const char* const kPlayer[4] = {"ai_fed_line", "ai_fed_escort", "ai_fed_raider",
                                               "ai_fed_interceptor"};
        static const char* const kEnemy[4] = {"ai_kor_line", "ai_kor_escort", "ai_kor_raider",
                                              "ai_kor_interceptor"};
        SIM_DeployedFleet player;
        SIM_DeployedFleet enemy;
        // The front ranks 250 apart in the middle of the map, each block behind its front.
        const float middle = side * 0.75f;
        FillSide(player, shipCount / 2, middle - 125.0f, side, 90.0f, kPlayer, -1.0f);
        FillSide(enemy, shipCount - shipCount / 2, middle + 125.0f, side, 270.0f, kEnemy, 1.0f);
        auto battle = std::make_unique<SIM_Battle>();
        battle->SetSeed(42);
        battle->Start(scenario, &player, &enemy, false);
        for (SIM_Ship* ship : battle->AllShips())
        {
            ship->throttle = 0.0f; // held in place
        }
        SIM_BattleFrame frame;
        // Past the warp-in, so every ship is active.
        for (int i = 0; i < 200; ++i)
        {
            frame = frame.Next(1000.0f / 60.0f, 1.0f);
            battle->Step(frame);
        }
        std::int64_t frames = 0;
        double seconds = 0.0;
        for (auto _ : state)
        {
            frame = frame.Next(1000.0f / 60.0f, 1.0f);
            const auto start = std::chrono::steady_clock::now();
            battle->Step(frame);
            seconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++frames;
        }
        const double meanMs = frames > 0 ? seconds * 1000.0 / static_cast<double>(frames) : 0.0;
        MeanFrameMs()[shipCount] = meanMs;
        state.counters["mean_ms_per_frame"] = meanMs;
        state.counters["ships"] = static_cast<double>(battle->ShipCount());
        state.counters["bullets_in_flight"] = static_cast<double>(battle->GetLiveBulletCount());
        if (shipCount == 2000 && MeanFrameMs().count(1000) && MeanFrameMs()[1000] > 0.0)
        {
            state.counters["ratio_to_1000"] = meanMs / MeanFrameMs()[1000];
        }
        battle.reset();
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_BattleFrame)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
} // namespace
