// The star map drawn headless with every layer on, at 1280 x 1024 with the software renderer:
// at the minimum zoom, at zoom 6 and at zoom 12 over the home world (where the close stars,
// the wormhole traffic and the satellites show). BM_StarMap draws the sample map from its
// files, BM_StarMapLarge the 200-world map; the second argument 1 opens the fleet, income and
// shipyard managers and the window of a home fleet of nine ships over the map. Reports milliseconds
// per frame (the wall clock, including waiting for the device to finish the frame), the CPU time of
// all the process's threads per frame, the device's draw calls per frame, and from one more frame
// the millions of pixels the draws cover and of those the ones blended, and overdraw, the pixels
// covered over the frame's own (1.31 million), the figure the drawing is judged by: at most 2.5
// with every layer and window on. Goal: every case within 16.7 ms on an idle machine. Run from the
// install folder (the repository root) with LIBGL_ALWAYS_SOFTWARE=1. With VELTRANE_STAR_MAP_FRAMES
// naming a folder, the clocks step by 50 ms a frame and the fifth frame of each case's first run is
// saved there as a picture (<map>_<zoom>_<windows>.bmp); run one case a process
// (--benchmark_filter) to compare two builds' pictures. VELTRANE_STAR_MAP_PLAIN draws without the
// shortcuts that leave out what cannot show (the device's alpha and layer shortcuts), for a
// comparison in one build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessScreen.h"
#include "LargeCampaign.h"
#include "StarterDataSupport.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignLocalOpponents.h"
#include "campaign/SIM_CampaignMapManager.h"
#include "campaign/SIM_CampaignOnline.h"
#include "campaign/SIM_CampaignOptions.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignShipyard.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "campaignui/GUI_CampaignFleetDetails.h"
#include "campaignui/GUI_CampaignFleetManager.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_IncomeManager.h"
#include "campaignui/GUI_MapZoomer.h"
#include "campaignui/GUI_ShipyardManager.h"
#include "data/SIM_ShipDesign.h"
#include "engine/D3DEngine.h"
#include "gui/GUI_WindowManager.h"
#include "platform/Clock.h"
#include "platform/GfxDevice.h"

