#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CampaignFixture.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignScriptedPlayer.h"
#include "campaign/SIM_CampaignShip.h"

namespace fs = std::filesystem;

namespace
{
// Every file of the save folder but the debug log, by name.
std::string FolderDigest(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_regular_file() && name != "debug.txt")
        {
            files[name] = testsupport::ReadFile(entry.path());
        }
    }
    std::string digest;
    for (const auto& [name, bytes] : files)
    {
        digest += "== " + name + "\n" + bytes;
    }
    return digest;
}

// A campaign played turn by turn by the scripted player, with a line per turn (the counters
// and every battle with its result, seed and opponent) for the digest.
struct PlayedCampaign
{
    PlayedCampaign(SIM_CampaignState& state, SIM_CampaignTurnDriver& driver)
        : state(state), driver(driver)
    {
    }
    // One turn; false once the campaign has ended.
    bool PlayTurn()
    {
        player.PlayTurn(state);
        const SIM_CampaignTurnDriver::TurnSummary summary = driver.EndTurn();
        const SIM_CampaignProgress& progress = state.progress;
        lines << "turn " << summary.turn << " cash " << progress.cash << " crew " << progress.crew
              << " pilots " << progress.pilots << " worlds " << progress.CountPlayerWorlds()
              << " ships " << state.ShipList().size() << "\n";
        for (const auto& battle : summary.battles)
        {
            lines << "  battle at " << battle.world << " kind " << battle.kind << " result "
                  << battle.result << " seed " << battle.seed << " vs " << battle.opponent << "\n";
            ++battles;
        }
        if (summary.victory || summary.defeat)
        {
            lines << (summary.victory ? "victory\n" : "defeat\n");
            return false;
        }
        EXPECT_TRUE(summary.saved);
        return true;
    }
    void PlayTurns(int turnCap)
    {
        for (int turn = 0; turn < turnCap && PlayTurn(); ++turn)
        {
        }
    }

    SIM_CampaignState& state;
    SIM_CampaignTurnDriver& driver;
    SIM_CampaignScriptedPlayer player;
    std::ostringstream lines;
    int battles = 0;
};

class CampaignPlayTest : public CampaignFixture
{
protected:
    // Plays the campaign in play to the end or the cap: the turns' lines, then the save.
    std::string PlayDigest(int turnCap)
    {
        SIM_CampaignTurnDriver driver(State());
        PlayedCampaign played(State(), driver);
        played.PlayTurns(turnCap);
        return played.lines.str() + FolderDigest(CampaignFolder());
    }
};

// A campaign of its own: its name, level and seed.
struct OwnSetup
{
    const char* name;
    int level;
    std::uint32_t seed;
};

