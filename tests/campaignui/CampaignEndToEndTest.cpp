// Plays the campaign's first turns with the real game binary, headless, against the real server
// on a loopback port: from the main menu a new campaign is made, a gunboat is built at the home
// shipyard, the first turn ends quietly; on the next the new fleet, the player's only one, is
// dragged onto the linked enemy world and NEXT TURN leads through the map battle, the
// deployment (auto-deployed), the battle at full speed, which the lone gunboat loses, the
// post-battle dialog and the end of the turn; the campaign goes on without a fleet through one
// more turn. The campaign's seed is fixed for the run, so the opponent is the same every time.
// The test then reads the saved campaign, asks the server what it recorded of the battle, and
// reads the logs. The screen is the offscreen display's 1024 x 768 desktop, so the buttons
// stand where their layouts put them at that size; the star map's widest view holds the whole
// map, so the worlds stand where they always do.
#include "ScriptedGameTest.h"
#include "ServerProcess.h"
#include "TestSupport.h"

#include "campaign/SIM_CampaignSaveSet.h"
#include "engine/SIM_Internet.h"
#include "online/SIM_Server.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using testsupport::ReadFile;
using testsupport::WriteFile;

// Main menu: CAMPAIGN is the second of the nine buttons along the bottom.
constexpr int kMainMenuCampaign[] = {185, 746};
// The loader's "Create New", then the New Campaign dialog's.
constexpr int kLoaderCreateNew[] = {592, 458};
constexpr int kNewCampaignCreate[] = {586, 566};
// The home world Velky, the fleet icon under it, and Draul, the enemy world its one wormhole
// leads to.
constexpr int kVelky[] = {106, 294};
constexpr int kVelkyFleet[] = {106, 329};
constexpr int kDraul[] = {69, 186};
constexpr int kEmptySpace[] = {600, 650};
// Zoomed in at a world: its facility panel's "Build Ships", the shipyard's gunboat (the first
// Heron of the design picker), build and close.
constexpr int kBuildShips[] = {918, 366};
constexpr int kShipyardGunboat[] = {290, 389};
constexpr int kShipyardBuild[] = {352, 668};
constexpr int kShipyardClose[] = {400, 99};
// Bottom panel.
constexpr int kNextTurn[] = {597, 740};
// Map battle dialog (400 x 170 and a line naming the ship, centred): FIGHT across its width.
constexpr int kMapBattleFight[] = {512, 460};
// Campaign deployment (1024 x 704 from y 12): auto-deploy and FIGHT along the bottom.
constexpr int kAutoDeploy[] = {785, 693};
constexpr int kDeploymentFight[] = {940, 693};
constexpr int kLoadingScreenAnywhere[] = {512, 384};
// Post-battle dialog (500 x 200, centred): back to the map on the left.
constexpr int kPostBattleBack[] = {392, 454};
// End-of-turn dialog (800 x 496, centred): CONTINUE under the middle.
constexpr int kEndTurnContinue[] = {512, 610};

constexpr int kKeyFaster = 13;
constexpr const char* kPlayer = "bea";
// The campaign's battles of this run: always the same opponent for the lone gunboat.
constexpr const char* kBattleSeed = "VELTRANE_BATTLE_SEED=20260412";

class CampaignEndToEndTest : public testsupport::ScriptedGameTest
{
protected:
    void TearDown() override
    {
        StopGame();
        player_.reset();
        server_.reset();
        GetInternet().SetServer("http", SIM_Internet::kDefaultHost, 80);
        ScriptedGameTest::TearDown();
    }

    std::string ErrorLog() const { return UserRoot() + "/debug/errors.txt"; }
    std::string CampaignFolder() const { return UserRoot() + "/campaignprogress/default"; }

