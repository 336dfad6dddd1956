#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "CampaignFixture.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignEnemiesDB.h"
#include "campaign/SIM_CampaignFigures.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignScriptedPlayer.h"
#include "campaign/SIM_CampaignShip.h"
#include "engine/GRandom.h"
#include "platform/RuntimeRandom.h"

namespace fs = std::filesystem;

// Whole seeded campaigns on the installed maps, played by the scripted player through the
// turn the star map runs (the AI's moves, every battle fought for real with the fleets placed
// by auto-deploy, the results, captures taken, the end of the turn and its save), and loaded
// again from the save every fifth turn. What each ends with is stored in
// tests/campaign/campaigns/: any change to how a campaign plays shows up there as a reviewed
// difference. VELTRANE_WRITE_CAMPAIGNS=1 writes them afresh instead of comparing.
namespace
{
// Every file of the save folder but the debug log, by name, as one 64-bit FNV-1a hash.
std::string SaveDigest(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        const std::string name = fs::relative(entry.path(), folder).generic_string();
        if (entry.is_regular_file() && name != "debug.txt")
        {
            files[name] = testsupport::ReadFile(entry.path());
        }
    }
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&](const std::string& text)
    {
        for (const char c : text)
        {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
    };
    for (const auto& [name, bytes] : files)
    {
        add("== " + name + "\n");
        add(bytes);
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The game's own campaign options and maps, not the fixture's.
void UseInstalledCampaign()
{
    GetCampaignOptions().UseFile(SIM_CampaignOptions::kDefaultPath);
    GetCampaignMapManager().Clear();
    GetCampaignMapManager().ScanMaps("campaign/data/maps/*.txt");
}

struct StoredCampaign
{
    const char* name;
    const char* map;
    int level;
    std::uint32_t seed;
    // The player attacks when a fleet beats the defence by this factor: a bold one loses
    // battles too.
    float attackMargin;
    // Turns played at most, should the campaign not end before.
    int turnCap;
};

const char* kLevelNames[] = {"easy", "normal", "hard"};
const char* kKinds[] = {"player attack", "AI attack", "unopposed AI conquest"};
const char* kResults[] = {"won", "lost", "retreated"};

class StoredCampaignsTest : public CampaignFixture,
                            public ::testing::WithParamInterface<StoredCampaign>
{
protected:
    void SetUp() override
    {
        CampaignFixture::SetUp();
        UseInstalledCampaign();
    }
    static std::string StoredPath(const std::string& name)
    {
        return std::string(VELTRANE_SOURCE_DIR) + "/tests/campaign/campaigns/" + name + ".txt";
    }
};

// The top panel's counters as the player reads them.
std::string PanelLine(const SIM_CampaignFigures::Panel& panel)
{
    std::ostringstream out;
    out << "cash " << panel.cash << ", income " << panel.income << ", upkeep " << panel.maintenance
        << ", crew " << panel.crew << ", pilots " << panel.pilots << ", recruitment "
        << panel.recruitment << ", turn " << panel.turn << ", held "
        << std::lround(panel.territory * 100.0f) << "%";
    return out.str();
}

bool operator==(const SIM_CampaignFigures::Panel& a, const SIM_CampaignFigures::Panel& b)
{
    return PanelLine(a) == PanelLine(b) && a.difficultyLevel == b.difficultyLevel;
}

// The end of the turn as its dialog shows it: the summary, the battle list, the log.
std::string EndOfTurnLines(int turn, const SIM_CampaignTurnDriver::TurnSummary& summary)
{
    const SIM_CampaignFigures::EndOfTurn& f = summary.endOfTurn;
    std::ostringstream out;
    out << "turn " << turn << " end: treasury " << f.treasuryBefore << " + income " << f.income
        << " - upkeep " << f.upkeep;
    if (f.upkeep != f.upkeepDue)
    {
        out << " (of " << f.upkeepDue << " due)";
    }
    out << " = " << f.treasury << "; crew " << f.crew << " (+" << f.recruits << "), pilots "
        << f.pilots << " (+" << f.rookies << "), held " << std::lround(f.territory * 100.0f)
        << "%\n";
    for (const SIM_CampaignBattleReport& report : summary.reports)
    {
        out << "  battle list: " << (report.world ? report.world->DisplayName() : "?") << ", "
            << kKinds[report.kind] << ", " << kResults[report.outcome] << "\n";
    }
    for (const SIM_CampaignFigures::LogEntry& entry : summary.log)
    {
        out << "  log " << entry.world->DisplayName() << ":";
        const char* separator = " ";
        for (const SIM_CampaignFigures::LogLine& line : entry.lines)
        {
            out << separator << line.text << (line.good ? "" : " (bad)");
            separator = "; ";
        }
        out << "\n";
    }
    return out.str();
}

// Plays the campaign, in states of its own, and tells how it went.
std::string PlayStored(const StoredCampaign& c, const std::string& folder, int& won, int& lost)
{
    std::ostringstream out;
    out << "campaign on " << c.map << ", " << kLevelNames[c.level] << ", seed " << c.seed
        << ", attack margin " << c.attackMargin << ", at most " << c.turnCap << " turns\n";
    OwnCampaign campaign(c.name, c.level);
    if (!campaign.Create(c.map, c.seed) || !campaign.Load())
    {
        ADD_FAILURE() << "the campaign did not start";
        return out.str();
    }
    SIM_CampaignScriptedPlayer player;
    player.attackMargin = c.attackMargin;
    std::string ending = "the turn cap";
    int turn = 0;
    int retreated = 0;
    int unopposed = 0;
    out << "turn 0 panel: " << PanelLine(SIM_CampaignFigures::ReadPanel(campaign.State())) << "\n";
    while (turn < c.turnCap)
    {
        player.PlayTurn(campaign.State());
        const SIM_CampaignTurnDriver::TurnSummary summary = campaign.Driver().EndTurn();
        turn = summary.turn;
        for (const auto& battle : summary.battles)
        {
            const SIM_CampaignEncounter* world = campaign.State().FindWorld(battle.world);
            out << "turn " << turn << ": " << kKinds[battle.kind] << " at "
                << (world ? world->DisplayName() : std::to_string(battle.world));
            if (battle.result >= 0)
            {
                out << " " << kResults[battle.result] << " against " << battle.opponent;
            }
            out << "\n";
            won += battle.result == 0 ? 1 : 0;
            lost += battle.result == 1 ? 1 : 0;
            retreated += battle.result == 2 ? 1 : 0;
            unopposed += battle.kind == BATTLE_UNOPPOSED_CONQUEST ? 1 : 0;
        }
        out << EndOfTurnLines(turn, summary);
        // What the dialog says adds up: the treasury moved by the income shown and the upkeep.
        const SIM_CampaignFigures::EndOfTurn& f = summary.endOfTurn;
        EXPECT_EQ(f.treasuryBefore + f.income - f.upkeep, f.treasury) << "turn " << turn;
        // Every battle of the turn, fought or not, is on the dialog's list.
        EXPECT_EQ(summary.reports.size(), summary.battles.size()) << "turn " << turn;
        if (summary.victory || summary.defeat)
        {
            ending = summary.victory ? "victory" : "defeat";
            break;
        }
        EXPECT_TRUE(summary.saved) << "turn " << turn;
        const SIM_CampaignFigures::Panel panel = SIM_CampaignFigures::ReadPanel(campaign.State());
        out << "turn " << turn << " panel: " << PanelLine(panel) << "\n";
        if (turn % 5 == 0)
        {
            out << "turn " << turn << ": worlds held "
                << campaign.State().progress.CountPlayerWorlds() << ", ships "
                << campaign.State().ShipList().size() << ", cash " << campaign.State().progress.cash
                << "\n";
            // As a player coming back to it: the campaign goes on from its save, and shows the
            // numbers it showed when it was left.
            if (!campaign.Load())
            {
                ADD_FAILURE() << "the save of turn " << turn << " did not load";
                break;
            }
            // Saved again at once, the loaded campaign writes the very bytes it was read from.
            const std::string saved = SaveDigest(folder);
            EXPECT_TRUE(campaign.State().progress.Save());
            EXPECT_EQ(SaveDigest(folder), saved) << "turn " << turn;
            const SIM_CampaignFigures::Panel loaded =
                SIM_CampaignFigures::ReadPanel(campaign.State());
            EXPECT_TRUE(loaded == panel) << "turn " << turn << " saved: " << PanelLine(panel)
                                         << "\nloaded: " << PanelLine(loaded);
        }
    }
    out << "ended at turn " << turn << " on " << ending << "\n";
    if (ending != "the turn cap")
    {
        // Loaded again, an ended campaign is over as it ended: no turn of it plays again.
        const std::string digest = SaveDigest(folder);
        EXPECT_TRUE(campaign.Load());
        EXPECT_EQ(campaign.State().progress.outcome, ending);
        EXPECT_EQ(campaign.State().progress.turn, turn);
        const SIM_CampaignTurnDriver::TurnSummary again = campaign.Driver().EndTurn();
        EXPECT_EQ(campaign.State().progress.turn, turn) << "an ended campaign plays no more turns";
        EXPECT_TRUE(again.battles.empty());
        EXPECT_EQ(SaveDigest(folder), digest);
    }
    out << "battles won " << won << ", lost " << lost << ", retreated " << retreated
        << ", unopposed conquests " << unopposed << "\n";
    out << "worlds held " << campaign.State().progress.CountPlayerWorlds() << " of "
        << campaign.State().Worlds().size() << "\n";
    out << "save digest " << SaveDigest(folder) << "\n";
    return out.str();
}
} // namespace

TEST_P(StoredCampaignsTest, PlaysAsStored)
{
    const StoredCampaign& c = GetParam();
    int won = 0;
    int lost = 0;
    const std::string result = PlayStored(c, CampaignFolder(c.name), won, lost);
    EXPECT_GT(won, 0) << result;
    EXPECT_GT(lost, 0) << result;
    const std::string path = StoredPath(c.name);
    if (std::getenv("VELTRANE_WRITE_CAMPAIGNS") != nullptr)
    {
        testsupport::WriteFile(path, result);
        return;
    }
    EXPECT_EQ(testsupport::ReadFile(path), result)
        << "The campaign \"" << c.name << "\" no longer plays as stored in " << path
        << ". If the change is meant, write the stored campaigns afresh and review the diff:\n"
        << "  VELTRANE_WRITE_CAMPAIGNS=1 build/release/tests/test_campaign "
           "--gtest_filter='Maps/StoredCampaignsTest.*'";
}

INSTANTIATE_TEST_SUITE_P(
    Maps, StoredCampaignsTest,
    ::testing::Values(StoredCampaign{"korvath_easy", "korvath_reach", 0, 11, 0.9f, 80},
                      StoredCampaign{"korvath_hard", "korvath_reach", 2, 12, 0.9f, 80},
                      StoredCampaign{"ninefold_easy", "ninefold_ring", 0, 13, 0.7f, 80},
                      StoredCampaign{"ninefold_hard", "ninefold_ring", 2, 14, 0.9f, 80}),
    [](const auto& info) { return std::string(info.param.name); });

// A save written by an earlier build of the game (tests/fixtures/campaign/saves/golden: nine
// turns on Korvath Reach, with damaged and captured ships, an AI fleet holding a world and
// the opponents fought) still loads, and its next turn plays and saves.
class GoldenSaveTest : public CampaignFixture
{
protected:
    void SetUp() override
    {
        CampaignFixture::SetUp();
        UseInstalledCampaign();
        fs::copy(std::string(VELTRANE_SOURCE_DIR) + "/tests/fixtures/campaign/saves/golden",
                 CampaignFolder("golden"), fs::copy_options::recursive);
    }
};

TEST_F(GoldenSaveTest, LoadsAndPlaysATurn)
{
    ASSERT_TRUE(Reload("golden")) << DebugLogText();
    SIM_CampaignProgress& progress = State().progress;
    EXPECT_EQ(progress.turn, 9);
    EXPECT_EQ(progress.map, "korvath_reach");
    EXPECT_EQ(progress.cash, 5490);
    ASSERT_EQ(progress.fleets.size(), 1u);
    EXPECT_EQ(progress.fleets.front()->ships.size(), 17u);
    int damaged = 0;
    for (const SIM_CampaignShip* ship : State().ShipList())
    {
        ASSERT_NE(ship->design, nullptr) << ship->designName;
        damaged += ship->integrity < 1.0f ? 1 : 0;
    }
    EXPECT_GT(damaged, 0);
    ASSERT_NE(progress.enemies->GetFleetByLocation(2), nullptr);
    EXPECT_FALSE(State().opponentLog.entries.empty());

    SIM_CampaignScriptedPlayer player;
    player.PlayTurn(State());
    SIM_CampaignTurnDriver driver(State());
    const SIM_CampaignTurnDriver::TurnSummary summary = driver.EndTurn();
    EXPECT_EQ(summary.turn, 10);
    EXPECT_TRUE(summary.saved);
    // The save of the new turn loads in its turn.
    ASSERT_TRUE(Reload("golden"));
    EXPECT_EQ(State().progress.turn, 10);
}

// The save keeps where the campaign's random streams stand: a campaign loaded from its save
// draws what the saved one would have drawn next. (Its other numbers go on as saved, which
// the progress file rounds.)
TEST_F(GoldenSaveTest, ALoadedCampaignDrawsOnWhereTheSavedOneStood)
{
    ASSERT_TRUE(Reload("golden"));
    SIM_CampaignScriptedPlayer player;
    player.PlayTurn(State());
    SIM_CampaignTurnDriver driver(State());
    ASSERT_TRUE(driver.EndTurn().saved);
    SIM_CampaignRandom goneOn = State().random;
    const std::string progress = testsupport::ReadFile(CampaignFolder("golden") + "/progress.txt");
    EXPECT_NE(progress.find("\nseed = " + std::to_string(goneOn.GetSeed()) + "\n"),
              std::string::npos);
    EXPECT_NE(progress.find("\nseed_position = " + goneOn.PositionText() + "\n"),
              std::string::npos);
    ASSERT_TRUE(Reload("golden"));
    SIM_CampaignRandom& loaded = State().random;
    for (int i = 0; i < 50; ++i)
    {
        ASSERT_EQ(loaded.Generator().Next(), goneOn.Generator().Next()) << i;
        ASSERT_EQ(loaded.Next(), goneOn.Next()) << i;
        ASSERT_EQ(loaded.NextB(), goneOn.NextB()) << i;
    }
}

// The campaign draws only from its own streams: whatever the screens draw from the
// process-wide generators between turns, the same seed plays the same campaign; and nothing
// of a campaign before it (the ship names it took) changes the next one.
TEST_F(GoldenSaveTest, DrawsOfTheScreensLeaveTheCampaignAlone)
{
    auto play = [&](bool drawBetween)
    {
        SIM_CampaignTurnDriver(State()).SeedCampaign(31);
        EXPECT_TRUE(SIM_CampaignTurnDriver(State()).CreateCampaign("alone", "korvath_reach") &&
                    Reload("alone"));
        SIM_CampaignScriptedPlayer player;
        SIM_CampaignTurnDriver driver(State());
        for (int turn = 0; turn < 6; ++turn)
        {
            if (drawBetween)
            {
                for (int i = 0; i < 777; ++i)
                {
                    platform::RuntimeRandom();
                    GRandom::Next();
                    GRandom::RangeB(0.0f, 1.0f);
                }
            }
            player.PlayTurn(State());
            driver.EndTurn();
        }
        return SaveDigest(CampaignFolder("alone"));
    };
    const std::string quiet = play(false);
    EXPECT_EQ(play(false), quiet) << "same";
    EXPECT_EQ(play(true), quiet);
}