// Two campaigns in one process, on other levels and seeds, their turns taken one after the
// other's, each with its real headless battles: each ends with the very saves (and turns) and
// the very debug.txt it ends with when it is played alone. A campaign draws only from its own
// state, and nothing of one reaches the other.
TEST_F(CampaignPlayTest, TwoCampaignsSideBySidePlayAsEachAlone)
{
    constexpr int kTurns = 12;
    const OwnSetup setups[2] = {{"alpha", 1, 20261215}, {"beta", 0, 4242}};
    // The saves and the campaign's own debug.txt: a line of one campaign in the other's log
    // counts as much as a save that differs. The downloads folder is the player's, not the
    // campaign's: which campaign downloads a challenge both meet depends on who asks first.
    auto digest = [&](const OwnSetup& setup, const PlayedCampaign& played)
    {
        const std::string folder = CampaignFolder(setup.name);
        std::istringstream log(testsupport::ReadFile(folder + "/debug.txt"));
        std::string decisions;
        for (std::string line; std::getline(log, line);)
        {
            if (line.rfind("Downloaded Challenge File", 0) != 0)
            {
                decisions += line + "\n";
            }
        }
        return played.lines.str() + FolderDigest(folder) + "== debug.txt\n" + decisions;
    };

    std::string alone[2];
    for (int i = 0; i < 2; ++i)
    {
        OwnCampaign campaign(setups[i].name, setups[i].level);
        ASSERT_TRUE(campaign.Create("fixture", setups[i].seed) && campaign.Load());
        PlayedCampaign played(campaign.State(), campaign.Driver());
        played.PlayTurns(kTurns);
        EXPECT_GT(played.battles, 0) << setups[i].name;
        alone[i] = digest(setups[i], played);
        EXPECT_NE(alone[i].find("Next Turn (0)"), std::string::npos) << setups[i].name;
    }
    ASSERT_NE(alone[0], alone[1]);

    OwnCampaign first(setups[0].name, setups[0].level);
    OwnCampaign second(setups[1].name, setups[1].level);
    ASSERT_TRUE(first.Create("fixture", setups[0].seed) && first.Load());
    ASSERT_TRUE(second.Create("fixture", setups[1].seed) && second.Load());
    PlayedCampaign playedFirst(first.State(), first.Driver());
    PlayedCampaign playedSecond(second.State(), second.Driver());
    bool firstGoesOn = true;
    bool secondGoesOn = true;
    for (int turn = 0; turn < kTurns && (firstGoesOn || secondGoesOn); ++turn)
    {
        firstGoesOn = firstGoesOn && playedFirst.PlayTurn();
        secondGoesOn = secondGoesOn && playedSecond.PlayTurn();
    }
    EXPECT_EQ(digest(setups[0], playedFirst), alone[0]);
    EXPECT_EQ(digest(setups[1], playedSecond), alone[1]);
}

// Save, release everything, load, save: the same bytes; three more turns after a load give
// the same save each time, whatever the seed new campaign states would start from.
TEST_F(CampaignPlayTest, SaveReleaseLoadSaveGivesTheSameFiles)
{
    ASSERT_TRUE(StartFixtureCampaign());
    PlayDigest(4);
    ASSERT_EQ(State().progress.turn, 4);
    ASSERT_TRUE(State().progress.Save());
    const std::string before = FolderDigest(CampaignFolder());
    ASSERT_NE(before.find("fleets/fleet"), std::string::npos);
    ReleaseCampaignState();
    EXPECT_TRUE(State().ShipList().empty());
    ASSERT_TRUE(Reload("fixturerun"));
    ASSERT_TRUE(State().progress.Save());
    EXPECT_EQ(FolderDigest(CampaignFolder()), before);

    const std::string saved = home_ / "saved";
    fs::copy(CampaignFolder(), saved, fs::copy_options::recursive);
    auto continueFromTheSave = [&](std::uint32_t newSeed)
    {
        fs::remove_all(CampaignFolder());
        fs::copy(saved, CampaignFolder(), fs::copy_options::recursive);
        SetNewCampaignSeed(newSeed);
        OwnCampaign campaign("fixturerun", 1);
        EXPECT_TRUE(campaign.Load());
        PlayedCampaign played(campaign.State(), campaign.Driver());
        played.PlayTurns(3);
        return played.lines.str() + FolderDigest(CampaignFolder());
    };
    const std::string c1 = continueFromTheSave(77);
    EXPECT_NE(c1.find("turn 7"), std::string::npos) << c1.substr(0, 500);
    EXPECT_EQ(continueFromTheSave(78), c1);
}

TEST_F(CampaignPlayTest, TwoCampaignsInARowLeaveNoShipOfTheFirst)
{
    ASSERT_TRUE(StartFixtureCampaign("first"));
    SIM_CampaignScriptedPlayer player;
    player.PlayTurn(State());
    ASSERT_GT(player.built, 0);
    ASSERT_TRUE(State().progress.Save());
    const std::size_t firstShips = State().ShipList().size();
    ASSERT_GT(firstShips, 0u);
    ASSERT_TRUE(StartFixtureCampaign("second"));
    EXPECT_TRUE(State().ShipList().empty());
    EXPECT_TRUE(State().progress.fleets.empty());
    EXPECT_TRUE(State().opponentLog.entries.empty());
    // Loading the first again gives exactly its own ships.
    ASSERT_TRUE(Reload("first"));
    EXPECT_EQ(State().ShipList().size(), firstShips);
    for (const SIM_CampaignShip* ship : State().ShipList())
    {
        ASSERT_NE(ship->fleet, nullptr);
        EXPECT_NE(std::find(ship->fleet->ships.begin(), ship->fleet->ships.end(), ship),
                  ship->fleet->ships.end());
    }
}

