// A large campaign: 200 worlds, 100 AI fleets and 40 player fleets of 10 ships, battle
// outcomes scripted (no battle frames). BM_CampaignTurn times one whole turn with its
// end-of-turn save on the local disk (goal 150 ms); BM_CampaignLoad the load of that save
// (goal 100 ms). BM_CampaignTurnFought times the same turn with five strikes of 40 ships
// each, fought for real as the turn fights them (opponents from the shipped set, the
// campaign damage rule turning what the battles left into described damage), from the
// same saved campaign every time (goal 1 s). BM_CampaignEnter times entering a campaign, from its
// load through the first drawn frame of the star map, headless: on the sample map from its files
// (goal 250 ms) and on the 200-world map (goal 600 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "HeadlessScreen.h"
#include "LargeCampaign.h"
#include "StarterDataSupport.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignEnemiesDB.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignLocalOpponents.h"
#include "campaign/SIM_CampaignMapManager.h"
#include "campaign/SIM_CampaignOnline.h"
#include "campaign/SIM_CampaignOptions.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "campaignui/GUI_CampaignMap.h"
#include "engine/D3DEngine.h"
#include "gui/GUI_WindowManager.h"

namespace
{
using benchsupport::LargeCampaign;

void BM_CampaignTurn(benchmark::State& state)
{
    LargeCampaign campaign;
    for (auto _ : state)
    {
        const auto summary = campaign.driver->EndTurn();
        benchmark::DoNotOptimize(summary.saved);
    }
}
BENCHMARK(BM_CampaignTurn)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CampaignLoad(benchmark::State& state)
{
    LargeCampaign campaign;
    for (auto _ : state)
    {
        const bool loaded = campaign.Reload();
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_CampaignLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CampaignTurnFought(benchmark::State& state)
{
    LargeCampaign campaign(true);
    int fought = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        campaign.OrderStrikes();
        state.ResumeTiming();
        const auto summary = campaign.driver->EndTurn();
        for (const auto& battle : summary.battles)
        {
            fought += battle.result >= 0 ? 1 : 0;
        }
        benchmark::DoNotOptimize(summary.saved);
    }
    state.counters["battles"] =
        benchmark::Counter(static_cast<double>(fought), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CampaignTurnFought)->Unit(benchmark::kMillisecond)->Iterations(5);

// The star map opened on the campaign and drawn once; then closed again, untimed.
void EnterStarMap(benchmark::State& state, SIM_CampaignState& campaign)
{
    GUI_CampaignMap::Open(campaign);
    D3DEngine& engine = GetD3DEngine();
    engine.BeginScene();
    GetWindowManager().DrawWindows();
    engine.EndScene();
    state.PauseTiming();
    GUI_CampaignMap::Close();
    state.ResumeTiming();
}

void BM_CampaignEnter(benchmark::State& state)
{
    testsupport::EnsureHeadlessScreen(1024, 768);
    char folder[] = "/tmp/bench_campaign_enterXXXXXX";
    const std::string root = mkdtemp(folder);
    {
        testsupport::StarterData data(root);
        SIM_CampaignLocalOpponents opponents;
        ScopedHook<SIM_CampaignOnline> online(CampaignOnlineHook(), opponents);
        GetCampaignOptions().UseFile(SIM_CampaignOptions::kDefaultPath);
        GetCampaignMapManager().Clear();
        GetCampaignMapManager().ScanMaps("campaign/data/maps/*.txt");
        {
            SIM_CampaignState made;
            SIM_CampaignTurnDriver maker(made);
            maker.SeedCampaign(5);
            if (!maker.CreateCampaign("enter", "korvath_reach"))
                state.SkipWithError("the sample campaign was not created");
        }
        for (auto _ : state)
        {
            // Each entry loads the save into a campaign of its own, as the game does.
            SIM_CampaignState campaign;
            const bool loaded = SIM_CampaignTurnDriver(campaign).LoadCampaign("enter");
            benchmark::DoNotOptimize(loaded);
            EnterStarMap(state, campaign);
        }
        GetCampaignMapManager().Clear();
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_CampaignEnter)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CampaignEnterLargeMap(benchmark::State& state)
{
    testsupport::EnsureHeadlessScreen(1024, 768);
    LargeCampaign campaign;
    for (auto _ : state)
    {
        const bool loaded = campaign.Reload();
        benchmark::DoNotOptimize(loaded);
        EnterStarMap(state, *campaign.state);
    }
}
BENCHMARK(BM_CampaignEnterLargeMap)->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace
