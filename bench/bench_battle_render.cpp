// Frames per second of a drawn battle: a seeded battle of starter designs (a quarter of them
// fighters) stepped and drawn by the battle screen on the headless device at 1280 x 720 with
// the software renderer, the camera zoomed out over the fleets. Reports frames per second and
// the mean milliseconds per frame spent in the simulation and in drawing (the drawing includes
// waiting for the device to finish the frame), the processor time of every thread per frame
// and of the main thread alone (main_cpu_ms: the game's own work, the rasteriser's threads left
// out), and ratio_to_200, a row's main-thread time over that of the 200-ship BM_BattleRender
// of the same run, the figure a large battle is judged by (0 until that row has run; every
// row reports every counter, as the CSV and JSON reports need).
// Run from the install folder (the repository root) with LIBGL_ALWAYS_SOFTWARE=1.
#include <benchmark/benchmark.h>

#include "HeadlessScreen.h"
#include "StarterDataSupport.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <time.h>
#include <vector>

#include "app/SIM_Options.h"
#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_Ship.h"
#include "battleui/GUI_BattleGUI.h"
#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"
#include "engine/GVertexBuffer.h"
#include "engine/GameWindow.h"
#include "engine/LibTextRenderer.h"
#include "engine/MathFunctions.h"
#include "engine/ScreenSize.h"
#include "gui/GUI_BattleTextures.h"
#include "render/GUI_AsteroidField.h"
#include "render/GUI_DebrisPool.h"
#include "render/GUI_DistortionManager.h"
#include "render/GUI_Hulk.h"
#include "render/GUI_Map.h"
#include "render/GUI_MissileRenderer.h"
#include "render/GUI_PostProcessor.h"

namespace
{
constexpr int kWidth = 1280;

// Processor time of the whole process (every thread, the software rasteriser's included) in
// milliseconds: steadier than the wall clock on a shared machine.
double ProcessCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t)
    { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}
constexpr int kHeight = 720;

// Processor time of the calling thread in milliseconds.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The main-thread milliseconds a frame of the 200-ship BM_BattleRender took in this run.
double& MainCpuMsAt200()
{
    static double ms = 0.0;
    return ms;
}

void EnsureDevice()
{
    static bool ready = false;
    if (ready)
    {
        return;
    }
    testsupport::EnsureHeadlessScreen(kWidth, kHeight);
    // The offscreen targets the post-processing draws through, as start-up makes them.
    GetD3DEngine().CreateGameRenderTargets();
    ready = true;
}

// One side: n ships in a block on its half of the map, a quarter of them fighters.
void FillSide(SIM_DeployedFleet& fleet, int n, float x0, float mapHeight, float heading,
              const char* const designs[4])
{
    const int rows = std::max(1, static_cast<int>(std::sqrt(static_cast<float>(n))));
    const float spacing = 60.0f;
    for (int i = 0; i < n; ++i)
    {
        auto record = std::make_unique<SIM_DeployedShip>();
        record->design = designs[i % 4];
        record->shipid = i + 1;
        record->x = x0 + static_cast<float>(i / rows) * spacing * (heading == 90.0f ? 1.0f : -1.0f);
        record->y = mapHeight / 2.0f + (static_cast<float>(i % rows) - rows / 2.0f) * spacing;
        record->angle = heading;
        record->quantity = 1;
        fleet.AddShip(std::move(record));
    }
}