struct DamagedSave
{
    const char* name;
    const char* file;
    const char* find;
    const char* replace;
};

class CampaignDamagedLoadTest : public CampaignFixture,
                                public ::testing::WithParamInterface<DamagedSave>
{
};

// A damaged or cut-off save: Load says false, the log names the file, nothing crashes.
TEST_P(CampaignDamagedLoadTest, LoadFailsNamingTheFile)
{
    const DamagedSave& damage = GetParam();
    ASSERT_TRUE(StartFixtureCampaign());
    SIM_CampaignScriptedPlayer player;
    player.PlayTurn(State());
    ASSERT_TRUE(State().progress.Save());
    std::string path = CampaignFolder() + "/" + damage.file;
    if (std::string(damage.file) == "fleet")
    {
        path = CampaignFolder() + "/fleets/fleet1.txt";
    }
    std::string text = testsupport::ReadFile(path);
    if (std::string(damage.find) == "<cut>")
    {
        text = text.substr(0, text.size() / 2);
    }
    else
    {
        const std::size_t at = text.find(damage.find);
        ASSERT_NE(at, std::string::npos) << damage.find;
        text.replace(at, std::string(damage.find).size(), damage.replace);
    }
    testsupport::WriteFile(path, text);
    ReleaseCampaignState();
    EXPECT_FALSE(Reload("fixturerun"));
    EXPECT_NE(DebugLogText().find(path), std::string::npos) << DebugLogText();
}

