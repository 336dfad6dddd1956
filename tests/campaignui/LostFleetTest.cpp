// A player fleet that leaves the campaign while the screens show it: every window, icon and
// row that held it lets go (it reads as gone, or the window closes), the star map goes on
// drawing, and a turn that loses the player's fleet in battle ends and the next one plays.
// Under the address sanitizer any read of the freed fleet or ship fails the case.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "campaign/SIM_CampaignFigures.h"
#include "campaign/SIM_CampaignRef.h"
#include "campaign/SIM_CampaignStats.h"
#include "campaignui/GUI_AIMovesManager.h"
#include "campaignui/GUI_BattleReport.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignBattleManager.h"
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
        GUI_CampaignPostMortem::BookResult(State(), outcome);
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
    GUI_CampaignFleetManager::Toggle(State());
    ASSERT_NE(GUI_CampaignFleetManager::Live(), nullptr);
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
    if (GUI_CampaignFleetManager* manager = GUI_CampaignFleetManager::Live())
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
        EXPECT_EQ(GUI_ShipsLog::Live(), nullptr);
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
    SIM_CampaignProgress& progress = State().progress;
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
// on: the income and recruitment the next turn books, the upkeep, cash, crew and pilots;
// after a turn that lost the only fleet the upkeep is nothing and is written without a minus.
TEST_F(LostFleetTest, ThePanelAndTheEndOfTurnShowTheModelsNumbers)
{
    SIM_CampaignProgress& progress = State().progress;
    ASSERT_NE(GUI_CampaignControlPanelTop::Live(), nullptr);
    auto checkPanel = [&](const char* when)
    {
        SCOPED_TRACE(when);
        // The star map, and its panel with it, may have been made anew since.
        GUI_CampaignControlPanelTop* panel = GUI_CampaignControlPanelTop::Live();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->income->target, progress.CashNextTurn());
        EXPECT_EQ(panel->recruitment->target, progress.CrewNextTurn());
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
    EXPECT_EQ(progress.CashNextTurn(), factoryCash);
    EXPECT_EQ(progress.CrewNextTurn(), academyCrew);
    checkPanel("turn 0");

    // A turn whose battle takes the only fleet.
    Scene scene;
    fleetlife::StageAttacking(scene);
    State().progress.ScrapShip(scene.partner->ships.front());
    const int booked = progress.CashNextTurn();
    const int recruited = progress.CrewNextTurn();
    GUI_CampaignControlPanelBttm::OnNextTurn(0);
    ASSERT_TRUE(PlayToTheEndOfTurn());
    ASSERT_TRUE(State().ShipList().empty());
    const GUI_EndTurnSummary& summary = *GUI_EndTurn::Live()->summary;
    using Row = GUI_EndTurnSummary;
    EXPECT_EQ(progress.maintenance, 0);
    EXPECT_EQ(summary.values[Row::MAINTENANCE], "0 CR");
    // What the turn banked: here, as no world changed hands, what the panel said it would.
    const SIM_CampaignTurnLedger& ledger = progress.turnLedger;
    EXPECT_EQ(ledger.income, booked);
    EXPECT_EQ(ledger.recruits, recruited);
    EXPECT_EQ(summary.values[Row::INCOME], "+" + FormatThousands(ledger.income) + " CR");
    EXPECT_EQ(summary.values[Row::CASH], FormatThousands(progress.cash) + " CR");
    EXPECT_EQ(summary.values[Row::CREW],
              FormatThousands(progress.crew) + " " + GetString("CAMPAIGN_ENDTURN_CREW"));
    EXPECT_EQ(summary.values[Row::RECRUITS], "+" + FormatThousands(ledger.recruits) + " " +
                                                 GetString("CAMPAIGN_ENDTURN_RECRUITS"));
    EXPECT_EQ(summary.values[Row::PILOTS],
              FormatThousands(progress.pilots) + " " + GetString("CAMPAIGN_ENDTURN_PILOTS"));
    EXPECT_EQ(summary.values[Row::ROOKIES],
              "+" + FormatThousands(ledger.rookies) + " " + GetString("CAMPAIGN_ENDTURN_ROOKIES2"));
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
                expected.push_back(SIM_CampaignFigures::FormatChangeLine(GetString(label), change));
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

// A world of ours lost undefended: the end of the turn lists it with the battles, its log says
// it fell after the loyalty it gained under our rule, and the income shown is what the turn
// banked (its factory paid before it fell), so the treasury moved by exactly the income and the
// upkeep shown. After CONTINUE the panel's counters are the model's numbers.
TEST_F(LostFleetTest, AWorldLostUndefendedIsListedAndTheIncomeIsWhatWasBanked)
{
    SIM_CampaignProgress& progress = State().progress;
    SIM_CampaignEncounter* lost = World(2);
    lost->territory = TERRITORY_PLAYER;
    lost->loyalty.value = 0.8f;
    ASSERT_TRUE(lost->fleets.empty());
    ASSERT_NE(lost->FindFacilityByClass(FACILITY_FACTORY), nullptr);
    State().battles.AddAIAttack(lost, World(3));
    GUI_CampaignControlPanelBttm::OnNextTurn(0);
    ASSERT_TRUE(PlayToTheEndOfTurn());
    ASSERT_EQ(lost->territory, TERRITORY_ENEMY);

    const GUI_EndTurn& dialog = *GUI_EndTurn::Live();
    const SIM_CampaignFigures::EndOfTurn figures = SIM_CampaignFigures::ReadEndOfTurn(State());
    using Row = GUI_EndTurnSummary;
    const auto& values = dialog.summary->values;
    EXPECT_EQ(figures.treasuryBefore + figures.income - figures.upkeep, progress.cash);
    EXPECT_GT(figures.income, progress.CashNextTurn()) << "the lost factory paid";
    EXPECT_EQ(values[Row::INCOME], "+" + FormatThousands(figures.income) + " CR");
    EXPECT_EQ(values[Row::CASH], FormatThousands(progress.cash) + " CR");
    EXPECT_EQ(values[Row::MAINTENANCE], Row::MaintenanceText(figures.upkeep));
    EXPECT_EQ(values[Row::CREW],
              FormatThousands(progress.crew) + " " + GetString("CAMPAIGN_ENDTURN_CREW"));
    EXPECT_EQ(values[Row::RECRUITS], "+" + FormatThousands(figures.recruits) + " " +
                                         GetString("CAMPAIGN_ENDTURN_RECRUITS"));
    EXPECT_EQ(values[Row::PILOTS],
              FormatThousands(progress.pilots) + " " + GetString("CAMPAIGN_ENDTURN_PILOTS"));
    EXPECT_EQ(values[Row::ROOKIES], "+" + FormatThousands(figures.rookies) + " " +
                                        GetString("CAMPAIGN_ENDTURN_ROOKIES2"));
    EXPECT_EQ(values[Row::TERRITORY], Row::TerritoryText(progress.GetConqueredShare()));

    // The battle list: the world taken undefended, as a world lost.
    const GUI_CampaignBattleManager& battles = *dialog.battleList;
    ASSERT_EQ(battles.rows.size(), 1u);
    EXPECT_EQ(battles.rows.front()->worldName, lost->DisplayName());
    EXPECT_EQ(battles.rows.front()->kindText, GetString("BATREP_AICONQUEST"));
    EXPECT_EQ(battles.rows.front()->outcomeText, GetString("BATREP_WORLDLOST"));

    // The log: every strip is the model's entry, line for line; the lost world's ends on its
    // fall, after the loyalty it gained while it was still ours.
    const std::vector<SIM_CampaignFigures::LogEntry> log =
        SIM_CampaignFigures::ReadEndOfTurnLog(State());
    ASSERT_EQ(dialog.log->strips.size(), log.size());
    for (std::size_t i = 0; i < log.size(); ++i)
    {
        const GUI_EndTurnStrip& strip = *dialog.log->strips[i];
        EXPECT_EQ(strip.world, log[i].world);
        ASSERT_EQ(strip.lines.size(), log[i].lines.size());
        for (std::size_t j = 0; j < log[i].lines.size(); ++j)
        {
            EXPECT_EQ(strip.lines[j], log[i].lines[j].text);
            EXPECT_EQ(strip.colours[j], log[i].lines[j].good ? GUI_EndTurnStrip::kGoodColour
                                                             : GUI_EndTurnStrip::kBadColour);
        }
        if (log[i].world == lost)
        {
            EXPECT_EQ(strip.lines.back(), GetString("ENDTURN_WORLD_LOST"));
            EXPECT_EQ(strip.colours.back(), GUI_EndTurnStrip::kBadColour);
            // The loyalty it gained under our rule reads as gained before it fell.
            ASSERT_FALSE(lost->loyalty.changes.empty());
            const SIM_CampaignValueChange& ruled = lost->loyalty.changes.front();
            ASSERT_EQ(ruled.reason, GetString("LOYALTY_REASON_CONTROLLED_BY_PLAYER"));
            std::string said = GetString("ENDTURN_BEFORE_LOST");
            ReplaceTextToken("<REASON>", ruled.reason, said);
            EXPECT_EQ(strip.lines.front(),
                      FormatText("%s +%.2f%% %s", GetString("ENDTURN_LOYALTY").c_str(),
                                 static_cast<double>(ruled.amount) * 100.0, said.c_str()));
        }
    }
    EXPECT_TRUE(
        std::any_of(log.begin(), log.end(), [&](const auto& e) { return e.world == lost; }));

    Continue();
    GUI_CampaignControlPanelTop* panel = GUI_CampaignControlPanelTop::Live();
    ASSERT_NE(panel, nullptr);
    const SIM_CampaignFigures::Panel shown = SIM_CampaignFigures::ReadPanel(State());
    EXPECT_EQ(panel->cash->target, shown.cash);
    EXPECT_EQ(panel->income->target, shown.income);
    EXPECT_EQ(panel->maintenance->target, shown.maintenance);
    EXPECT_EQ(panel->crew->target, shown.crew);
    EXPECT_EQ(panel->pilots->target, shown.pilots);
    EXPECT_EQ(panel->recruitment->target, shown.recruitment);
}
} // namespace
