#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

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

// Runs one case of this suite in a process of its own, its digest going to out; true when
// it passed.
bool RunInOwnProcess(const std::string& testName, const std::string& out,
                     const std::string& home = std::string())
{
    const pid_t child = fork();
    if (child == 0)
    {
        setenv("VELTRANE_CAMPAIGN_DIGEST", out.c_str(), 1);
        if (!home.empty())
        {
            setenv("VELTRANE_CAMPAIGN_HOME", home.c_str(), 1);
        }
        const std::string filter = "--gtest_filter=CampaignPlayTest." + testName;
        execl("/proc/self/exe", "test_campaign", "--gtest_also_run_disabled_tests", filter.c_str(),
              nullptr);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class CampaignPlayTest : public CampaignFixture
{
protected:
    // Plays to the end or the cap; the per-turn counters and battle results, then the save.
    std::string PlayDigest(int turnCap)
    {
        std::ostringstream out;
        SIM_CampaignScriptedPlayer player;
        SIM_CampaignTurnDriver driver(State());
        SIM_CampaignProgress& progress = State().progress;
        for (int turn = 0; turn < turnCap; ++turn)
        {
            player.PlayTurn(State());
            const SIM_CampaignTurnDriver::TurnSummary summary = driver.EndTurn();
            out << "turn " << summary.turn << " cash " << progress.cash << " crew " << progress.crew
                << " pilots " << progress.pilots << " worlds " << progress.CountPlayerWorlds()
                << " ships " << State().ShipList().size() << "\n";
            for (const auto& battle : summary.battles)
            {
                out << "  battle at " << battle.world << " kind " << battle.kind << " result "
                    << battle.result << " seed " << battle.seed << " vs " << battle.opponent
                    << "\n";
                ++battles_;
            }
            if (summary.victory || summary.defeat)
            {
                out << (summary.victory ? "victory\n" : "defeat\n");
                break;
            }
            EXPECT_TRUE(summary.saved);
        }
        out << FolderDigest(CampaignFolder());
        return out.str();
    }
    int battles_ = 0;
};

// Run by the case below in a process of its own: plays the fixture campaign and writes the
// digest where the environment says.
TEST_F(CampaignPlayTest, DISABLED_PlayAndWriteDigest)
{
    const char* out = std::getenv("VELTRANE_CAMPAIGN_DIGEST");
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(StartFixtureCampaign());
    const std::string digest = PlayDigest(25);
    testsupport::WriteFile(out, digest + "\nbattles " + std::to_string(battles_) + "\n");
}

// A whole campaign on the fixture map with the real headless battles; two runs in separate
// processes write the same digest.
TEST_F(CampaignPlayTest, AWholeCampaignReplaysExactlyInAnotherProcess)
{
    const std::string first = home_ / "run1.txt";
    const std::string second = home_ / "run2.txt";
    ASSERT_TRUE(RunInOwnProcess("DISABLED_PlayAndWriteDigest", first));
    ASSERT_TRUE(RunInOwnProcess("DISABLED_PlayAndWriteDigest", second));
    const std::string a = testsupport::ReadFile(first);
    EXPECT_EQ(a, testsupport::ReadFile(second));
    EXPECT_NE(a.find("battle at"), std::string::npos) << a.substr(0, 3000);
    EXPECT_NE(a.find("fleets/fleet"), std::string::npos);
    std::cout << a.substr(0, a.find("== ")) << std::endl;
}

// Nothing of one campaign or of earlier cases carries into the next campaign of the same
// process: after another campaign on another level and seed, the fixture campaign played
// twice in this process gives the digest of a process of its own both times.
TEST_F(CampaignPlayTest, CampaignsOneAfterAnotherMatchEachAlone)
{
    const std::string alone = home_ / "alone.txt";
    ASSERT_TRUE(RunInOwnProcess("DISABLED_PlayAndWriteDigest", alone));
    const std::string expected = testsupport::ReadFile(alone);
    ASSERT_NE(expected.find("battle at"), std::string::npos);

    SIM_CampaignTurnDriver(State()).SeedCampaign(4242);
    ASSERT_TRUE(StartFixtureCampaign("another", 0));
    SIM_CampaignScriptedPlayer other;
    SIM_CampaignTurnDriver otherDriver(State());
    for (int turn = 0; turn < 12; ++turn)
    {
        other.PlayTurn(State());
        const SIM_CampaignTurnDriver::TurnSummary summary = otherDriver.EndTurn();
        if (summary.victory || summary.defeat)
        {
            break;
        }
    }
    for (int run = 0; run < 2; ++run)
    {
        ReleaseCampaignState();
        SIM_CampaignTurnDriver(State()).SeedCampaign(20261215);
        battles_ = 0;
        ASSERT_TRUE(StartFixtureCampaign());
        std::string digest = PlayDigest(25);
        digest += "\nbattles " + std::to_string(battles_) + "\n";
        EXPECT_EQ(digest, expected) << "run " << run;
    }
}

// Save, release everything, load, save: the same bytes; three more turns after a load in
// two processes give the same save.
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
    auto continueElsewhere = [&](const std::string& out)
    {
        fs::remove_all(CampaignFolder());
        fs::copy(saved, CampaignFolder(), fs::copy_options::recursive);
        return RunInOwnProcess("DISABLED_ContinueAndWriteDigest", out, home_.str());
    };
    ASSERT_TRUE(continueElsewhere(home_ / "c1.txt"));
    ASSERT_TRUE(continueElsewhere(home_ / "c2.txt"));
    const std::string c1 = testsupport::ReadFile(home_ / "c1.txt");
    EXPECT_NE(c1.find("turn 7"), std::string::npos) << c1.substr(0, 500);
    EXPECT_EQ(c1, testsupport::ReadFile(home_ / "c2.txt"));
}

// Run by the case above in a process of its own: loads the saved campaign found in the given
// home, plays three turns and writes the digest.
TEST_F(CampaignPlayTest, DISABLED_ContinueAndWriteDigest)
{
    const char* out = std::getenv("VELTRANE_CAMPAIGN_DIGEST");
    const char* home = std::getenv("VELTRANE_CAMPAIGN_HOME");
    ASSERT_TRUE(out && home);
    fs::copy(std::string(home) + "/Documents/My Games/Veltrane/campaignprogress/fixturerun",
             CampaignFolder(), fs::copy_options::recursive);
    SIM_CampaignTurnDriver(State()).SeedCampaign(77);
    ASSERT_TRUE(Reload("fixturerun"));
    testsupport::WriteFile(out, PlayDigest(3));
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
} // namespace