INSTANTIATE_TEST_SUITE_P(
    Table, CampaignDamagedLoadTest,
    ::testing::Values(DamagedSave{"MissingDesign", "fleet", "design = ai_", "design = gone_"},
                      DamagedSave{"FleetAtMissingWorld", "progress.txt", "0 = 1,1", "0 = 1,99"},
                      DamagedSave{"UnknownTerritory", "progress.txt", "territory = PLAYER",
                                  "territory = EMPIRE"},
                      DamagedSave{"CutOffProgress", "progress.txt", "<cut>", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The fleet upload writes into its campaign's log on a worker while the main thread goes on
// logging (and closing the log as the star map goes): every line arrives whole, once.
TEST_F(CampaignPlayTest, ACampaignLogTakesWholeLinesFromTwoThreads)
{
    constexpr int kLines = 300;
    const std::string folder = CampaignFolder("threads");
    fs::create_directories(folder);
    SIM_CampaignState campaign;
    campaign.debugLog.SetFolder(folder);
    auto write = [&campaign](const std::string& who)
    {
        for (int i = 0; i < kLines; ++i)
        {
            campaign.debugLog.Log(who + " line " + std::to_string(i));
            if (who == "main" && i % 50 == 0)
            {
                campaign.debugLog.Close();
            }
        }
    };
    std::thread worker(write, "worker");
    write("main");
    worker.join();
    campaign.debugLog.Close();

    std::map<std::string, int> counts;
    std::istringstream log(testsupport::ReadFile(folder + "/debug.txt"));
    for (std::string line; std::getline(log, line);)
    {
        ++counts[line];
    }
    for (const char* who : {"main", "worker"})
    {
        for (int i = 0; i < kLines; ++i)
        {
            const std::string line = std::string(who) + " line " + std::to_string(i);
            EXPECT_EQ(counts[line], 1) << line;
            counts.erase(line);
        }
    }
    // Besides them only the version lines of each opening.
    for (const auto& [line, count] : counts)
    {
        EXPECT_EQ(line.rfind("Version: ", 0), 0u) << line;
    }
}

// Every line of the campaign's log also goes to the debugger output, as the game's own debug
// log's lines do: each entry a line of its own, and also when debug.txt cannot be opened (its
// folder is missing). That output is read only when the run starts with it switched on: the
// lines are written in a run of their own, whose debugger output goes to a file this run reads.
TEST_F(CampaignPlayTest, TheCampaignLogGoesToTheDebuggerOutputALinePerEntry)
{
    struct Case
    {
        const char* name;
        bool folderExists;
        std::vector<std::string> entries;
    };
    const std::vector<Case> cases = {
        {"with its debug.txt",
         true,
         {"Fleet 4711 left for the front", "Fleet 4712 holds Gatehold"}},
        {"without its debug.txt", false, {"Fleet 4713 took Reefmark", "Fleet 4714 lost Ashmoor"}}};
    // The run of its own has a user folder of its own: it is told where to write, the file of
    // the run that started it.
    const char* given = std::getenv("VELTRANE_TEST_DEBUGGER_FILE");
    const std::string output = given ? given : CampaignFolder("debugger-output.txt");
    fs::create_directories(fs::path(output).parent_path());
    ::setenv("VELTRANE_DEBUG_OUTPUT", "1", 1);
    ::setenv("VELTRANE_TEST_DEBUGGER_FILE", output.c_str(), 1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (std::freopen(output.c_str(), "w", stderr) == nullptr)
                std::_Exit(2);
            for (const Case& c : cases)
            {
                const std::string folder = CampaignFolder(c.folderExists ? "debugger" : "gone");
                if (c.folderExists)
                    fs::create_directories(folder);
                SIM_CampaignState campaign;
                campaign.debugLog.SetFolder(folder);
                for (const std::string& entry : c.entries)
                    campaign.debugLog.Log(entry);
                campaign.debugLog.Close();
                if (fs::exists(folder + "/debug.txt") != c.folderExists)
                    std::_Exit(3);
            }
            std::fflush(stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    ::unsetenv("VELTRANE_TEST_DEBUGGER_FILE");
    ::unsetenv("VELTRANE_DEBUG_OUTPUT");
    const std::string written = testsupport::ReadFile(output);
    std::vector<std::string> lines;
    std::istringstream text(written);
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto first = std::find(lines.begin(), lines.end(), c.entries[0]);
        ASSERT_NE(first, lines.end()) << written;
        ASSERT_NE(first + 1, lines.end()) << written;
        EXPECT_EQ(*(first + 1), c.entries[1]) << written;
    }
}

// A campaign folder whose debug.txt is no plain file is never written through: a link keeps
// what it points at as it was, and a FIFO (with a reader waiting, so opening it would not hang
// the test) receives no line; the game goes on without its campaign log.
TEST_F(CampaignPlayTest, ACampaignLogThatIsNoPlainFileIsLeftAlone)
{
    const std::string folder = CampaignFolder("oddlog");
    fs::create_directories(folder);
    const std::string log = folder + "/debug.txt";
    const std::string target = folder + "/elsewhere.txt";
    testsupport::WriteFile(target, "not the game's\n");
    fs::create_symlink(target, log);
    {
        SIM_CampaignState campaign;
        campaign.debugLog.SetFolder(folder);
        campaign.debugLog.Log("through the link");
        campaign.debugLog.Close();
    }
    EXPECT_EQ(testsupport::ReadFile(target), "not the game's\n");
    EXPECT_TRUE(fs::is_symlink(log));

    fs::remove(log);
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    const int reader = ::open(log.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    {
        SIM_CampaignState campaign;
        campaign.debugLog.SetFolder(folder);
        campaign.debugLog.Log("into the pipe");
        campaign.debugLog.Close();
    }
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0) << "a line went into the FIFO";
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(log));
}
} // namespace