    // The server, with its seeded campaign challenges, and the player's account.
    void StartServer()
    {
        server_ = std::make_unique<testsupport::ServerProcess>(home_ / "serverdata");
        ASSERT_GT(server_->port(), 0);
        SIM_Internet& internet = GetInternet();
        ASSERT_TRUE(internet.SetServer("http", "127.0.0.1", server_->port()));
        internet.SetTimeouts(2000, 10000);
        internet.SetUserFolder(home_.str());
        std::filesystem::create_directories(UserRoot() + "/web/challenges");
        player_ = std::make_unique<SIM_Server>(internet, UserRoot());
        player_->WriteUserName(kPlayer);
        ASSERT_TRUE(player_->ApplyUserName(kPlayer));
    }

    // The campaign opens once a skirmish is beaten: the records the first start wrote get
    // the outpost skirmish beaten.
    bool MarkTheSkirmishBeaten()
    {
        const std::string path = UserRoot() + "/sc.dat";
        std::string records = ReadFile(path);
        const size_t section = records.find("[skirmish_outpost]");
        const size_t flag = records.find("beaten_easy = 0", section);
        if (section == std::string::npos || flag == std::string::npos)
            return false;
        records.replace(flag, 15, "beaten_easy = 1");
        WriteFile(path, records);
        return true;
    }

    bool Start()
    {
        ::unlink(ScriptPath().c_str());
        // The log of an earlier start must not answer for this one.
        ::unlink(DebugLog().c_str());
        const bool pumping = StartGame(
            {"VELTRANE_SERVER=http://127.0.0.1:" + std::to_string(server_->port()), kBattleSeed});
        return pumping &&
               WaitFor("main loop", [this] { return LogHas("Entering main loop", logMark_); });
    }

