#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

#include "GuiTestSupport.h"
#include "StarMapFixture.h"
#include "TestSupport.h"
#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleSession.h"
#include "battle/SIM_BattleSetup.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_DeployedShip.h"
#include "battle/SIM_DeploymentGrid.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_ShipModule.h"
#include "battle/SIM_ShipOrder.h"
#include "battle/SIM_ShipOrders.h"
#include "battleui/GUI_BattleGUI.h"
#include "battleui/GUI_BattleScreenHooks.h"
#include "battleui/GUI_BattleStatsScreen.h"
#include "battleui/GUI_BattleView.h"
#include "battleui/GUI_StatisticsOpener.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignBattleRunner.h"
#include "campaign/SIM_CampaignDeployment.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignEnemyFleet.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignLocalOpponents.h"
#include "campaign/SIM_CampaignOnline.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignStats.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "campaignui/GUI_AIMovesManager.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignAnomalies.h"
#include "campaignui/GUI_CampaignBattleHandover.h"
#include "campaignui/GUI_CampaignControlPanelBttm.h"
#include "campaignui/GUI_CampaignControlPanelTop.h"
#include "campaignui/GUI_CampaignDeployment.h"
#include "campaignui/GUI_CampaignDeploymentPicker.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignPostMortem.h"
#include "campaignui/GUI_ConquestDetails.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_EncounterDetails.h"
#include "campaignui/GUI_EndTurn.h"
#include "campaignui/GUI_FleetMoveTexts.h"
#include "campaignui/GUI_MapBattle.h"
#include "campaignui/GUI_MapZoomer.h"
#include "campaignui/GUI_ModuleIconRCMenu.h"
#include "data/SIM_Anomaly.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipTargetData.h"
#include "engine/D3DEngine.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_DeploymentDetails.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "fleet/GUI_DeploymentShipDetails.h"
#include "fleet/GUI_DeploymentZone.h"
#include "gui/CInput.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_PleaseWait.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "platform/GfxDevice.h"
#include "platform/ImageFile.h"
#include "platform/KeyCodes.h"
#include "render/GUI_DamageSprite.h"
#include "render/GUI_Ship.h"
#include "render/GUI_ShipDamage.h"
#include "tutorial/GUI_Tutorial.h"
#include "tutorial/GUI_TutorialWindow.h"

namespace fs = std::filesystem;