namespace
{
constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

const char* FramesFolder()
{
    return std::getenv("VELTRANE_STAR_MAP_FRAMES");
}

// Saving pictures: the clocks move by a fixed step each frame, so every run draws the same frames.
class SteppedClock
{
public:
    SteppedClock() { Set(); }
    ~SteppedClock()
    {
        if (FramesFolder() != nullptr)
            platform::ClearFakeTime();
    }
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;
    void Step()
    {
        now_ += 50.0;
        Set();
    }

private:
    void Set() const
    {
        if (FramesFolder() != nullptr)
            platform::SetFakeTime(now_);
    }
    double now_ = 1000.0;
};

// A fleet of nine ships of the race's designs at the home world, its window and the three
// managers open, as a player keeps them while planning a turn.
void OpenPlanningWindows(SIM_CampaignState& campaign, SIM_CampaignEncounter* home)
{
    if (home == nullptr)
        return;
    SIM_CampaignFleet* fleet = campaign.CreateFleet();
    fleet->SetLocation(home);
    const char* designs[] = {"fed_bastion", "fed_gunline", "fed_picket"};
    for (int i = 0; i < 9; ++i)
    {
        if (SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(designs[i % 3]))
            fleet->AddShip(
                SIM_CampaignShipyard::CreateShip(campaign, design, 1, home->DisplayName()));
    }
    GUI_CampaignFleetManager::Toggle(campaign);
    GUI_IncomeManager::Toggle(campaign);
    GUI_ShipyardManager::Toggle(campaign);
    GUI_CampaignFleetDetails::Open(fleet);
}

// Zoom 0 stands for the map's minimum zoom.
void DrawStarMap(benchmark::State& state, SteppedClock& clock, SIM_CampaignState& played,
                 const char* mapName, float zoom, bool windows)
{
    SIM_Campaign* campaign = played.Map();
    GUI_CampaignMap* map = GUI_CampaignMap::Open(played);
    for (bool& layer : map->layers)
        layer = true;
    SIM_CampaignEncounter* home = campaign->GetEncounterById(campaign->homeWorldId);
    if (windows)
        OpenPlanningWindows(played, home);
    if (zoom > 0.0f && home != nullptr)
    {
        map->zoom = zoom;
        map->focusX = GUI_CampaignMap::WorldMapX(*home);
        map->focusY = GUI_CampaignMap::WorldMapY(*home);
        map->UpdateViewOrigin();
        // Held as the zoomer holds a world, so its satellites show.
        map->Zoomer().targetWindow = GUI_Encounter::WindowOf(home);
    }
    D3DEngine& engine = GetD3DEngine();
    platform::GfxDevice& device = *engine.Device();
    const bool plain = std::getenv("VELTRANE_STAR_MAP_PLAIN") != nullptr;
    device.SetAlphaShortcuts(!plain);
    device.SetLayerShortcuts(!plain);
    std::vector<std::uint8_t> pixel;
    const auto frame = [&]
    {
        clock.Step();
        engine.BeginScene();
        GetWindowManager().DrawWindows();
        engine.EndScene();
        device.ReadPixels(nullptr, {0, 0, 1, 1}, pixel); // waits for the device
    };
    for (int i = 0; i < 5; ++i)
        frame();
    if (const char* folder = FramesFolder())
    {
        // The first run of a case only: later runs repeat it after other cases.
        static std::vector<std::string> saved;
        const std::string name = std::string(mapName) + "_" + std::to_string(state.range(0)) + "_" +
                                 std::to_string(state.range(1));
        if (std::find(saved.begin(), saved.end(), name) == saved.end())
        {
            saved.push_back(name);
            engine.SaveScreenshot(std::string(folder) + "/" + name + ".bmp");
        }
    }
    // The CPU time of every thread, the rasteriser's included: on a busy machine the work a
    // frame costs shows here when the wall clock mostly shows the wait for a core.
    const auto processSeconds = []
    {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    double seconds = 0.0;
    double processTime = 0.0;
    std::uint64_t drawCalls = 0;
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        device.ResetStats();
        const double processStart = processSeconds();
        const auto start = std::chrono::steady_clock::now();
        frame();
        const double frameSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        processTime += processSeconds() - processStart;
        state.SetIterationTime(frameSeconds);
        seconds += frameSeconds;
        drawCalls += device.Stats().drawCalls;
        ++frames;
    }
    const double n = static_cast<double>(frames > 0 ? frames : 1);
    state.counters["frame_ms"] = seconds * 1000.0 / n;
    state.counters["all_cpu_ms"] = processTime * 1000.0 / n;
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / n;
    device.ResetStats();
    device.SetFillCounting(true);
    frame();
    device.SetFillCounting(false);
    state.counters["mpx"] = static_cast<double>(device.Stats().pixelsCovered) / 1e6;
    state.counters["overdraw"] = static_cast<double>(device.Stats().pixelsCovered) /
                                 (static_cast<double>(kWidth) * static_cast<double>(kHeight));
    state.counters["mpx_blend"] = static_cast<double>(device.Stats().pixelsBlended) / 1e6;
    state.counters["zoom"] = map->zoom;
    device.SetAlphaShortcuts(true);
    device.SetLayerShortcuts(true);
    GUI_CampaignFleetDetails::CloseAll();
    GUI_CampaignMap::Close();
    GetWindowManager().DeleteAllWindows();
}

void BM_StarMap(benchmark::State& state)
{
    testsupport::EnsureHeadlessScreen(kWidth, kHeight);
    SteppedClock clock;
    char folder[] = "/tmp/bench_star_mapXXXXXX";
    const std::string root = mkdtemp(folder);
    {
        testsupport::StarterData data(root);
        SIM_CampaignLocalOpponents opponents;
        ScopedHook<SIM_CampaignOnline> online(CampaignOnlineHook(), opponents);
        GetCampaignOptions().UseFile(SIM_CampaignOptions::kDefaultPath);
        GetCampaignMapManager().Clear();
        GetCampaignMapManager().ScanMaps("campaign/data/maps/*.txt");
        bool created = false;
        {
            SIM_CampaignState made;
            SIM_CampaignTurnDriver maker(made);
            maker.SeedCampaign(5);
            created = maker.CreateCampaign("starmap", "korvath_reach");
        }
        SIM_CampaignState campaign;
        if (created && SIM_CampaignTurnDriver(campaign).LoadCampaign("starmap"))
            DrawStarMap(state, clock, campaign, "sample", static_cast<float>(state.range(0)),
                        state.range(1) != 0);
        else
            state.SkipWithError("the sample campaign was not created");
        GetCampaignMapManager().Clear();
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_StarMap)
    ->ArgsProduct({{0, 6, 12}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_StarMapLarge(benchmark::State& state)
{
    testsupport::EnsureHeadlessScreen(kWidth, kHeight);
    SteppedClock clock;
    benchsupport::LargeCampaign campaign;
    DrawStarMap(state, clock, *campaign.state, "large", static_cast<float>(state.range(0)),
                state.range(1) != 0);
}
BENCHMARK(BM_StarMapLarge)
    ->ArgsProduct({{0, 6, 12}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
} // namespace