    // Asks the game to quit and waits for it; a game that does not go is killed.
    void StopGame()
    {
        if (script_ >= 0)
        {
            const std::string quit = "quit\n";
            (void)write(script_, quit.data(), quit.size());
            close(script_);
            script_ = -1;
        }
        if (pid_ <= 0)
            return;
        const auto end = Clock::now() + 20s;
        while (Clock::now() < end)
        {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_)
            {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(20ms);
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // Presses on the icon, moves in steps (the icon is dragged once the mouse leaves it with
    // the button held) and lets go over the target.
    void Drag(const int (&from)[2], const int (&to)[2])
    {
        Send("press " + At(from) + "\nwait 3\n");
        for (int step = 1; step <= 4; ++step)
        {
            const int x = from[0] + (to[0] - from[0]) * step / 4;
            const int y = from[1] + (to[1] - from[1]) * step / 4;
            Send("move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 3\n");
        }
        Send("release " + At(to) + "\n");
    }

    // Whether the debug log has the text after the mark; a find moves the mark past it, so
    // each wait looks for a new line.
    bool LogHas(const std::string& text, size_t& mark) const
    {
        const std::string log = ReadFile(DebugLog());
        const size_t at = log.find(text, std::min(mark, log.size()));
        if (at == std::string::npos)
            return false;
        mark = at + text.size();
        return true;
    }
    bool WaitForLine(const std::string& text, std::chrono::seconds bound = 120s)
    {
        return WaitFor(
            text, [&] { return LogHas(text, logMark_); }, bound);
    }

    std::string Progress() const { return ReadFile(CampaignFolder() + "/progress.txt"); }
    // The campaign's own log, for a step that did not come.
    std::string CampaignLog() const
    {
        return "----CAMPAIGN LOG----\n" + ReadFile(CampaignFolder() + "/debug.txt");
    }
    // A save is whole once its journal is gone: the game renames its new files into place
    // first and deletes the files it drops after.
    bool WaitForSavedTurn(int turn)
    {
        const std::string line = "turn = " + std::to_string(turn) + "\n";
        const std::string journal = CampaignFolder() + "/" + SIM_CampaignSaveSet::kJournalName;
        return WaitFor("the save of turn " + std::to_string(turn),
                       [&] {
                           return Progress().find(line) != std::string::npos &&
                                  !std::filesystem::exists(journal);
                       });
    }
    // The section of a world (by its encounter id) in the progress file.
    std::string WorldSection(int encounterId) const
    {
        const std::string progress = Progress();
        const size_t at = progress.find("encounterid = " + std::to_string(encounterId) + "\n");
        if (at == std::string::npos)
            return {};
        return progress.substr(at, progress.find("\n\n", at) - at);
    }
    // What the server tells of a campaign challenge's outcomes.
    std::string ServerHistory(const std::string& id)
    {
        if (!player_->GetCampaignChallengeHistory(id))
            return {};
        return ReadFile(player_->GetCampaignOutcomesPath());
    }

    std::unique_ptr<testsupport::ServerProcess> server_;
    std::unique_ptr<SIM_Server> player_;
    size_t logMark_ = 0;
};

TEST_F(CampaignEndToEndTest, ALostFleetEndsItsTurnAndTheCampaignGoesOn)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The battle runs on the clock, and the software-drawn game under the sanitizers draws so
    // few frames that it outlasts the rest of the suite: the release tree plays it.
    GTEST_SKIP() << "played by the release build";
#endif
    StartServer();
    ASSERT_FALSE(HasFatalFailure());
    MarkEveryTutorialStepSeen();
    // The first start writes the player's records; the campaign needs a beaten skirmish.
    ASSERT_TRUE(Start());
    StopGame();
    ASSERT_TRUE(MarkTheSkirmishBeaten());
    logMark_ = 0;
    ASSERT_TRUE(Start());

    // Main menu -> the campaign loader -> New Campaign -> the star map.
    Wait(5);
    Click(kMainMenuCampaign);
    Wait(30);
    Click(kLoaderCreateNew);
    Wait(30);
    Click(kNewCampaignCreate);
    ASSERT_TRUE(WaitForLine("Game mode 14"));
    ASSERT_TRUE(WaitForSavedTurn(0));

    // Velky's shipyard builds the first selected design into a new fleet.
    Click(kVelky);
    Wait(90);
    Click(kBuildShips);
    Wait(40);
    Click(kShipyardGunboat);
    Wait(10);
    Click(kShipyardBuild);
    Wait(20);
    Click(kShipyardClose);
    Wait(20);
    Click(kEmptySpace);
    Wait(90);
    const std::string fleetFile = CampaignFolder() + "/fleets/fleet1.txt";

    // A ship counts as moved in the turn it is built: the first turn ends without a battle.
    Click(kNextTurn);
    ASSERT_TRUE(WaitForLine("Campaign window: end of turn")) << CampaignLog();
    Wait(30);
    Click(kEndTurnContinue);
    ASSERT_TRUE(WaitForSavedTurn(1));
    ASSERT_TRUE(std::filesystem::exists(fleetFile));
    EXPECT_NE(ReadFile(fleetFile).find("moved = 0"), std::string::npos);

    // The fleet is dragged onto Draul: a player attack for the next turn.
    Wait(20);
    Drag(kVelkyFleet, kDraul);
    Wait(20);
    Click(kNextTurn);
    // Zoom out, the pause, the zoom to Draul, then its announcement.
    ASSERT_TRUE(WaitForLine("Campaign window: map battle"));
    Wait(30);
    Click(kMapBattleFight);
    // The opponent comes from the server's campaign challenges on the worker.
    ASSERT_TRUE(WaitForLine("Campaign window: deployment"));
    Wait(20);
    Click(kAutoDeploy);
    Wait(10);
    Click(kDeploymentFight);
    ASSERT_TRUE(WaitForLine("Game mode 9"));
    Wait(10);
    Click(kLoadingScreenAnywhere);
    ASSERT_TRUE(WaitForLine("Game mode 0"));
    Wait(30);
    for (int step = 0; step < 10; ++step)
        Key(kKeyFaster);
    ASSERT_TRUE(WaitForLine("Battle ended: ", 600s));
    ASSERT_NE(ReadFile(DebugLog()).find("Battle ended: defeat"), std::string::npos)
        << "the lone gunboat was to lose its battle";
    ASSERT_TRUE(WaitForLine("Campaign window: post-battle"));
    Wait(30);
    Click(kPostBattleBack);
    ASSERT_TRUE(WaitForLine("Game mode 14"));
    ASSERT_TRUE(WaitForLine("Campaign window: end of turn")) << CampaignLog();
    Wait(30);
    // The fleet is gone; the star map after CONTINUE draws on without it.
    Click(kEndTurnContinue);
    ASSERT_TRUE(WaitForSavedTurn(2));
    EXPECT_FALSE(std::filesystem::exists(fleetFile));

    // The next turn plays without a fleet: its end, CONTINUE, the save.
    Wait(30);
    Click(kNextTurn);
    ASSERT_TRUE(WaitForLine("Campaign window: end of turn")) << CampaignLog();
    Wait(30);
    Click(kEndTurnContinue);
    ASSERT_TRUE(WaitForSavedTurn(3));
    StopGame();

    // The opponent: a seeded campaign challenge, downloaded, and named in opponents.ini.
    std::smatch match;
    const std::string opponents = ReadFile(CampaignFolder() + "/opponents.ini");
    ASSERT_TRUE(std::regex_search(opponents, match, std::regex("0 = ([0-9]+)"))) << opponents;
    const std::string challengeId = match[1];
    EXPECT_TRUE(std::filesystem::exists(UserRoot() + "/web/challenges/" + challengeId + ".vlt"));

    // The battle's effects in the save: the fleet and its ship are gone, their upkeep with
    // them, and the campaign is still the player's.
    const std::string progress = Progress();
    EXPECT_NE(progress.find("battles_fought,1,"), std::string::npos) << progress;
    EXPECT_NE(progress.find("ships_built,1,"), std::string::npos) << progress;
    EXPECT_NE(progress.find("battles_lost,1,"), std::string::npos) << progress;
    EXPECT_NE(progress.find("ships_destroyed,1,"), std::string::npos) << progress;
    EXPECT_NE(progress.find("maintenance = 0\n"), std::string::npos) << progress;
    EXPECT_NE(progress.find("[fleets]\n\n"), std::string::npos) << progress;
    EXPECT_TRUE(std::filesystem::is_empty(CampaignFolder() + "/fleets"));
    const std::string draul = WorldSection(1);
    ASSERT_FALSE(draul.empty()) << progress;
    EXPECT_EQ(draul.find("territory = PLAYER"), std::string::npos) << draul;
    // The winner stays at Draul with its damage, under its challenge's id.
    EXPECT_NE(ReadFile(CampaignFolder() + "/enemyfleets/1.ini").find(challengeId),
              std::string::npos);
    // The campaign log tells the fleet's end, and the next turn after it.
    const std::string campaignLog = ReadFile(CampaignFolder() + "/debug.txt");
    EXPECT_NE(campaignLog.find("player lost battle"), std::string::npos);
    EXPECT_NE(campaignLog.find("Campaign Fleet 1 Deleted"), std::string::npos);
    EXPECT_NE(campaignLog.find("Next Turn (2)"), std::string::npos);

    // The server has the outcome from the player, and the player's fleet posted as a
    // campaign challenge before the battle.
    const std::string history = ServerHistory(challengeId);
    EXPECT_NE(history.find(std::string("##,defeat,") + kPlayer), std::string::npos) << history;
    const std::vector<std::string> requests = server_->Requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                            [](const std::string& line) {
                                return line.find("vlt_campaign_addcampaignchallenge") !=
                                       std::string::npos;
                            }));

    // Nothing went wrong on the way: no error file, no warning or assertion in the log.
    EXPECT_FALSE(std::filesystem::exists(ErrorLog())) << ReadFile(ErrorLog());
    std::istringstream log(ReadFile(DebugLog()));
    for (std::string line; std::getline(log, line);)
    {
        EXPECT_EQ(line.find(":..\\src\\"), std::string::npos) << line;
        EXPECT_EQ(line.find("Assertion"), std::string::npos) << line;
    }
}
} // namespace