// Every detail option on, and eight larger ships of each side begin to die before the timed
// frames: explosions, debris, plumes, glares, hulks and escape pods on screen while timed.
void RunBattleRender(benchmark::State& state, bool wreckage)
{
    const int shipCount = static_cast<int>(state.range(0));
    std::filesystem::current_path(VELTRANE_SOURCE_DIR);
    const std::string root = (std::filesystem::temp_directory_path() /
                              ("veltrane_bench_render_" + std::to_string(::getpid())))
                                 .string();
    {
        testsupport::StarterData data(root);
        EnsureDevice();
        GetOptions().SetVariable("OPTIONS_MINZOOM", 0.1f);
        for (const char* option :
             {"DEBRIS", "ESCAPEPODS", "HULKS", "SHADERS", "CONTRAILS", "MOTIONBLUR", "DISTORTION"})
        {
            GetOptions().SetVariable(option, wreckage ? 1.0f : GetOptions().GetVariable(option));
        }
        GUI_BattleGUI& screen = GetBattleGUI();
        screen.InstallBattleView();
        SIM_Scenario* scenario = testsupport::StarterData::FindScenario("skirmish_convoy");
        if (scenario == nullptr)
        {
            state.SkipWithError("no scenario");
            return;
        }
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
        FillSide(player, shipCount / 2, 300.0f, side, 90.0f, kPlayer);
        FillSide(enemy, shipCount - shipCount / 2, side * 1.5f - 300.0f, side, 270.0f, kEnemy);
        auto battle = std::make_unique<SIM_Battle>();
        GUI_Map& map = GetBattleMap();
        map.Init(*scenario);
        battle->SetSeed(42);
        battle->Start(scenario, &player, &enemy, false);
        screen.SetBattle(battle.get());
        screen.SetFixedFrameTime(1000.0f / 60.0f);
        screen.Activate();
        // The whole battle in view: zoomed out as far as the map allows, over its middle.
        map.zoom = map.targetZoom = map.smallestZoom;
        map.CentreOn(scenario->mapsizex / 2.0f, scenario->mapsizey / 2.0f);
        D3DEngine& engine = GetD3DEngine();
        platform::GfxDevice& device = *engine.Device();
        std::vector<std::uint8_t> pixel;
        auto frame = [&]
        {
            engine.BeginScene();
            device.Clear(0xFF000000);
            screen.Render();
            engine.EndScene();
            device.ReadPixels(nullptr, {0, 0, 1, 1}, pixel); // waits for the device
        };
        for (int i = 0; i < 200; ++i) // past the warp-in
        {
            if (wreckage && i == 60)
            {
                // Their destruction steps run on into the timed frames.
                for (SIM_Fleet* fleet : {battle->GetPlayerFleet(), battle->GetEnemyFleet()})
                {
                    int doomed = 0;
                    for (SIM_Ship* ship : fleet->ships)
                    {
                        if (doomed < 8 && ship->state == SIM_ShipState::ACTIVE &&
                            !ship->IsFighter())
                        {
                            ship->BeginDestruction();
                            ++doomed;
                        }
                    }
                }
            }
            frame();
        }
        std::int64_t frames = 0;
        double seconds = 0.0;
        double simulationMs = 0.0;
        const double cpuStart = ProcessCpuMs();
        const double mainCpuStart = ThreadCpuMs();
        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            frame();
            seconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            simulationMs += screen.simulationMs;
            ++frames;
        }
        const double n = static_cast<double>(std::max<std::int64_t>(frames, 1));
        state.counters["cpu_ms"] = (ProcessCpuMs() - cpuStart) / n;
        const double mainCpuMs = (ThreadCpuMs() - mainCpuStart) / n;
        if (!wreckage && shipCount == 200)
            MainCpuMsAt200() = mainCpuMs;
        state.counters["main_cpu_ms"] = mainCpuMs;
        state.counters["ratio_to_200"] =
            MainCpuMsAt200() > 0.0 ? mainCpuMs / MainCpuMsAt200() : 0.0;
        const double meanMs = seconds * 1000.0 / n;
        state.counters["fps"] = meanMs > 0.0 ? 1000.0 / meanMs : 0.0;
        state.counters["sim_ms"] = simulationMs / n;
        state.counters["draw_ms"] = meanMs - simulationMs / n;
        state.counters["ships"] = static_cast<double>(battle->AllShips().size());
        state.counters["missiles"] = GetMissileRenderer().LastBodyCount();
        state.counters["puffs"] = GetMissileRenderer().LastPuffCount();
        state.counters["debris"] =
            GetDebrisPools()[0].LiveCount() + GetDebrisPools()[1].LiveCount();
        state.counters["hulks"] = static_cast<double>(GUI_Hulk::AllHulks().size());
        state.counters["asteroids"] = GetAsteroidField().DrawnLastFrame();
        state.counters["post_ops"] = GetPostProcessor().OpCount();
        state.counters["haze_rings"] = static_cast<double>(GetDistortionManager().RippleCount());
        screen.Deactivate();
        screen.SetBattle(nullptr);
        battle.reset();
        BattleViewHook().InstallNull();
    }
    std::filesystem::remove_all(root);
}
void BM_BattleRender(benchmark::State& state)
{
    RunBattleRender(state, false);
}

void BM_BattleRenderWreckage(benchmark::State& state)
{
    RunBattleRender(state, true);
}

// The plain battle first, so every later row has the 200-ship frame to compare with.
BENCHMARK(BM_BattleRender)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();
BENCHMARK(BM_BattleRenderWreckage)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();
} // namespace
