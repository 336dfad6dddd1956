// Plays the sample campaign map to its end with the scripted player, for tuning
// campaign/data/campaign_opt.ini: three seeds on each difficulty, the real headless battles.
// Run from the repository root:
//
//     build/release/tools/campaign_run [turn cap] [--report] [--level 0|1|2] [--seed n]
//                                      [--keep user-root] [--map name] [--server]
//
// Prints one line per campaign (turns, battles, wins, worlds held over time, the cash curve,
// time taken) and, with --report, the turn-by-turn story of the first campaign on normal (or
// of the one campaign --level and --seed pick). --level or --seed alone runs only that level
// or seed, so a tuning round can run as a few processes side by side. --keep plays into the
// given user root (the game's "My Games/Veltrane" folder, say) and leaves the campaigns there,
// so the game can load a campaign a few turns in, with battles behind it. --map plays another
// map (korvath_reach by default). --server takes the opponents from the game's server at
// VELTRANE_SERVER (a veltrane-server, say) instead of the shipped opponent set, as the game
// does; each campaign's debug.txt then tells the opponents it met.
#include "ScratchFolder.h"
#include "StarterDataSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/APP_DataSources.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignLocalOpponents.h"
#include "campaign/SIM_CampaignOnline.h"
#include "campaign/SIM_CampaignScriptedPlayer.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "engine/SIM_Internet.h"
#include "online/SIM_CampaignOnlineService.h"
#include "online/SIM_ChallengeFile.h"
#include "online/SIM_Server.h"