namespace
{
std::string FolderDigest(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_regular_file() && name != "debug.txt" && name != "camp_ui.txt")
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

class TurnBattlesTest : public TurnSequenceFixture
{
protected:
    // A player fleet of two ships moved onto Gatehold, to be attacked at the turn's end.
    SIM_CampaignFleet* QueueAttack()
    {
        SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(World(2), "ai_fed_line", 2);
        State().battles.QueueWorld(World(2));
        return fleet;
    }
    // A frame of the star map: the zoomer moves on (arriving at once), then the sequence.
    void Step(bool finishZoom = true)
    {
        GUI_MapZoomer& zoomer = map_->Zoomer();
        if (finishZoom && (zoomer.state == GUI_MapZoomer::State::ZoomingIn ||
                           zoomer.state == GUI_MapZoomer::State::ZoomingOut))
        {
            zoomer.Finish();
        }
        GetAIMovesManager().Update();
        GetWindowManager().DeletePendingWindows();
    }
    // Frames until the test's condition holds (the worker runs on its own thread).
    template <class Condition> bool StepUntil(Condition condition, int frames = 2000)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (condition())
            {
                return true;
            }
            Step();
            GetCampaignScreen().Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    // The turn's sequence runs to the queued battle's announcement, whose FIGHT opens the
    // deployment: the deployment, or null (the missing step reported) when either never came.
    GUI_CampaignDeployment* FightToDeployment()
    {
        GetAIMovesManager().running = true;
        if (!StepUntil([] { return GUI_MapBattle::Live() != nullptr; }))
        {
            ADD_FAILURE() << "no battle was announced";
            return nullptr;
        }
        GUI_MapBattle::OnFight(0);
        if (!StepUntil([] { return GUI_CampaignDeployment::Live() != nullptr; }))
        {
            ADD_FAILURE() << "FIGHT opened no deployment";
            return nullptr;
        }
        return GUI_CampaignDeployment::Live();
    }
};

TEST_F(TurnBattlesTest, NoPendingBattleOpensTheEndOfTurnInTheNextFrame)
{
    GetAIMovesManager().BeginTurn(State());
    State().battles.pending.clear();
    State().battles.queuedWorlds.clear();
    EXPECT_TRUE(GetAIMovesManager().running);
    Step(false);
    EXPECT_FALSE(GetAIMovesManager().running);
    EXPECT_NE(GUI_EndTurn::Live(), nullptr);
    EXPECT_EQ(map_->Zoomer().state, GUI_MapZoomer::State::Free) << "no zooming";
}

TEST_F(TurnBattlesTest, TheWorldWindowDoesNotStandOverTheEndOfTurn)
{
    GUI_EncounterDetails::Open(World(1));
    ASSERT_NE(GUI_EncounterDetails::Live(), nullptr);
    GetAIMovesManager().BeginTurn(State());
    GetWindowManager().DeletePendingWindows();
    EXPECT_EQ(GUI_EncounterDetails::Live(), nullptr);
    State().battles.pending.clear();
    State().battles.queuedWorlds.clear();
    Step(false);
    ASSERT_NE(GUI_EndTurn::Live(), nullptr);
    EXPECT_EQ(GUI_EncounterDetails::Live(), nullptr);
}

// A tip left open on the map (the fleet split's, raised by the move just made) goes when the
// turn begins: it would stand over the battle's announcement, whose modality leaves its OK
// unheard, and over the deployment after it.
TEST_F(TurnBattlesTest, AMapTipDoesNotStandOverTheTurnsBattle)
{
    GUI_Tutorial& tutorial = GetTutorial();
    tutorial.ClearSteps();
    tutorial.LoadFile("data/tutorial.csv");
    ASSERT_TRUE(tutorial.LaunchTutorial("CAMPAIGN_UNMOVABLE_FLEET_SPLIT"));
    ASSERT_EQ(GUI_TutorialWindow::OpenWindows().size(), 1u);
    QueueAttack();
    GetAIMovesManager().BeginTurn(State());
    GetWindowManager().DeletePendingWindows();
    EXPECT_TRUE(GUI_TutorialWindow::OpenWindows().empty());
    ASSERT_TRUE(StepUntil([] { return GUI_MapBattle::Live() != nullptr; }));
    EXPECT_TRUE(GUI_TutorialWindow::OpenWindows().empty());
    tutorial.ClearSteps();
}

TEST_F(TurnBattlesTest, ThePauseIsStrictAndClicksAreBlockedUntilTheDialogOpens)
{
    QueueAttack();
    GUI_AIMovesManager& manager = GetAIMovesManager();
    manager.running = true;
    frameMs_ = 1000.0;
    Step(false);
    ASSERT_NE(manager.battle, nullptr);
    EXPECT_EQ(manager.state, GUI_AIMovesManager::State::Pause);
    EXPECT_TRUE(GetInput().inputBlocked);
    Step(false); // 2000 ms exactly
    EXPECT_EQ(manager.state, GUI_AIMovesManager::State::Pause);
    EXPECT_EQ(map_->Zoomer().state, GUI_MapZoomer::State::Free)
        << "at exactly 2000 ms the zoom has not started";
    Step(false); // past the pause
    EXPECT_EQ(manager.state, GUI_AIMovesManager::State::ZoomingIn);
    EXPECT_EQ(map_->Zoomer().state, GUI_MapZoomer::State::ZoomingIn);
    EXPECT_TRUE(GetInput().inputBlocked);
    map_->Zoomer().Finish();
    Step(false);
    EXPECT_EQ(manager.state, GUI_AIMovesManager::State::Waiting);
    EXPECT_FALSE(GetInput().inputBlocked);
    ASSERT_NE(GUI_MapBattle::Live(), nullptr);
    EXPECT_FALSE(GUI_MapBattle::Live()->IsDialog());
}

TEST_F(TurnBattlesTest, ZoomedInAtAWorldTheSequenceZoomsOutFirst)
{
    map_->Zoomer().ZoomToEncounter(GUI_Encounter::WindowOf(World(1)));
    map_->Zoomer().Finish();
    ASSERT_EQ(map_->Zoomer().state, GUI_MapZoomer::State::Holding);
    QueueAttack();
    GUI_AIMovesManager& manager = GetAIMovesManager();
    manager.running = true;
    Step(false);
    EXPECT_EQ(manager.state, GUI_AIMovesManager::State::WaitForZoomer);
    EXPECT_EQ(map_->Zoomer().state, GUI_MapZoomer::State::ZoomingOut);
    Step(false);
    EXPECT_EQ(manager.state, GUI_AIMovesManager::State::WaitForZoomer)
        << "waits while the map flies out";
}

// The battle's announcement: the attacker on the first line, "vs" between, the defender on the
// third; several player fleets read as one line.
struct MapBattleLinesCase
{
    const char* name;
    SIM_CampaignBattleKind kind;
    int fleets;
    const char* firstKey; // null: the player's fleet by its name
    const char* thirdKey;
};

class MapBattleLinesTest : public TurnBattlesTest,
                           public ::testing::WithParamInterface<MapBattleLinesCase>
{
};

TEST_P(MapBattleLinesTest, PutTheAttackerFirst)
{
    const MapBattleLinesCase& c = GetParam();
    SIM_CampaignFleet* fleet = QueueAttack();
    fleet->displayName = "First Fleet";
    SIM_CampaignPendingBattle battle;
    battle.target = World(2);
    battle.fleets.assign(static_cast<std::size_t>(c.fleets), fleet);
    battle.kind = c.kind;
    GUI_MapBattle* dialog = GUI_MapBattle::Open(&battle);
    EXPECT_EQ(dialog->firstLine, c.firstKey != nullptr ? GetString(c.firstKey) : "First Fleet");
    EXPECT_EQ(dialog->middleLine, GetString("MAPBATTLE_VS"));
    EXPECT_EQ(dialog->thirdLine, c.thirdKey != nullptr ? GetString(c.thirdKey) : "First Fleet");
    GetWindowManager().DeleteWindow(dialog);
    EXPECT_EQ(GUI_MapBattle::Live(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, MapBattleLinesTest,
                         ::testing::Values(MapBattleLinesCase{"PlayerAttack", BATTLE_PLAYER_ATTACK,
                                                              1, nullptr, "MAPBATTLE_ENEMYFLEET"},
                                           MapBattleLinesCase{"AIAttackOnTwoFleets",
                                                              BATTLE_AI_ATTACK, 2,
                                                              "MAPBATTLE_ENEMYFLEET",
                                                              "MAPBATTLE_MULTIPLE_PLAYERFLEETS"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The announcement names every ship that is there, and grows to hold the names below the
// three lines; its FIGHT stays along the bottom.
TEST_F(TurnBattlesTest, MapBattleNamesTheShipsThatGo)
{
    SIM_CampaignFleet* fleet = QueueAttack();
    ASSERT_FALSE(fleet->ships.empty());
    SIM_CampaignPendingBattle battle;
    battle.target = World(2);
    battle.fleets = {fleet};
    battle.kind = BATTLE_PLAYER_ATTACK;
    GUI_MapBattle* dialog = GUI_MapBattle::Open(&battle);
    for (const SIM_CampaignShip* ship : fleet->ships)
        EXPECT_NE(dialog->shipsLine.find(ship->name), std::string::npos) << dialog->shipsLine;
    EXPECT_NE(dialog->shipsLine.find(GUI_FleetMoveTexts::ShipList(*fleet)), std::string::npos);
    EXPECT_GT(dialog->shipsHeight, 0);
    EXPECT_EQ(dialog->rect.bottom - dialog->rect.top,
              GUI_MapBattle::kHeight + dialog->shipsHeight + 8);
    EXPECT_EQ(static_cast<int>(dialog->fightButton->rect.bottom), dialog->rect.bottom - 10);
    GetWindowManager().DeleteWindow(dialog);
}

// A campaign battle left early (Escape, then yes) is a battle lost, handed to the campaign by
// its statistics, never the main menu: the fleet is lost, the world stays the enemy's, and the
// turn goes on to its end as after any other battle. The question says so before the answer:
// a defeat, the ships and what they are worth, and the retreat the player could order instead.
TEST_F(TurnBattlesTest, ACampaignBattleLeftEarlyEndsItsTurnThroughTheCampaign)
{
    SIM_CampaignFleet* attacking = QueueAttack();
    const int fleetId = attacking->fleetId;
    const int ships = static_cast<int>(attacking->ships.size());
    const int worth = static_cast<int>(attacking->RemainingCost());
    GUI_CampaignBattleHandover::Install();
    InstallStatisticsOpener();
    ASSERT_NE(FightToDeployment(), nullptr);
    GUI_CampaignDeployment::OnAutoDeploy(0);
    GUI_CampaignDeployment::OnFight(0);
    SIM_Battle& battle = GetBattleSession().Battle();
    ASSERT_TRUE(StepUntil([&battle] { return battle.campaign && battle.setupDone; }));
    ASSERT_EQ(battle.state, SIM_BattleState::FIGHTING);

    // The battle's screen takes the place of the star map, as the mode switch does.
    GUI_CampaignMap::Close();
    map_ = nullptr;
    GUI_BattleGUI& screen = GetBattleGUI();
    screen.SetBattle(&battle);
    Navigation().SwitchMode(MODE_BATTLE, &screen);
    screen.OnKey(keycode::Escape);
    ASSERT_NE(GUI_ConfirmDialog::Live(), nullptr);
    const std::string question = GUI_ConfirmDialog::Live()->text;
    EXPECT_NE(question.find("defeat"), std::string::npos) << question;
    EXPECT_NE(question.find(std::to_string(ships) + " ships"), std::string::npos) << question;
    EXPECT_NE(question.find(FormatThousands(worth) + " CR"), std::string::npos) << question;
    EXPECT_NE(question.find("Retreat"), std::string::npos) << "Hearth is next door: " << question;
    EXPECT_EQ(question.find(World(2)->DisplayName() + " falls"), std::string::npos) << question;
    OnConfirmYes(0);
    EXPECT_EQ(Navigation().GetModeId(), MODE_BATTLESTATS) << "the statistics first";
    LeaveStatistics();
    EXPECT_EQ(Navigation().GetModeId(), MODE_CAMPAIGN);
    OpenMap();

    SIM_CampaignBattleManager& battles = State().battles;
    EXPECT_EQ(battles.CurrentBattle(), nullptr);
    ASSERT_EQ(battles.reports.size(), 1u);
    EXPECT_EQ(battles.reports.front().world, World(2));
    EXPECT_EQ(battles.reports.front().outcome, static_cast<int>(SIM_BattleResult::DEFEAT));
    EXPECT_EQ(State().progress.FindFleetById(fleetId), nullptr) << "lost with the battle";
    EXPECT_NE(World(2)->territory, TERRITORY_PLAYER);
    EXPECT_TRUE(StepUntil([] { return GUI_EndTurn::Live() != nullptr; }));

    GetBattleStatsScreen().Deactivate();
    screen.SetBattle(nullptr);
    BattleScreenHooks().Install(nullptr);
    GUI_CampaignBattleHandover::Uninstall();
}

// The quit question of a campaign battle, case by case: it always tells the defeat, the ships
// and their worth; that the world falls when the enemy attacked it; the retreat when a friendly
// world lies next door and none is under way, or that the one under way is lost too.
TEST_F(TurnBattlesTest, TheQuitQuestionSaysWhatLeavingCosts)
{
    struct Case
    {
        const char* name;
        int world;
        SIM_CampaignBattleKind kind;
        bool retreating;
        bool falls, retreatOffered, retreatLost;
    };
    const Case cases[] = {
        {"our attack, home next door", 2, BATTLE_PLAYER_ATTACK, false, false, true, false},
        {"their attack, home next door", 2, BATTLE_AI_ATTACK, false, true, true, false},
        {"our attack, no friend next door", 4, BATTLE_PLAYER_ATTACK, false, false, false, false},
        {"our attack, retreat under way", 2, BATTLE_PLAYER_ATTACK, true, false, false, true},
    };
    GUI_CampaignBattleHandover handover;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(World(c.world), "ai_fed_line", 3);
        auto battle = std::make_unique<SIM_CampaignPendingBattle>();
        battle->target = World(c.world);
        battle->kind = c.kind;
        battle->fleets = {fleet};
        SIM_CampaignBattleManager& battles = State().battles;
        battles.SetCurrentBattle(std::move(battle));
        const SIM_CampaignBattleManager::LeavingCost leaving = battles.CostOfLeavingEarly();
        EXPECT_EQ(leaving.ships, 3);
        EXPECT_EQ(leaving.cost, fleet->RemainingCost());
        EXPECT_EQ(leaving.worldFalls, c.falls);
        EXPECT_EQ(leaving.retreatOpen, c.world == 2);
        const std::string text = handover.LeaveQuestion(c.retreating);
        EXPECT_NE(text.find("It counts as a defeat"), std::string::npos) << text;
        EXPECT_NE(
            text.find("3 ships worth " + FormatThousands(static_cast<int>(leaving.cost)) + " CR"),
            std::string::npos)
            << text;
        EXPECT_EQ(text.find(World(c.world)->DisplayName() + " falls to the enemy") !=
                      std::string::npos,
                  c.falls)
            << text;
        EXPECT_EQ(text.find("order the Retreat") != std::string::npos, c.retreatOffered) << text;
        EXPECT_EQ(text.find("retreat is not finished") != std::string::npos, c.retreatLost) << text;
        battles.CancelCurrentBattle();
        fleet->DestroyAllShips();
        fleet->DeleteIfEmpty();
    }
}

// The control panels stay away while the turn resolves, as NEXT TURN left them, also when the
// star map is built anew on the way back from one of the turn's battles: the cash they would
// show is not yet the treasury the end of the turn shows after the upkeep.
TEST_F(TurnBattlesTest, AStarMapBuiltWhileTheTurnResolvesKeepsItsPanelsAway)
{
    for (const bool resolving : {true, false})
    {
        SCOPED_TRACE(resolving ? "the turn resolves" : "between turns");
        GetAIMovesManager().running = resolving;
        CloseScreens();
        OpenMap();
        ASSERT_NE(map_->topPanel, nullptr);
        ASSERT_NE(map_->bottomPanel, nullptr);
        EXPECT_EQ(map_->topPanel->visible, !resolving);
        EXPECT_EQ(map_->bottomPanel->visible, !resolving);
    }
    GetAIMovesManager().running = false;
}

TEST_F(TurnBattlesTest, AWorkerThatCannotStartLeavesNoModalBox)
{
    QueueAttack();
    GUI_AIMovesManager& manager = GetAIMovesManager();
    manager.running = true;
    ASSERT_TRUE(StepUntil([] { return GUI_MapBattle::Live() != nullptr; }));
    const int fought = State().progress.stats->GetInt("battles_fought");
    manager.startThread = [](std::function<void()>) -> std::thread
    { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); };
    GUI_MapBattle::OnFight(0);
    GetWindowManager().DeletePendingWindows();
    EXPECT_EQ(GUI_PleaseWait::Current(), nullptr);
    EXPECT_FALSE(manager.IsWorkerRunning());
    ASSERT_NE(GUI_MapBattle::Live(), nullptr) << "the battle is offered again";
    EXPECT_EQ(State().battles.pending.size(), 1u);
    EXPECT_EQ(State().battles.CurrentBattle(), nullptr);
    EXPECT_EQ(State().progress.stats->GetInt("battles_fought"), fought);
}

// A player with an online name whose side answers slowly: FIGHT's upload is still running
// when the answer comes, and then reads the deployment's fleet.
class SlowlyNamedPlayer final : public SIM_CampaignLocalOpponents
{
public:
    std::string ReadUserName() override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        answered = true;
        return "Tester";
    }
    std::atomic<bool> answered{false};
};

// The campaign's screen left while FIGHT's fleet upload runs (a switch of mode deactivates
// it) waits for the upload, which reads the deployment's fleet and placement, before that
// deployment closes; the wait box goes with it, and the battle the upload's end would have
// started never starts, however long the screen runs on.
TEST_F(TurnBattlesTest, LeavingTheScreenWhileTheFleetUploadsWaitsForItAndStartsNoBattle)
{
    QueueAttack();
    SlowlyNamedPlayer online;
    ScopedHook<SIM_CampaignOnline> hook(CampaignOnlineHook(), online);
    // Whatever the case's outcome, the worker is done before its online side goes.
    struct UploadJoined
    {
        ~UploadJoined() { GetCampaignScreen().JoinUploadWorker(); }
    } joined;
    int started = 0;
    GUI_CampaignDeployment::Starter() = [&started](GUI_CampaignDeployment::BattleStart&)
    { ++started; };
    ASSERT_NE(FightToDeployment(), nullptr);
    GUI_CampaignDeployment::OnAutoDeploy(0);
    GUI_CampaignDeployment::OnFight(0);
    GUI_Campaign& screen = GetCampaignScreen();
    ASSERT_TRUE(screen.IsUploadRunning());

    screen.Deactivate();
    EXPECT_TRUE(online.answered) << "the upload ended before the deployment closed";
    EXPECT_FALSE(screen.IsUploadRunning());
    EXPECT_EQ(GUI_CampaignDeployment::Live(), nullptr);
    GetWindowManager().DeletePendingWindows();
    EXPECT_EQ(GUI_PleaseWait::Current(), nullptr);
    for (int frame = 0; frame < 3; ++frame)
        screen.Update();
    EXPECT_EQ(started, 0);
}

// The battle is prepared on the worker while the star map is drawn under the wait box, frame
// after frame, as in play: the worker reads only its own copy and changes nothing the frames
// read (the ThreadSanitizer run of this folder checks exactly that); the deployment then
// opens with the opponent chosen, stored and logged.
TEST_F(TurnBattlesTest, TheStarMapIsDrawnWhileTheBattleIsPrepared)
{
    QueueAttack();
    GUI_AIMovesManager& manager = GetAIMovesManager();
    manager.running = true;
    ASSERT_TRUE(StepUntil([] { return GUI_MapBattle::Live() != nullptr; }));
    GUI_MapBattle::OnFight(0);
    GetWindowManager().DeletePendingWindows();
    ASSERT_EQ(manager.state, GUI_AIMovesManager::State::WaitForWorker);
    int frames = 0;
    for (; frames < 5000 && !GUI_CampaignDeployment::Live(); ++frames)
    {
        Render();
        Step();
    }
    ASSERT_NE(GUI_CampaignDeployment::Live(), nullptr) << frames << " frames";
    EXPECT_FALSE(manager.IsWorkerRunning());
    EXPECT_EQ(GUI_PleaseWait::Current(), nullptr);
    const SIM_CampaignPendingBattle* battle = State().battles.CurrentBattle();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->aiFleet, nullptr);
    EXPECT_EQ(World(2)->challengeName, battle->aiFleet->GetChallengeId());
    EXPECT_EQ(State().opponentLog.Find(battle->aiFleet->GetChallengeId()), 0);
}

// The headless battle in place of the shown one: the same request the turn driver makes.
void FightHeadless(GUI_CampaignDeployment::BattleStart& start)
{
    SIM_CampaignBattleRequest request;
    request.scenario = start.world;
    request.player = start.player.get();
    request.enemy = start.enemy.get();
    request.seed = start.seed;
    request.playerAttacks = start.playerAttacks;
    request.fleets = start.fleets;
    request.aiFleet = start.aiFleet;
    const SIM_CampaignBattleOutcome outcome = FightCampaignBattle(request);
    // The battle's start leaves the campaign mode, which takes the dialog with it.
    if (GUI_CampaignDeployment* dialog = GUI_CampaignDeployment::Live())
    {
        GetWindowManager().DeleteWindow(dialog);
    }
    GUI_CampaignPostMortem::BookResult(*start.world->Owner(), outcome);
}

// Runs one case of this suite in a process of its own (a battle leaves process-wide state
// behind, so each turn starts from a fresh process), its digest going to out.
bool RunInOwnProcess(const std::string& testName, const std::string& out)
{
    const pid_t child = fork();
    if (child == 0)
    {
        setenv("VELTRANE_TURN_DIGEST", out.c_str(), 1);
        const std::string filter = "--gtest_filter=TurnBattlesTest." + testName;
        execl("/proc/self/exe", "test_campaignui", "--gtest_also_run_disabled_tests",
              filter.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One seeded turn with a player attack, fought by the headless turn driver.
TEST_F(TurnBattlesTest, DISABLED_HeadlessTurn)
{
    const char* out = std::getenv("VELTRANE_TURN_DIGEST");
    ASSERT_NE(out, nullptr);
    SIM_CampaignTurnDriver(State()).SeedCampaign(777);
    QueueAttack();
    SIM_CampaignTurnDriver driver(State());
    const SIM_CampaignTurnDriver::TurnSummary summary = driver.EndTurn();
    ASSERT_TRUE(summary.saved);
    int fought = 0;
    for (const auto& battle : summary.battles)
    {
        fought += battle.result >= 0 ? 1 : 0;
    }
    testsupport::WriteFile(out, "fought " + std::to_string(fought) + "\n" +
                                    FolderDigest(world_->CampaignFolder()));
}

// The same turn through the star map's sequence, frame by frame, with the dialogs' actions.
TEST_F(TurnBattlesTest, DISABLED_ScreenTurn)
{
    const char* out = std::getenv("VELTRANE_TURN_DIGEST");
    ASSERT_NE(out, nullptr);
    const std::string folder = world_->CampaignFolder();
    SIM_CampaignTurnDriver(State()).SeedCampaign(777);
    QueueAttack();
    GUI_CampaignDeployment::Starter() = FightHeadless;
    GetAIMovesManager().BeginTurn(State());
    int fights = 0;
    AnswerTheTurnsDialogs(
        20000,
        [this]
        {
            Step();
            GetCampaignScreen().Update();
            if (GetAIMovesManager().IsWorkerRunning() || GetCampaignScreen().IsUploadRunning())
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        },
        [&fights](GUI_CampaignDeployment& dialog)
        {
            ASSERT_TRUE(dialog.fightButton->enabled) << "every ship placed";
            ++fights;
        });
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_NE(GUI_EndTurn::Live(), nullptr);
    GUI_EndTurn::OnContinue(0);
    testsupport::WriteFile(out, "fought " + std::to_string(fights) + "\n" + FolderDigest(folder));
    // The fleet's placement was kept for its next battle: one section per ship, no config.
    const SIM_CampaignFleet* fleet = nullptr;
    for (const auto& entry : fs::directory_iterator(folder + "/deployments"))
    {
        const std::string text = testsupport::ReadFile(entry.path());
        EXPECT_EQ(text.find("[config]"), std::string::npos);
        EXPECT_EQ(text.rfind("[ship0]\nshipid = ", 0), 0u) << text;
        EXPECT_NE(text.find("\nname = "), std::string::npos);
        EXPECT_NE(text.find("\ndesign = ai_fed_line\n"), std::string::npos);
        EXPECT_NE(text.find("\npos = "), std::string::npos);
        EXPECT_NE(text.find("\nquantity = 1\nangle = 90\n"), std::string::npos);
        EXPECT_NE(text.find("[ship1]"), std::string::npos);
    }
    (void)fleet;
}

// Pictures of the turn's dialogs for a person to look at (run by hand with
// VELTRANE_TURN_PICTURES naming a folder): the map battle over the star map, the deployment
// before and after auto-deploy, and the post-battle dialog.
TEST_F(TurnBattlesTest, DISABLED_Pictures)
{
    const char* folder = std::getenv("VELTRANE_TURN_PICTURES");
    ASSERT_NE(folder, nullptr);
    auto snap = [&](const std::string& name)
    {
        Render();
        std::vector<uint8_t> rgba;
        ASSERT_EQ(GetD3DEngine().Device()->ReadPixels(
                      nullptr, {0, 0, guitest::kScreenWidth, guitest::kScreenHeight}, rgba),
                  platform::GfxResult::Ok);
        platform::SaveBmp(std::string(folder) + "/" + name + ".bmp", guitest::kScreenWidth,
                          guitest::kScreenHeight, rgba);
    };
    QueueAttack();
    GUI_AIMovesManager& manager = GetAIMovesManager();
    manager.running = true;
    ASSERT_TRUE(StepUntil([] { return GUI_MapBattle::Live() != nullptr; }));
    for (int i = 0; i < 30; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Render();
    }
    snap("1_mapbattle");
    GUI_MapBattle::OnFight(0);
    ASSERT_TRUE(StepUntil([] { return GUI_CampaignDeployment::Live() != nullptr; }));
    snap("2_deployment");
    GUI_CampaignDeployment::OnAutoDeploy(0);
    for (int i = 0; i < 20; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Render();
    }
    snap("3_autodeployed");
    SIM_Battle battle;
    battle.result = SIM_BattleResult::VICTORY;
    GetWindowManager().DeleteWindow(GUI_CampaignDeployment::Live());
    GUI_CampaignPostMortem::Open(State(), battle);
    snap("4_postmortem");
}

// At a world with anomalies the deployment's button opens the list of them, one line each.
TEST_F(TurnBattlesTest, TheAnomaliesButtonListsTheWorldsAnomalies)
{
    // Reefmark bars fighters.
    SIM_CampaignEncounter* world = World(3);
    ASSERT_TRUE(world->hasAnomalies);
    ASSERT_FALSE(world->anomalies.empty());
    CampaignTestWorld::FleetWith(world, "ai_fed_line", 1);
    State().battles.QueueWorld(world);
    GUI_CampaignDeployment* dialog = FightToDeployment();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->anomaliesButton, nullptr);
    EXPECT_EQ(GUI_CampaignAnomalies::Live(), nullptr);
    const GUI_ButtonText& button = *dialog->anomaliesButton;
    EXPECT_TRUE(
        Click(static_cast<int>(button.GetCentreX()), static_cast<int>(button.GetCentreY())));
    GUI_CampaignAnomalies* list = GUI_CampaignAnomalies::Live();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->descriptions.size(), world->anomalies.size());
    for (std::size_t i = 0; i < world->anomalies.size(); ++i)
        EXPECT_EQ(list->descriptions[i], world->anomalies[i]->GetDescription());
    EXPECT_EQ(list->title, world->DisplayName());
    GetWindowManager().DeleteWindow(list);
    GetWindowManager().DeleteWindow(dialog);
}

// Escape on the campaign deployment asks whether to leave the campaign, as the battle's
// announcement before it does; a second Escape takes the question back and the deployment
// stays as it was.
TEST_F(TurnBattlesTest, EscapeOnTheDeploymentAsksToLeaveTheCampaign)
{
    QueueAttack();
    GUI_CampaignDeployment* dialog = FightToDeployment();
    ASSERT_NE(dialog, nullptr);
    GetCampaignScreen().OnKey(keycode::Escape);
    const GUI_ConfirmDialog* question = GUI_ConfirmDialog::Live();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->title, GetString("CAMPAIGN_QUIT_TITLE"));
    EXPECT_EQ(GUI_CampaignDeployment::Live(), dialog);
    GetCampaignScreen().OnKey(keycode::Escape);
    GetWindowManager().DeletePendingWindows();
    EXPECT_EQ(GUI_ConfirmDialog::Live(), nullptr);
    EXPECT_EQ(GUI_CampaignDeployment::Live(), dialog);
    GetWindowManager().DeleteWindow(dialog);
}

// The deployment stands for the whole screen: the star map hides while it is open, so a
// click beside the dialog (below it on this screen) moves no camera behind it; the map is
// back when the dialog closes.
TEST_F(TurnBattlesTest, TheStarMapHidesWhileTheDeploymentIsOpen)
{
    QueueAttack();
    GUI_CampaignDeployment* dialog = FightToDeployment();
    ASSERT_NE(dialog, nullptr);
    GUI_MapZoomer& zoomer = map_->Zoomer();
    ASSERT_EQ(zoomer.state, GUI_MapZoomer::State::Holding) << "the close view of the battle";
    EXPECT_FALSE(map_->visible);
    const int below = (dialog->rect.bottom + guitest::kScreenHeight) / 2;
    ASSERT_GT(guitest::kScreenHeight - dialog->rect.bottom, 10);
    // Open space at the edge, and the world's fleet under it in the close view.
    for (const int x : {20, guitest::kScreenWidth / 2, guitest::kScreenWidth - 20})
    {
        EXPECT_FALSE(Click(x, below)) << "nothing of the map takes a click at " << x;
        Step(false);
        EXPECT_EQ(zoomer.state, GUI_MapZoomer::State::Holding) << "the camera stayed, " << x;
        EXPECT_FALSE(map_->panning) << x;
    }
    EXPECT_EQ(GUI_CampaignDeployment::Live(), dialog);
    GetWindowManager().DeleteWindow(dialog);
    EXPECT_TRUE(map_->visible);
}

// The deployment's zone test: a map point cut to whole units lies in the world's player
// deployment rectangle, its edges included, the rule the last deployment is placed by.
TEST_F(TurnBattlesTest, TheDeploymentZoneHoldsPointsOnItsEdgesAndCutsToWholeUnits)
{
    QueueAttack();
    GUI_CampaignDeployment* dialog = FightToDeployment();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->world, nullptr);
    dialog->world->playerDeployment = {10, 20, 500, 900};
    struct Case
    {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {250.0f, 400.0f, true}, {10.0f, 20.0f, true},    {500.0f, 900.0f, true},
        {500.9f, 900.9f, true}, {9.9f, 400.0f, false},   {501.0f, 400.0f, false},
        {250.0f, 19.5f, false}, {250.0f, 901.0f, false}, {-5.0f, -5.0f, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(dialog->IsInsideDeploymentZone(c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(IsInsidePlayerZone(*dialog->world, c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    GetWindowManager().DeleteWindow(dialog);
}

// A placed ship's details and its ship details stand in the dialog's column left of the
// picker, below the title and above the bottom border, not at the screen's edge over the
// dialog's frame; the column is no empty panel while a ship is chosen.
TEST_F(TurnBattlesTest, TheDeploymentsShipDetailsStandInTheDialogsColumn)
{
    QueueAttack();
    GUI_CampaignDeployment* dialog = FightToDeployment();
    ASSERT_NE(dialog, nullptr);
    GUI_CampaignDeployment::OnAutoDeploy(0);
    ASSERT_FALSE(GUI_DeploymentIcon::All().empty());
    GUI_DeploymentIcon& icon = *GUI_DeploymentIcon::All().front();
    OpenDeploymentDetails(icon.ship, &icon);
    const GUI_DeploymentDetails* details = GUI_DeploymentDetails::Live();
    const GUI_DeploymentShipDetails* ship = GUI_DeploymentShipDetails::Live();
    ASSERT_NE(details, nullptr);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(details->rect.left, dialog->rect.left);
    EXPECT_EQ(details->rect.top, dialog->rect.top + 46);
    EXPECT_EQ(details->rect.bottom, dialog->rect.bottom - 16);
    EXPECT_LE(details->rect.right, dialog->picker->rect.left);
    EXPECT_EQ(ship->rect.left, dialog->rect.left + 16);
    EXPECT_EQ(ship->rect.top, dialog->rect.bottom - 16 - 293);
    GetWindowManager().DeleteWindow(dialog);
    GetWindowManager().DeletePendingWindows();
    EXPECT_EQ(GUI_DeploymentDetails::Live(), nullptr);
    EXPECT_FALSE(GUI_DeploymentDetails::campaignDialog.has_value());
}

TEST_F(TurnBattlesTest, TheHeadlessAndTheScreenTurnGiveTheSameSave)
{
    const std::string headless = UserRoot() + "/headless.txt";
    const std::string screen = UserRoot() + "/screen.txt";
    ASSERT_TRUE(RunInOwnProcess("DISABLED_HeadlessTurn", headless));
    ASSERT_TRUE(RunInOwnProcess("DISABLED_ScreenTurn", screen));
    const std::string a = testsupport::ReadFile(headless);
    EXPECT_EQ(a.rfind("fought 1\n", 0), 0u) << a.substr(0, 200);
    EXPECT_NE(a.find("== deployments/"), std::string::npos);
    EXPECT_EQ(a, testsupport::ReadFile(screen));
}

TEST_F(TurnBattlesTest, AutoDeployPlacesSmallAndWideShipsInColumns)
{
    SIM_CampaignEncounter* world = World(2);
    world->mapsizex = 1000.0f;
    world->mapsizey = 1000.0f;
    world->playerDeployment = {10, 0, 1010, 1000};
    SIM_CampaignFleet* small = CampaignTestWorld::FleetWith(world, "ai_fed_escort", 3);
    SIM_CampaignFleet* wide = CampaignTestWorld::FleetWith(world, "ai_fed_line", 12);
    SIM_DeployedFleet deployed;
    const std::vector<SIM_DeployedShip*> added = AutoDeployWaiting({small, wide}, *world, deployed);
    ASSERT_EQ(added.size(), 15u);
    // Requested at x = L + 48 and y = 384, 480, 576; each lands on the grid point a ship
    // dragged there would snap to (x 58 rounds to 96).
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(added[static_cast<std::size_t>(i)]->x, 96.0f);
        EXPECT_FLOAT_EQ(added[static_cast<std::size_t>(i)]->y,
                        384.0f + 96.0f * static_cast<float>(i));
    }
    // Three columns requested at L + 240, L + 432, L + 624 of four ships at y = 192, 384,
    // 576, 768: the grid points 288, 480 and 672 across.
    const float columnX[] = {288.0f, 480.0f, 672.0f};
    const float rowY[] = {192.0f, 384.0f, 576.0f, 768.0f};
    for (int i = 0; i < 12; ++i)
    {
        const SIM_DeployedShip* ship = added[static_cast<std::size_t>(3 + i)];
        EXPECT_FLOAT_EQ(ship->x, columnX[i / 4]) << i;
        EXPECT_FLOAT_EQ(ship->y, rowY[i % 4]) << i;
    }
    // Nothing is left waiting: a second call places nothing.
    EXPECT_TRUE(AutoDeployWaiting({small, wide}, *world, deployed).empty());
    // Every ship stands where the deployment zone's own search would put it.
    GetDeploymentZone().SetFromScenario(*world);
    for (const SIM_DeployedShip* ship : added)
    {
        const SIM_DeploymentGrid::Point snapped = GetDeploymentZone().Grid().FindFreePosition(
            ship->x, ship->y,
            [&](int x, int y)
            {
                for (const SIM_DeployedShip* other : deployed.Ships())
                    if (other != ship &&
                        SIM_DeploymentGrid::SamePlace(x, y, static_cast<int>(other->x),
                                                      static_cast<int>(other->y)))
                        return true;
                return false;
            });
        EXPECT_FLOAT_EQ(snapped.x, ship->x);
        EXPECT_FLOAT_EQ(snapped.y, ship->y);
    }
}

// Auto-deploy brings every ship wholly inside the player's zone, each on a grid point and no
// two on one, however the fleets would stand in their wanted rows and columns.
struct DeployedInsideCase
{
    const char* name;
    float mapWidth;
    float mapHeight;
    SIM_Scenario::Rect zone;
    // Fleets by design, ship count and craft per ship (0: as built).
    std::vector<std::tuple<const char*, int, int>> fleets;
    std::size_t ships;
    int squadrons;
};

class AutoDeployInsideTest : public TurnBattlesTest,
                             public ::testing::WithParamInterface<DeployedInsideCase>
{
};

TEST_P(AutoDeployInsideTest, KeepsEveryShipWhollyInsideTheZone)
{
    const DeployedInsideCase& c = GetParam();
    SIM_CampaignEncounter* world = World(2);
    world->mapsizex = c.mapWidth;
    world->mapsizey = c.mapHeight;
    world->playerDeployment = c.zone;
    std::vector<SIM_CampaignFleet*> fleets;
    for (const auto& [design, count, quantity] : c.fleets)
    {
        fleets.push_back(CampaignTestWorld::FleetWith(world, design, count));
        if (quantity > 0)
            for (SIM_CampaignShip* ship : fleets.back()->ships)
                ship->quantity = quantity;
    }
    SIM_DeployedFleet deployed;
    const std::vector<SIM_DeployedShip*> added = AutoDeployWaiting(fleets, *world, deployed);
    ASSERT_EQ(added.size(), c.ships);
    const float left = static_cast<float>(c.zone.left);
    const float top = static_cast<float>(c.zone.top);
    const float right = static_cast<float>(c.zone.right);
    const float bottom = static_cast<float>(c.zone.bottom);
    int squadrons = 0;
    for (const SIM_DeployedShip* ship : added)
    {
        EXPECT_GT(ship->x, left);
        EXPECT_LT(ship->x, right);
        EXPECT_GT(ship->y, top);
        EXPECT_LT(ship->y, bottom);
        // A squadron's icon is four ranks wide: all of it stands inside.
        const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(ship->design);
        ASSERT_NE(design, nullptr);
        const float half = SIM_DeploymentGrid::Footprint(design->hull->width, ship->quantity) / 2;
        EXPECT_GE(ship->x - half, left) << ship->design << " at " << ship->x;
        EXPECT_LE(ship->x + half, right) << ship->design << " at " << ship->x;
        EXPECT_GE(ship->y - half, top) << ship->design << " at " << ship->y;
        EXPECT_LE(ship->y + half, bottom) << ship->design << " at " << ship->y;
        EXPECT_FLOAT_EQ(std::fmod(ship->x, 96.0f), 0.0f);
        EXPECT_FLOAT_EQ(std::fmod(ship->y, 96.0f), 0.0f);
        for (const SIM_DeployedShip* other : added)
        {
            if (other != ship)
            {
                EXPECT_FALSE(ship->x == other->x && ship->y == other->y);
            }
        }
        if (ship->quantity > 1)
            ++squadrons;
    }
    EXPECT_EQ(squadrons, c.squadrons);
}

INSTANTIATE_TEST_SUITE_P(Table, AutoDeployInsideTest,
                         ::testing::Values(
                             // Wanted rows beyond the zone's top and bottom are brought inside it.
                             DeployedInsideCase{"RowsBeyondTheZoneComeInside",
                                                3000.0f,
                                                2200.0f,
                                                {150, 440, 750, 1760},
                                                {{"ai_fed_escort", 20, 0}},
                                                20,
                                                0},
                             // Two columns of cruisers push the squadrons' column to x = 678, whose
                             // nearest grid point 672 lies 28 units inside the zone's right edge
                             // while a squadron of 20-unit fighters is 120 units wide: the
                             // deployment shows no reddened squadron standing half outside.
                             DeployedInsideCase{
                                 "SquadronsStandWhollyInside",
                                 3000.0f,
                                 2200.0f,
                                 {150, 440, 700, 1760},
                                 {{"ai_fed_line", 12, 0}, {"ai_fed_interceptor", 6, 16}},
                                 18,
                                 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurnBattlesTest, AStoredModuleHealthComesIntoTheBattleAsDamage)
{
    SIM_CampaignEncounter* world = World(2);
    world->mapsizex = 2000.0f;
    world->mapsizey = 2000.0f;
    world->playerDeployment = {10, 10, 500, 1990};
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(world, "ai_fed_line", 1);
    SIM_CampaignShip* ship = fleet->ships.front();
    ASSERT_FALSE(ship->records.empty());
    for (const auto& record : ship->records)
    {
        record->health = 0.25f;
    }
    SIM_DeployedFleet player;
    AutoDeploy({fleet}, *world, player);
    auto enemy = player.Clone();
    for (SIM_DeployedShip* record : enemy->Ships())
    {
        record->x = 1800.0f;
    }
    // What the deployment's FIGHT hands the battle: the carried damage on its own copies.
    GUI_CampaignDeployment::BattleStart start;
    start.player = player.Clone();
    start.enemy = std::move(enemy);
    start.fleets = {fleet};
    ApplyCampaignDamage(*start.player, *start.enemy, start.fleets, nullptr);
    SIM_BattleSetup setup;
    setup.kind = SIM_BattleKind::CAMPAIGN;
    setup.seed = 99;
    setup.playerFleet = std::move(start.player);
    setup.enemyFleet = std::move(start.enemy);
    SIM_BattleSession session;
    ASSERT_TRUE(session.Start(*world, std::move(setup)));
    SIM_Ship* fought = FindShipByID(session.Battle(), ship->id, session.Battle().GetPlayerFleet());
    ASSERT_NE(fought, nullptr);
    int checked = 0;
    for (const auto& module : fought->modules)
    {
        if (module->slotIndex < 0 || module->GetClassName() == "SIM_ArmourModule" ||
            module->maxHitPoints <= 0.0f)
        {
            continue;
        }
        // Health h of maximum M: (1 - h) M damage, so 0.25 of 200 takes 150.
        EXPECT_NEAR(module->maxHitPoints - module->hitPoints, 0.75f * module->maxHitPoints,
                    1e-3f * module->maxHitPoints)
            << module->GetClassName();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// A ship that comes into a campaign battle damaged looks it from the first frame: through the
// deployment's FIGHT and the battle's set-up, its drawn ship carries whole marks on the share
// of its damage points that its missing health stands for; a whole ship beside it shows none.
TEST_F(TurnBattlesTest, AShipThatComesInDamagedShowsItsMarksFromTheStart)
{
    SIM_CampaignFleet* fleet = QueueAttack();
    ASSERT_EQ(fleet->ships.size(), 2u);
    SIM_CampaignShip* damaged = fleet->ships.front();
    const SIM_CampaignShip* whole = fleet->ships.back();
    for (const auto& record : damaged->records)
        record->health = 0.3f;
    damaged->RecalcIntegrity();
    ASSERT_LT(damaged->integrity, 1.0f);
    // The battle is drawn, as in the game.
    GUI_BattleView view;
    ScopedHook<SIM_BattleView> drawn(BattleViewHook(), view);
    // The drawn ships go while their view is still in place, however the case ends.
    struct ReleaseShips
    {
        ~ReleaseShips() { GetBattleSession().Battle().Reset(); }
    } releaseShips;
    ASSERT_NE(FightToDeployment(), nullptr);
    GUI_CampaignDeployment::OnAutoDeploy(0);
    GUI_CampaignDeployment::OnFight(0);
    SIM_Battle& battle = GetBattleSession().Battle();
    ASSERT_TRUE(StepUntil([&battle] { return battle.campaign && battle.setupDone; }));

    const auto marksOf = [&battle](int shipId) -> std::optional<std::size_t>
    {
        SIM_Ship* ship = FindShipByID(battle, shipId, battle.GetPlayerFleet());
        auto* picture = ship ? dynamic_cast<GUI_Ship*>(&ship->GetDrawnShip()) : nullptr;
        if (!picture || !picture->Damage())
            return std::nullopt;
        for (const auto& mark : picture->Damage()->Marks())
            EXPECT_EQ(mark->GetState(), GUI_DamageSprite::State::SHOWN) << "whole at once";
        return picture->Damage()->Marks().size();
    };
    SIM_Ship* fought = FindShipByID(battle, damaged->id, battle.GetPlayerFleet());
    ASSERT_NE(fought, nullptr);
    ASSERT_LT(fought->integrity, 1.0f);
    const auto& points = fought->design->hull->targets;
    const auto missing =
        static_cast<std::size_t>(static_cast<float>(points.size()) * (1.0f - fought->integrity));
    const auto withMarks = static_cast<std::size_t>(
        std::count_if(points.begin(), points.end(), [](const auto& p) { return p->hasRect; }));
    ASSERT_GT(missing, 0u);
    EXPECT_EQ(marksOf(damaged->id), std::min(missing, withMarks));
    EXPECT_EQ(marksOf(whole->id), 0u);
}

// A lost battle's post-battle dialog says which rule lost it, with the strengths it read, each
// fleet's its own (ours 44%, the enemy's 90%); a won one says only that it was won.
TEST_F(TurnBattlesTest, ALostBattleSaysWhyItWasLost)
{
    struct Case
    {
        const char* name;
        SIM_BattleResult result;
        SIM_BattleEndReason reason;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"a minute without a kill",
         SIM_BattleResult::DEFEAT,
         SIM_BattleEndReason::LULL,
         {"A minute passed without a kill", "our fleet at 44% of its strength",
          "the enemy at 90% of theirs"}},
        {"no capital ship (a battle without fleets)",
         SIM_BattleResult::DEFEAT,
         SIM_BattleEndReason::NO_CAPITALS,
         {"had no capital ship", "(ours 44%, theirs 90%)"}},
        {"the fleet broken",
         SIM_BattleResult::DEFEAT,
         SIM_BattleEndReason::FLEET_BROKEN,
         {"less than a tenth"}},
        {"won", SIM_BattleResult::VICTORY, SIM_BattleEndReason::LULL, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto pending = std::make_unique<SIM_CampaignPendingBattle>();
        pending->target = World(2);
        State().battles.SetCurrentBattle(std::move(pending));
        SIM_Battle battle;
        battle.result = c.result;
        battle.endReason = c.reason;
        battle.endPlayerStrength = 0.44f;
        battle.endEnemyStrength = 0.9f;
        GUI_CampaignPostMortem* dialog = GUI_CampaignPostMortem::Open(State(), battle);
        ASSERT_NE(dialog, nullptr);
        if (c.said.empty())
        {
            EXPECT_EQ(dialog->outcomeText.find('%'), std::string::npos) << dialog->outcomeText;
        }
        for (const std::string& part : c.said)
        {
            EXPECT_NE(dialog->outcomeText.find(part), std::string::npos) << dialog->outcomeText;
        }
        GetWindowManager().DeleteWindow(dialog);
        State().battles.CancelCurrentBattle();
    }
}

// A battle lost to the rule for a fleet without a capital ship says whether ours never had one
// (a fighter squadron left alone on guard) or lost its last, and names the rule: a minute with
// no kill, both fleets whole, lost it.
TEST_F(TurnBattlesTest, ABattleLostWithoutCapitalShipsSaysWhetherWeEverHadOne)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> designs;
        const char* said;
        const char* notSaid;
    };
    const Case cases[] = {
        {"fighters alone", {"ai_fed_interceptor"}, "Our fleet had no capital ship.", "last"},
        {"the last capital ship lost",
         {"ai_fed_line", "ai_fed_interceptor"},
         "We lost our last capital ship.",
         "had no"},
    };
    SIM_CampaignEncounter* world = World(2);
    world->mapsizex = 2000.0f;
    world->mapsizey = 2000.0f;
    world->playerDeployment = {10, 10, 500, 1990};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SIM_CampaignFleet* fleet = State().CreateFleet();
        fleet->SetLocation(world);
        for (const char* design : c.designs)
            fleet->AddShip(NewSampleShip(State(), design));
        SIM_CampaignFleet* raiders = CampaignTestWorld::FleetWith(World(3), "ai_fed_line", 1);
        SIM_DeployedFleet player;
        AutoDeploy({fleet}, *world, player);
        SIM_DeployedFleet enemy;
        AutoDeploy({raiders}, *world, enemy);
        for (SIM_DeployedShip* record : enemy.Ships())
            record->x = 1800.0f;
        SIM_BattleSetup setup;
        setup.kind = SIM_BattleKind::CAMPAIGN;
        setup.seed = 99;
        setup.playerFleet = player.Clone();
        setup.enemyFleet = enemy.Clone();
        SIM_BattleSession session;
        ASSERT_TRUE(session.Start(*world, std::move(setup)));
        SIM_Battle& battle = session.Battle();
        for (SIM_Ship* ship : battle.GetPlayerFleet()->ships)
        {
            if (ship->GetHullClass() != SIM_ShipClass::FIGHTER)
                ship->state = SIM_ShipState::DESTROYED;
        }
        // A minute and more without a kill, both fleets whole.
        battle.timeSinceLastKill = 60001.0f;
        SIM_BattleFrame frame;
        frame.playerScore = 1.0f;
        frame.enemyScore = 1.0f;
        battle.CheckVictoryConditions(frame);
        ASSERT_EQ(battle.result, SIM_BattleResult::DEFEAT);
        ASSERT_EQ(battle.endReason, SIM_BattleEndReason::NO_CAPITALS);

        auto pending = std::make_unique<SIM_CampaignPendingBattle>();
        pending->target = world;
        pending->kind = BATTLE_AI_ATTACK;
        State().battles.SetCurrentBattle(std::move(pending));
        GUI_CampaignPostMortem* dialog = GUI_CampaignPostMortem::Open(State(), battle);
        ASSERT_NE(dialog, nullptr);
        const std::string& text = dialog->outcomeText;
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
        EXPECT_EQ(text.find(c.notSaid), std::string::npos) << text;
        EXPECT_NE(text.find("after a minute with no kill"), std::string::npos) << text;
        EXPECT_NE(text.find("(ours 100%, theirs 100%)"), std::string::npos) << text;
        GetWindowManager().DeleteWindow(dialog);
        State().battles.CancelCurrentBattle();
    }
}

struct OutcomeCase
{
    int result;
    int kind;
    const char* key;
};

class PostMortemOutcomeTest : public ::testing::TestWithParam<OutcomeCase>
{
};

TEST_P(PostMortemOutcomeTest, TextByResultAndKind)
{
    EXPECT_STREQ(GUI_CampaignPostMortem::OutcomeKey(GetParam().result, GetParam().kind),
                 GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PostMortemOutcomeTest,
    ::testing::Values(OutcomeCase{0, 1, "CAMPAIGN_POSTMORTEM_AIATTACK_FAILED"},
                      OutcomeCase{1, 1, "CAMPAIGN_POSTMORTEM_AIATTACK_SUCCESS"},
                      OutcomeCase{2, 1, "CAMPAIGN_POSTMORTEM_AIATTACK_SUCCESS"},
                      OutcomeCase{0, 0, "CAMPAIGN_POSTMORTEM_PLAYER_SUCCESS"},
                      OutcomeCase{1, 0, "CAMPAIGN_POSTMORTEM_PLAYERATTACK_FAILED"},
                      OutcomeCase{2, 0, "CAMPAIGN_POSTMORTEM_PLAYERATTACK_FAILED"},
                      OutcomeCase{0, 2, "CAMPAIGN_POSTMORTEM_PLAYER_SUCCESS"}));

struct SizeCase
{
    int screenWidth;
    int screenHeight;
    int left;
    int top;
    int right;
    int bottom;
};

class DeploymentSizeTest : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(DeploymentSizeTest, DialogRectangle)
{
    const SizeCase& c = GetParam();
    const GUIRect area = GUI_CampaignDeployment::DialogRect(c.screenWidth, c.screenHeight);
    EXPECT_EQ(area.left, c.left);
    EXPECT_EQ(area.top, c.top);
    EXPECT_EQ(area.right, c.right);
    EXPECT_EQ(area.bottom, c.bottom);
}

INSTANTIATE_TEST_SUITE_P(Table, DeploymentSizeTest,
                         ::testing::Values(SizeCase{1024, 768, 0, 12, 1024, 716},
                                           SizeCase{1280, 1024, 0, 12, 1280, 972},
                                           // The title tab stays on an 800-line screen.
                                           SizeCase{1280, 800, 88, 0, 1192, 784},
                                           SizeCase{1920, 1080, 268, 0, 1652, 1064}));

struct RangeCase
{
    float multiplier;
    const char* order;
    float before;
    float after;
};

class EnemyRangeTest : public TurnBattlesTest, public ::testing::WithParamInterface<RangeCase>
{
};

TEST_P(EnemyRangeTest, AttackOrdersReachAsFarAsTheWorldsWeapons)
{
    const RangeCase& c = GetParam();
    SIM_DeployedFleet fleet;
    auto ship = std::make_unique<SIM_DeployedShip>();
    ship->orders->AddOrder(c.order, 0.5f, c.before);
    fleet.AddShip(std::move(ship));
    GUI_CampaignDeployment::ScaleEnemyAttackRanges(fleet, c.multiplier);
    EXPECT_FLOAT_EQ(fleet.Ships().front()->orders->Orders().front()->float2, c.after);
}

INSTANTIATE_TEST_SUITE_P(Table, EnemyRangeTest,
                         ::testing::Values(RangeCase{1.5f, "ATTACK_FRIGATES", 400.0f, 600.0f},
                                           RangeCase{1.5f, "ATTACK_FIGHTERS", 200.0f, 300.0f},
                                           RangeCase{1.5f, "ATTACK_CRUISERS", 100.0f, 150.0f},
                                           RangeCase{1.0f, "ATTACK_FRIGATES", 400.0f, 400.0f},
                                           RangeCase{1.5f, "CAUTIOUS", 400.0f, 400.0f}));

struct MenuCase
{
    float mouseX;
    float mouseY;
    int left;
    int top;
};

class ModuleMenuTest : public ::testing::TestWithParam<MenuCase>
{
};

TEST_P(ModuleMenuTest, StaysOnTheScreen)
{
    const MenuCase& c = GetParam();
    const GUIRect area = GUI_ModuleIconRCMenu::MenuRect(c.mouseX, c.mouseY, 1024, 768);
    EXPECT_EQ(area.left, c.left);
    EXPECT_EQ(area.top, c.top);
    EXPECT_EQ(area.right - area.left, 150);
    EXPECT_EQ(area.bottom - area.top, 54);
}

INSTANTIATE_TEST_SUITE_P(Table, ModuleMenuTest,
                         ::testing::Values(MenuCase{400.0f, 300.0f, 416, 273},
                                           MenuCase{1004.0f, 300.0f, 874, 273},
                                           MenuCase{400.0f, 10.0f, 416, 0},
                                           MenuCase{400.0f, 767.0f, 416, 740}));
} // namespace
