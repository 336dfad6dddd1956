// Reading a campaign's files. BM_CampaignLoadManyWorldSections loads the large campaign's save
// with 20,000 world sections added to its progress.txt (each naming a world of the map): the
// file is read once, so the load grows with the file's length, not with its length times its
// sections (it took over half a minute when every section read the file again).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "LargeCampaign.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignState.h"

namespace
{
using benchsupport::LargeCampaign;

void BM_CampaignLoadManyWorldSections(benchmark::State& state)
{
    LargeCampaign campaign;
    const std::string path = campaign.state->progress.GetFolder() + "/progress.txt";
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string sections;
    for (int i = 0; i < 20000; ++i)
    {
        sections += "\n[encounter_" + std::to_string(i) +
                    "]\nencounterid = " + std::to_string(i % benchsupport::kWorlds + 1) +
                    "\nterritory = ENEMY\nthreat = 0.25\nloyalty = 0.10\ncurrentfleet = "
                    "100.00\nfleetboost = 0.00\nproximityboost = 0.00\nfreeze = 0\nrace = "
                    "korrath\nturns_since_conquest = 0\n";
    }
    const std::size_t stats = text.find("\n[stats]");
    text.insert(stats == std::string::npos ? text.size() : stats, sections);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    for (auto _ : state)
    {
        const bool loaded = campaign.Reload();
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_CampaignLoadManyWorldSections)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