namespace
{
const char* kLevels[] = {"easy", "normal", "hard"};

struct RunResult
{
    int turns = 0;
    int battles = 0;
    int wins = 0;
    std::string ending = "cap";
    std::string worlds;
    std::string cash;
    double seconds = 0.0;
};

RunResult Play(std::uint32_t seed, int level, int cap, bool report, const std::string& map)
{
    RunResult result;
    const auto start = std::chrono::steady_clock::now();
    const std::string name = "tune" + std::to_string(seed) + kLevels[level];
    // Made in one campaign state and played, as the game does, in a fresh one loaded from the
    // save.
    bool created = false;
    {
        SIM_CampaignState made;
        made.difficulty.level = level;
        SIM_CampaignTurnDriver maker(made);
        maker.SeedCampaign(seed);
        created = maker.CreateCampaign(name, map);
    }
    SIM_CampaignState state;
    state.difficulty.level = level;
    SIM_CampaignTurnDriver driver(state);
    if (!created || !driver.LoadCampaign(name))
    {
        result.ending = "no start";
        return result;
    }
    SIM_CampaignScriptedPlayer player;
    SIM_CampaignProgress& progress = state.progress;
    const int worldCount = static_cast<int>(state.Worlds().size());
    for (int turn = 0; turn < cap; ++turn)
    {
        player.PlayTurn(state);
        const SIM_CampaignTurnDriver::TurnSummary summary = driver.EndTurn();
        result.turns = summary.turn;
        for (const auto& battle : summary.battles)
        {
            if (battle.result >= 0)
            {
                ++result.battles;
                result.wins += battle.result == 0 ? 1 : 0;
            }
        }
        if (report)
        {
            std::printf(
                "turn %2d: cash %6d crew %5d pilots %4d maintenance %5d worlds %2d/%d ships %3zu "
                "built %d difficulty %.2f\n",
                summary.turn, progress.cash, progress.crew, progress.pilots, progress.maintenance,
                progress.CountPlayerWorlds(), worldCount, state.ShipList().size(), player.built,
                state.difficulty.current);
            for (const auto& battle : summary.battles)
            {
                const SIM_CampaignEncounter* world = state.FindWorld(battle.world);
                static const char* kinds[] = {"player attack", "AI attack",
                                              "unopposed AI conquest"};
                static const char* results[] = {"won", "lost", "retreated"};
                std::printf("         %s at %s%s%s%s\n", kinds[battle.kind],
                            world ? world->DisplayName().c_str() : "?",
                            battle.result >= 0 ? ": " : "",
                            battle.result >= 0 ? results[battle.result] : "",
                            battle.opponent.empty() ? "" : (" against " + battle.opponent).c_str());
            }
        }
        if (summary.turn % 10 == 0)
        {
            result.worlds += std::to_string(progress.CountPlayerWorlds()) + " ";
        }
        if (summary.turn % 5 == 0)
        {
            result.cash += std::to_string(progress.cash) + " ";
        }
        if (summary.victory || summary.defeat)
        {
            result.ending = summary.victory ? "victory" : "defeat";
            result.worlds += "end " + std::to_string(progress.CountPlayerWorlds());
            break;
        }
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}
} // namespace

int main(int argc, char** argv)
{
    InstallAppDataSources();
    int cap = 80;
    bool report = false;
    int onlyLevel = -1;
    int onlySeed = -1;
    std::string keep;
    std::string map = "korvath_reach";
    bool server = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--report")
        {
            report = true;
        }
        else if (arg == "--level" && i + 1 < argc)
        {
            onlyLevel = std::atoi(argv[++i]);
        }
        else if (arg == "--seed" && i + 1 < argc)
        {
            onlySeed = std::atoi(argv[++i]);
        }
        else if (arg == "--keep" && i + 1 < argc)
        {
            keep = argv[++i];
        }
        else if (arg == "--map" && i + 1 < argc)
        {
            map = argv[++i];
        }
        else if (arg == "--server")
        {
            server = true;
        }
        else
        {
            cap = std::atoi(arg.c_str());
        }
    }
    const bool single = onlyLevel >= 0 && onlySeed >= 0;
    // Played in a scratch folder of its own unless one to keep is given.
    std::optional<toolsupport::ScratchFolder> scratch;
    if (keep.empty())
    {
        scratch.emplace("campaign_run.");
        if (scratch->Path().empty())
        {
            std::fprintf(stderr, "no scratch folder could be made in the temporary folder\n");
            return 1;
        }
    }
    const std::string folder = keep.empty() ? scratch->Path() : keep;
    testsupport::StarterData data(folder);
    SIM_CampaignLocalOpponents opponents;
    SIM_Internet internet;
    internet.SetUserFolder(folder);
    SIM_Server gameServer(internet, folder);
    SIM_ChallengeFile challengeFile(folder);
    SIM_CampaignOnlineService service(gameServer, challengeFile);
    ScopedHook<SIM_CampaignOnline> online(
        CampaignOnlineHook(), server ? static_cast<SIM_CampaignOnline&>(service) : opponents);
    std::printf("%-7s %-5s %-8s %6s %8s %5s  %-22s %s\n", "level", "seed", "ending", "turns",
                "battles", "wins", "worlds (every 10)", "cash (every 5 turns)");
    for (int level = 0; level < 3; ++level)
    {
        // Seeds 1 to 3, or up to the one --seed names.
        const std::uint32_t lastSeed = static_cast<std::uint32_t>(std::max(3, onlySeed));
        for (std::uint32_t seed = 1; seed <= lastSeed; ++seed)
        {
            if ((onlyLevel >= 0 && level != onlyLevel) ||
                (onlySeed >= 0 && static_cast<int>(seed) != onlySeed))
            {
                continue;
            }
            const bool story = report && (single || (level == 1 && seed == 1));
            const RunResult r = Play(seed, level, cap, story, map);
            std::printf("%-7s %-5u %-8s %6d %8d %5d  %-22s %s (%.1f s)\n", kLevels[level], seed,
                        r.ending.c_str(), r.turns, r.battles, r.wins, r.worlds.c_str(),
                        r.cash.c_str(), r.seconds);
            std::fflush(stdout);
        }
    }
    return 0;
}
