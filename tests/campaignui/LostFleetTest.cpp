// A player fleet that leaves the campaign while the screens show it: every window, icon and
// row that held it lets go (it reads as gone, or the window closes), the star map goes on
// drawing, and a turn that loses the player's fleet in battle ends and the next one plays.
// Under the address sanitizer any read of the freed fleet or ship fails the case.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../campaign/FleetDisappearances.h"
#include "GuiTestSupport.h"
#include "StarMapFixture.h"
#include "TestSupport.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_DeployedShip.h"
#include "campaign/SIM_CampaignAIManager.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignRef.h"
#include "campaign/SIM_CampaignStats.h"
#include "campaignui/GUI_AIMovesManager.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignCash.h"
#include "campaignui/GUI_CampaignControlPanelBttm.h"
#include "campaignui/GUI_CampaignControlPanelTop.h"
#include "campaignui/GUI_CampaignCounter.h"
#include "campaignui/GUI_CampaignCrew.h"
#include "campaignui/GUI_CampaignDeployment.h"
#include "campaignui/GUI_CampaignFacility.h"
#include "campaignui/GUI_CampaignFleetDetails.h"
#include "campaignui/GUI_CampaignFleetManager.h"
#include "campaignui/GUI_CampaignFleetManagerStrip.h"
#include "campaignui/GUI_CampaignIncome.h"
#include "campaignui/GUI_CampaignMaintenance.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignPilots.h"
#include "campaignui/GUI_CampaignPostMortem.h"
#include "campaignui/GUI_CampaignRecruitment.h"
#include "campaignui/GUI_CampaignScreensHook.h"
#include "campaignui/GUI_CampaignShipDetails.h"
#include "campaignui/GUI_CampaignShipIcon.h"
#include "campaignui/GUI_ConquestDetails.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_EndTurn.h"
#include "campaignui/GUI_EndTurnLog.h"
#include "campaignui/GUI_EndTurnStrip.h"
#include "campaignui/GUI_EndTurnSummary.h"
#include "campaignui/GUI_FleetRename.h"
#include "campaignui/GUI_MapBattle.h"
#include "campaignui/GUI_MapZoomer.h"
#include "campaignui/GUI_PlayerFleetIcon.h"
#include "campaignui/GUI_ShipsLog.h"
#include "campaignui/GUI_Shipyard.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/CInput.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_WindowManager.h"

namespace
{
using fleetlife::Scene;
using fleetlife::Way;

// The star map of the fixture campaign, the screens' hook as the campaign mode installs it,
// and the turn sequence on test time with its worker on a thread of its own.
class LostFleetTest : public TurnSequenceFixture
{
protected:
    void BeforeTheMapOpens() override
    {
        // The battle's loading screen captures the screen for its transition, as in the game.
        GetD3DEngine().CreateGameRenderTargets();
        GUI_CampaignScreensHook::Install();
        GUI_CampaignDeployment::Starter() = LoseBattle;
    }
    void AfterTheScreensClose() override { GUI_CampaignScreensHook::Uninstall(); }

    // The battle's end in place of the fought one: every player ship dies, or stays behind
    // in a retreat.
    static void LoseBattle(GUI_CampaignDeployment::BattleStart& start)
    {
        SIM_CampaignBattleOutcome outcome;
        outcome.result =
            retreat_ ? SIM_CampaignBattleOutcome::RETREAT : SIM_CampaignBattleOutcome::DEFEAT;
        for (const SIM_DeployedShip* ship : start.player->Ships())
            outcome.playerShips.push_back(
                fleetlife::Destroyed(ship->shipid, ship->name, ship->design));
        for (const SIM_DeployedShip* ship : start.enemy->Ships())
        {
            SIM_CampaignBattleOutcome::Ship fought;
            fought.id = ship->shipid;
            fought.name = ship->name;
            fought.design = ship->design;
            outcome.enemyShips.push_back(fought);
        }
        outcome.enemyTotalCost = start.enemy->cost;
        if (GUI_CampaignDeployment* dialog = GUI_CampaignDeployment::Live())
            GetWindowManager().DeleteWindow(dialog);
        GUI_CampaignPostMortem::BookResult(outcome);
    }

    // A frame of the campaign: the windows updated and drawn (the star map with its icons,
    // then the sequence), the worker's end looked for.
    void Step()
    {
        Frame();
        GUI_CampaignMap* map = GUI_CampaignMap::Live();
        if (map != nullptr)
        {
            GUI_MapZoomer& zoomer = map->Zoomer();
            if (zoomer.state == GUI_MapZoomer::State::ZoomingIn ||
                zoomer.state == GUI_MapZoomer::State::ZoomingOut)
                zoomer.Finish();
        }
        Render();
        GetAIMovesManager().Update();
        GetCampaignScreen().Update();
        GetWindowManager().DeletePendingWindows();
        if (GetAIMovesManager().IsWorkerRunning() || GetCampaignScreen().IsUploadRunning())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Plays the turn's battles the way a player would, each lost, until its end shows.
    bool PlayToTheEndOfTurn()
    {
        return AnswerTheTurnsDialogs(3000, [this] { Step(); });
    }
    // CONTINUE, and a few frames of the star map after it.
    void Continue()
    {
        GUI_EndTurn::OnContinue(0);
        for (int frame = 0; frame < 5; ++frame)
            Step();
    }

    static bool retreat_;
};
bool LostFleetTest::retreat_ = false;

// ---- the holders of the screens ----

class FleetHoldersTest : public LostFleetTest, public ::testing::WithParamInterface<Way>
{
};

TEST_P(FleetHoldersTest, EveryWindowLetsGoOfTheFleetAndTheMapDrawsOn)
{
    const Way& way = GetParam();
    Scene scene;
    way.stage(scene);
    ASSERT_NE(scene.victim, nullptr);
    SIM_CampaignFleet* victim = scene.victim;
    SIM_CampaignShip* ship = victim->ships.front();
    GUI_Encounter* window = GUI_Encounter::WindowOf(victim->location);
    ASSERT_NE(window, nullptr);
    window->RebuildFleetIcons();
    window->Layout();
    Render();
    // Every holder takes the fleet or one of its ships: its icon on the star map, its
    // window with the ship icons, the fleet manager's row, the shipyard building into it,
    // the rename dialog, the ship's window and the ship's log.
    GUI_PlayerFleetIcon* icon = nullptr;
    for (GUI_PlayerFleetIcon* each : window->fleetIcons)
    {
        if (each->fleet == victim)
            icon = each;
    }
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(GUI_CampaignFleetDetails::Open(victim), nullptr);
    GUI_CampaignFleetManager::Toggle();
    ASSERT_NE(GUI_CampaignFleetManager::instance, nullptr);
    GUI_Shipyard::Open(World(1), victim);
    GUI_FleetRename* rename = GUI_FleetRename::Open(victim);
    ASSERT_NE(rename, nullptr);
    GUI_CampaignShipDetails::Open(ship);
    GUI_CampaignShipDetails::ShowLog(ship);
    const SIM_CampaignShipRef shipRef(ship);
    const SIM_CampaignFleetRef fleetRef(victim);
    Render();
    const std::string assertionBefore = GetLastAssertionText();

    way.act(scene);
    const bool shipGone = shipRef == nullptr;
    for (int frame = 0; frame < 4; ++frame)
        Step();

    EXPECT_EQ(fleetRef.Get(), nullptr);
    for (GUI_PlayerFleetIcon* each : GUI_PlayerFleetIcon::AllIcons())
        EXPECT_NE(each->fleet.Handle(), fleetRef.Handle());
    EXPECT_EQ(GUI_CampaignFleetDetails::Find(victim), nullptr);
    for (const GUI_CampaignFleetDetails* details : GUI_CampaignFleetDetails::AllOpen())
        EXPECT_NE(details->fleet.Handle(), fleetRef.Handle());
    if (GUI_CampaignFleetManager* manager = GUI_CampaignFleetManager::instance)
    {
        for (const GUI_CampaignStripBase* strip : manager->strips)
        {
            const auto* row = static_cast<const GUI_CampaignFleetManagerStrip*>(strip);
            EXPECT_NE(row->fleet.Handle(), fleetRef.Handle());
        }
    }
    EXPECT_EQ(GUI_Shipyard::Live(), nullptr) << "the shipyard building into it closed";
    if (GUI_FleetRename* open = GUI_FleetRename::Live())
    {
        EXPECT_EQ(open->fleet, nullptr);
        open->textEdit->SetText("Nobody");
        EXPECT_FALSE(open->Confirm());
    }
    for (const GUI_CampaignShipIcon* each : GUI_CampaignShipIcon::AllIcons())
        EXPECT_TRUE(each->ship != nullptr || !each->visible);
    if (shipGone)
    {
        EXPECT_EQ(GUI_CampaignShipDetails::Live(), nullptr);
        EXPECT_EQ(GUI_ShipsLog::instance, nullptr);
    }
    EXPECT_EQ(GetLastAssertionText(), assertionBefore);
}

INSTANTIATE_TEST_SUITE_P(Ways, FleetHoldersTest, ::testing::ValuesIn(fleetlife::kWays),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a whole turn that loses the fleet, and the next one ----

struct LostTurnCase
{
    const char* name;
    bool defence;
    bool retreat;
};

class LostFleetTurnTest : public LostFleetTest, public ::testing::WithParamInterface<LostTurnCase>
{
};

TEST_P(LostFleetTurnTest, TheTurnEndsAndTheNextOnePlays)
{
    const LostTurnCase& c = GetParam();
    retreat_ = c.retreat;
    SIM_CampaignProgress& progress = GetCampaignProgress();
    Scene scene;
    if (!c.defence)
        fleetlife::StageAttacking(scene);
    const std::string assertionBefore = GetLastAssertionText();
    // NEXT TURN; a defence is the AI's attack on the world the fleet guards.
    GUI_CampaignControlPanelBttm::OnNextTurn(0);
    if (c.defence)
        fleetlife::StageDefending(scene);
    const SIM_CampaignFleetRef victim(scene.victim);
    SIM_CampaignEncounter* battleWorld = World(2);
    ASSERT_TRUE(PlayToTheEndOfTurn());
    EXPECT_EQ(victim.Get(), nullptr) << "the battle took the whole fleet";
    ASSERT_EQ(progress.stats->GetInt("battles_lost") + progress.stats->GetInt("fleets_retreated"),
              1);

    // The dialog speaks of fleets that exist: no guard at the world of the lost fleet, no
    // upkeep of ships that are gone.
    GUI_EndTurn* dialog = GUI_EndTurn::Live();
    for (const GUI_EndTurnStrip* strip : dialog->log->strips)
    {
        for (const std::string& line : strip->lines)
        {
            if (strip->world == battleWorld)
            {
                EXPECT_EQ(line.find(GetString("LOYALTY_REASON_FRIENDLYFLEET")), std::string::npos)
                    << line;
            }
        }
    }
    EXPECT_EQ(dialog->summary->values[GUI_EndTurnSummary::MAINTENANCE],
              GUI_EndTurnSummary::MaintenanceText(progress.maintenance));
    EXPECT_EQ(dialog->summary->values[GUI_EndTurnSummary::MAINTENANCE].rfind("-0", 0),
              std::string::npos);
    for (int frame = 0; frame < 3; ++frame)
        Step();
    Continue();
    EXPECT_EQ(progress.turn, 1);
    EXPECT_NE(testsupport::ReadFile(world_->CampaignFolder() + "/progress.txt").find("turn = 1\n"),
              std::string::npos);

    // The next turn: NEXT TURN, its end, CONTINUE, the save.
    GUI_CampaignControlPanelBttm::OnNextTurn(0);
    ASSERT_TRUE(PlayToTheEndOfTurn());
    Continue();
    EXPECT_EQ(progress.turn, 2);
    EXPECT_NE(testsupport::ReadFile(world_->CampaignFolder() + "/progress.txt").find("turn = 2\n"),
              std::string::npos);
    EXPECT_EQ(GetLastAssertionText(), assertionBefore);
    retreat_ = false;
}

INSTANTIATE_TEST_SUITE_P(Table, LostFleetTurnTest,
                         ::testing::Values(LostTurnCase{"Attack", false, false},
                                           LostTurnCase{"Defence", true, false},
                                           LostTurnCase{"Retreat", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });
// ---- the numbers the player reads ----

// The panel's counters and the end of the turn show the model's numbers from the first turn
// on: the income and recruitment the player's worlds yield a turn (what the world's window
// says of its factory and academy), the upkeep, cash, crew and pilots; after a turn that
// lost the only fleet the upkeep is nothing and is written without a minus.
TEST_F(LostFleetTest, ThePanelAndTheEndOfTurnShowTheModelsNumbers)
{
    SIM_CampaignProgress& progress = GetCampaignProgress();
    ASSERT_NE(GUI_CampaignControlPanelTop::Live(), nullptr);
    auto checkPanel = [&](const char* when)
    {
        SCOPED_TRACE(when);
        // The star map, and its panel with it, may have been made anew since.
        GUI_CampaignControlPanelTop* panel = GUI_CampaignControlPanelTop::Live();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->income->target, static_cast<int>(progress.CashPerTurn()));
        EXPECT_EQ(panel->recruitment->target, progress.CrewPerTurn());
        EXPECT_EQ(panel->maintenance->target, progress.maintenance);
        EXPECT_EQ(panel->cash->target, progress.cash);
        EXPECT_EQ(panel->crew->target, progress.crew);
        EXPECT_EQ(panel->pilots->target, progress.pilots);
        // The narrow screen has neither the difficulty's nor the territory's word.
        for (GUI_CampaignCounter* counter : panel->CountersInLayoutOrder())
        {
            counter->FinishAnimation();
            EXPECT_EQ(counter->valueText, FormatThousands(counter->target)) << counter->label;
        }
    };

    // Turn 0, nothing built yet: the home world's factory and academy yield already, and the
    // counters say what the world's window says of them.
    SIM_CampaignEncounter* home = World(1);
    int factoryCash = 0;
    int academyCrew = 0;
    for (const auto& facility : home->facilities)
    {
        GUI_CampaignFacility row(facility.get());
        row.RefreshTexts();
        if (facility->type->facilityClass == FACILITY_FACTORY)
        {
            factoryCash = static_cast<int>(facility->attributes.Get("current_cash"));
            EXPECT_EQ(row.line1Value, FormatThousands(factoryCash) + " CR");
        }
        if (facility->type->facilityClass == FACILITY_ACADEMY)
            academyCrew = std::stoi(row.line1Value);
    }
    ASSERT_GT(factoryCash, 0);
    ASSERT_GT(academyCrew, 0);
    EXPECT_EQ(static_cast<int>(progress.CashPerTurn()), factoryCash);
    EXPECT_EQ(progress.CrewPerTurn(), academyCrew);
    checkPanel("turn 0");

    // A turn whose battle takes the only fleet.
    Scene scene;
    fleetlife::StageAttacking(scene);
    GetCampaignProgress().ScrapShip(scene.partner->ships.front());
    GUI_CampaignControlPanelBttm::OnNextTurn(0);
    ASSERT_TRUE(PlayToTheEndOfTurn());
    ASSERT_TRUE(GetCampaignState().ShipList().empty());
    const GUI_EndTurnSummary& summary = *GUI_EndTurn::Live()->summary;
    using Row = GUI_EndTurnSummary;
    EXPECT_EQ(progress.maintenance, 0);
    EXPECT_EQ(summary.values[Row::MAINTENANCE], "0 CR");
    EXPECT_EQ(summary.values[Row::INCOME],
              "+" + FormatThousands(static_cast<int>(progress.CashPerTurn())) + " CR");
    EXPECT_EQ(summary.values[Row::CASH], FormatThousands(progress.cash) + " CR");
    EXPECT_EQ(summary.values[Row::CREW],
              FormatThousands(progress.crew) + " " + GetString("CAMPAIGN_ENDTURN_CREW"));
    EXPECT_EQ(summary.values[Row::RECRUITS], "+" + FormatThousands(progress.CrewPerTurn()) + " " +
                                                 GetString("CAMPAIGN_ENDTURN_RECRUITS"));
    EXPECT_EQ(summary.values[Row::PILOTS],
              FormatThousands(progress.pilots) + " " + GetString("CAMPAIGN_ENDTURN_PILOTS"));
    EXPECT_EQ(summary.values[Row::ROOKIES], "+" + FormatThousands(progress.PilotsPerTurn()) + " " +
                                                GetString("CAMPAIGN_ENDTURN_ROOKIES2"));
    EXPECT_EQ(summary.values[Row::TERRITORY], Row::TerritoryText(progress.GetConqueredShare()));
    // Every line of the log is a change the model made this turn, in its order; a guard is
    // credited only where a player fleet still stands.
    const std::string guard = GetString("LOYALTY_REASON_FRIENDLYFLEET");
    for (const GUI_EndTurnStrip* strip : GUI_EndTurn::Live()->log->strips)
    {
        const SIM_CampaignEncounter& world = *strip->world;
        SCOPED_TRACE(world.DisplayName());
        std::vector<std::string> expected;
        const auto changesOf = [&](const SIM_CampaignTrackedValue& value, const char* label)
        {
            if (!value.changed)
                return;
            for (const SIM_CampaignValueChange& change : value.changes)
                expected.push_back(GUI_EndTurnStrip::FormatLine(GetString(label), change));
        };
        changesOf(world.loyalty, "ENDTURN_LOYALTY");
        changesOf(world.aiManager->threat, "ENDTURN_THREAT");
        EXPECT_EQ(strip->lines, expected);
        for (const SIM_CampaignValueChange& change : world.loyalty.changes)
            if (change.reason == guard)
            {
                EXPECT_FALSE(world.fleets.empty());
            }
    }
    Continue();
    checkPanel("after the lost battle");
}
} // namespace
