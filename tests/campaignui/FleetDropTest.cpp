#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../campaign/CampaignFixture.h"
#include "../campaign/FleetDisappearances.h"
#include "GuiTestSupport.h"
#include "StarMapFixture.h"
#include "app/SIM_Options.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignModuleDamage.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignShipsLog.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignAttackArrow.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignRepairs.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_EncounterHighlight.h"
#include "campaignui/GUI_FleetMoveTexts.h"
#include "campaignui/GUI_FleetSplitQuestion.h"
#include "campaignui/GUI_PlayerFleetIcon.h"
#include "data/SIM_ShipDesign.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_TimedNotice.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"
#include "tutorial/GUI_Tutorial.h"
#include "tutorial/GUI_TutorialWindow.h"

namespace
{
// The fixture map: 1 Hearth (home) - 2 Gatehold - 3 Reefmark (no fighters) - 4 Crownfall,
// 2 - 5 Ashmoor (no cruisers) - 4.
class FleetDropTest : public StarMapFixture
{
protected:
    void SetUp() override
    {
        StarMapFixture::SetUp();
        if (!HasFatalFailure())
            OpenMap();
    }
    void TearDown() override
    {
        AnswerSplits(false);
        StarMapFixture::TearDown();
    }
    // Whether the player has already agreed once to leave ships behind.
    static void AnswerSplits(bool answered)
    {
        GetOptions().AddIfMissing(GUI_FleetSplitQuestion::kOptionName, 0.0f);
        GetOptions().SetVariable(GUI_FleetSplitQuestion::kOptionName, answered ? 1.0f : 0.0f);
    }
    // A fleet of those ships at the world, alone there, that has stood still this turn.
    SIM_CampaignFleet* SettledFleet(SIM_CampaignEncounter* at,
                                    const std::vector<std::pair<const char*, int>>& ships)
    {
        SIM_CampaignFleet* fleet = nullptr;
        for (const auto& [design, count] : ships)
        {
            if (fleet == nullptr)
                fleet = CampaignTestWorld::FleetWith(at, design, count);
            else
                for (SIM_CampaignShip* ship :
                     CampaignTestWorld::FleetWith(at, design, count)->ships)
                    fleet->AddShip(ship);
        }
        std::vector<SIM_CampaignFleet*> others;
        for (SIM_CampaignFleet* f : at->fleets)
        {
            if (f != fleet)
                others.push_back(f);
        }
        for (SIM_CampaignFleet* f : others)
        {
            f->ships.clear();
            f->DeleteIfEmpty();
        }
        // Names to find in what the screens say.
        fleet->displayName = "Glass Harrier";
        int number = 0;
        for (SIM_CampaignShip* ship : fleet->ships)
        {
            ship->moved = 0;
            ship->name = "Keel " + std::to_string(++number);
        }
        fleet->UpdateTotals();
        return fleet;
    }
    // Lets the fleet's icon go over the world's planet, as the end of a drag does.
    GUI_PlayerFleetIcon::DropOutcome DropIcon(SIM_CampaignFleet* fleet, SIM_CampaignEncounter* at)
    {
        GUI_PlayerFleetIcon icon(fleet);
        map_->RefreshReachability(&icon);
        const GUI_Encounter* window = GUI_Encounter::WindowOf(at);
        MoveMouse(static_cast<int>(window->GetCentreX()), static_cast<int>(window->GetCentreY()));
        const GUI_PlayerFleetIcon::DropOutcome outcome = icon.Drop();
        map_->RefreshReachability(nullptr);
        return outcome;
    }
    static bool Has(const std::string& text, const std::string& part)
    {
        return !part.empty() && text.find(part) != std::string::npos;
    }
    // Picks the fleet up, lets it go over the world's planet and puts it down, as a drag does.
    bool Drop(SIM_CampaignFleet* fleet, SIM_CampaignEncounter* target)
    {
        GUI_PlayerFleetIcon icon(fleet);
        map_->RefreshReachability(&icon);
        const GUI_Encounter* window = GUI_Encounter::WindowOf(target);
        MoveMouse(static_cast<int>(window->GetCentreX()), static_cast<int>(window->GetCentreY()));
        const bool accepted = map_->DropFleetIcon(&icon);
        map_->RefreshReachability(nullptr);
        return accepted;
    }
    static int PendingAt(const SIM_CampaignEncounter* world)
    {
        const auto& pending = State().battles.pending;
        return static_cast<int>(std::count_if(pending.begin(), pending.end(),
                                              [&](const auto& b) { return b->target == world; }));
    }
};

struct DropCase
{
    const char* name;
    int from;
    std::vector<std::pair<const char*, int>> ships;
    int to;
    SIM_CampaignTerritory targetTerritory;
    bool accepted;
    int endsAt;
    int battlesAtTarget;
    int arrowKind; // -1: no arrow
    int shipsLeftBehind;
};

class FleetDropCaseTest : public FleetDropTest, public ::testing::WithParamInterface<DropCase>
{
};

TEST_P(FleetDropCaseTest, FollowsTheDropRules)
{
    const DropCase& c = GetParam();
    SIM_CampaignEncounter* from = World(c.from);
    SIM_CampaignEncounter* to = World(c.to);
    to->territory = c.targetTerritory;
    // Only the ships of this fleet take part; they have stood at their world for a while.
    SIM_CampaignFleet* fleet = SettledFleet(from, c.ships);
    const std::size_t shipsBefore = fleet->ships.size();
    const std::size_t fleetsAtFromBefore = from->fleets.size();

    // The player agreed to a split before: this one goes at once.
    AnswerSplits(true);
    EXPECT_EQ(Drop(fleet, to), c.accepted);
    EXPECT_EQ(fleet->location, World(c.endsAt));
    EXPECT_EQ(PendingAt(to), c.battlesAtTarget);
    const auto& arrows = GetAttackArrows().arrows;
    if (c.arrowKind < 0)
    {
        EXPECT_TRUE(arrows.empty());
    }
    else
    {
        ASSERT_EQ(arrows.size(), 1u);
        EXPECT_EQ(arrows[0].from, from);
        EXPECT_EQ(arrows[0].to, to);
        EXPECT_EQ(arrows[0].kind, c.arrowKind);
        EXPECT_TRUE(GUI_Encounter::WindowOf(from)->iconsOutOfDate);
        EXPECT_TRUE(GUI_Encounter::WindowOf(to)->iconsOutOfDate);
    }
    EXPECT_EQ(fleet->ships.size() + static_cast<std::size_t>(c.shipsLeftBehind), shipsBefore);
    if (c.shipsLeftBehind > 0)
    {
        // The ships that cannot go stay behind as a fleet of their own.
        EXPECT_EQ(from->fleets.size(), fleetsAtFromBefore);
        ASSERT_FALSE(from->fleets.empty());
        EXPECT_EQ(static_cast<int>(from->fleets.back()->ships.size()), c.shipsLeftBehind);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FleetDropCaseTest,
    ::testing::Values(
        DropCase{"InactiveWorld", 1, {{"ai_fed_line", 1}}, 4, TERRITORY_ENEMY, false, 1, 0, -1, 0},
        DropCase{"EntirelyUnmovable",
                 2,
                 {{"ai_fed_interceptor", 2}},
                 3,
                 TERRITORY_ENEMY,
                 false,
                 2,
                 0,
                 -1,
                 0},
        DropCase{"SplitsOffTheUnmovable",
                 2,
                 {{"ai_fed_line", 1}, {"ai_fed_interceptor", 2}},
                 3,
                 TERRITORY_ENEMY,
                 true,
                 3,
                 1,
                 0,
                 2},
        DropCase{"SameWorld", 2, {{"ai_fed_line", 1}}, 2, TERRITORY_PLAYER, true, 2, 0, -1, 0},
        DropCase{"PlayerWorld", 1, {{"ai_fed_line", 1}}, 2, TERRITORY_PLAYER, true, 2, 0, 1, 0},
        DropCase{"EnemyWorldGivesABattle",
                 1,
                 {{"ai_fed_line", 2}},
                 2,
                 TERRITORY_ENEMY,
                 true,
                 2,
                 1,
                 0,
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The dragged fleet lights its own world and the linked ones only, and warns where no ship
// or only some ships can go.
TEST_F(FleetDropTest, ReachabilityLightsTheLinkedWorlds)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(World(2), "ai_fed_line", 1);
    for (SIM_CampaignShip* ship :
         CampaignTestWorld::FleetWith(World(2), "ai_fed_interceptor", 1)->ships)
        fleet->AddShip(ship);
    GUI_PlayerFleetIcon icon(fleet);
    map_->RefreshReachability(&icon);
    EXPECT_TRUE(GUI_Encounter::WindowOf(World(1))->active);
    EXPECT_TRUE(GUI_Encounter::WindowOf(World(2))->active);
    EXPECT_FALSE(GUI_Encounter::WindowOf(World(4))->active);
    EXPECT_EQ(GUI_Encounter::WindowOf(World(3))->highlight->state,
              GUI_EncounterHighlight::Warning::SomeShips);
    EXPECT_EQ(GUI_Encounter::WindowOf(World(5))->highlight->state,
              GUI_EncounterHighlight::Warning::SomeShips);
    EXPECT_EQ(GUI_Encounter::WindowOf(World(1))->highlight->state,
              GUI_EncounterHighlight::Warning::AllShips);
    map_->RefreshReachability(nullptr);
    EXPECT_TRUE(GUI_Encounter::WindowOf(World(4))->active);
    EXPECT_EQ(GUI_Encounter::WindowOf(World(3))->highlight->state,
              GUI_EncounterHighlight::Warning::Off);
}

// A refused drop says why in the notice band, in words taken from the fleet and the worlds.
TEST_F(FleetDropTest, ARefusedDropSaysWhy)
{
    // Built this turn: its ships count as moved.
    SIM_CampaignFleet* fleet = SettledFleet(World(1), {{"ai_fed_line", 1}});
    fleet->ships[0]->moved = 1;
    World(2)->territory = TERRITORY_ENEMY;
    EXPECT_EQ(DropIcon(fleet, World(2)), GUI_PlayerFleetIcon::DropOutcome::MovedAlready);
    std::string said = map_->notice.Text();
    EXPECT_EQ(said, GUI_FleetMoveTexts::MovedAlready(*fleet));
    EXPECT_TRUE(Has(said, fleet->displayName)) << said;
    EXPECT_TRUE(Has(said, fleet->ships[0]->name)) << said;
    EXPECT_EQ(fleet->location, World(1));

    // Warped already this turn: it names the world it came from.
    map_->notice.Show("");
    fleet->originWorld = World(2);
    DropIcon(fleet, World(2));
    said = map_->notice.Text();
    EXPECT_TRUE(Has(said, fleet->displayName)) << said;
    EXPECT_TRUE(Has(said, World(2)->DisplayName())) << said;
    fleet->originWorld = nullptr;

    // No wormhole from Hearth to Crownfall.
    map_->notice.Show("");
    fleet->ships[0]->moved = 0;
    EXPECT_EQ(DropIcon(fleet, World(4)), GUI_PlayerFleetIcon::DropOutcome::NotTaken);
    said = map_->notice.Text();
    EXPECT_TRUE(Has(said, World(1)->DisplayName())) << said;
    EXPECT_TRUE(Has(said, World(4)->DisplayName())) << said;
    EXPECT_EQ(fleet->location, World(1));

    // Let go over its own world: nothing to tell.
    map_->notice.Show("");
    DropIcon(fleet, World(1));
    EXPECT_TRUE(map_->notice.Text().empty());
}

// A fleet repaired whole in the drydock waits for the next turn, and is told so: not that its
// ship was built this turn, which stays the reason of a fleet holding a new ship.
TEST_F(FleetDropTest, ARepairedFleetIsToldItWasRepairedANewOneThatItWasBuilt)
{
    World(2)->territory = TERRITORY_ENEMY;
    SIM_CampaignFleet* repaired = SettledFleet(World(1), {{"ai_fed_line", 1}});
    SIM_CampaignShip* damaged = repaired->ships[0];
    damaged->integrity = 0.6f;
    damaged->records.front()->items.push_back({"DAMAGEDESC_ALL_1", 10.0f, 100});
    State().progress.cash = 100000;
    GUI_CampaignRepairs* dock = GUI_CampaignRepairs::Open(repaired);
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(dock->repairFleet->enabled);
    // Before the press, the button says what it does to the fleet's turn.
    ASSERT_NE(dock->repairFleet->Tooltip(), nullptr);
    const std::string warned = dock->repairFleet->Tooltip()->lines.front();
    EXPECT_TRUE(Has(warned, "this turn") && Has(warned, "next turn")) << warned;
    // Pressed as the player does.
    Click(static_cast<int>(dock->repairFleet->GetCentreX()),
          static_cast<int>(dock->repairFleet->GetCentreY()));
    ASSERT_EQ(damaged->moved, 1) << "the drydock holds the fleet for the turn";
    GetWindowManager().DeleteWindow(dock);

    auto filled = [](const char* key, const SIM_CampaignFleet& fleet)
    {
        std::string text = GetString(key);
        ReplaceTextToken("<FLEET>", fleet.displayName, text);
        ReplaceTextToken("<SHIP>", fleet.ships[0]->name, text);
        return text;
    };
    EXPECT_EQ(DropIcon(repaired, World(2)), GUI_PlayerFleetIcon::DropOutcome::MovedAlready);
    std::string said = map_->notice.Text();
    EXPECT_EQ(said, filled("CAMPAIGN_MOVE_REPAIRED", *repaired));
    EXPECT_TRUE(Has(said, "repaired")) << said;
    EXPECT_FALSE(Has(said, "built")) << said;
    EXPECT_EQ(repaired->location, World(1));
    {
        const GUI_PlayerFleetIcon icon(repaired);
        EXPECT_THAT(icon.tooltip->lines, ::testing::Contains(GetString("FLEETICON_REPAIRED")));
        EXPECT_THAT(icon.tooltip->lines,
                    ::testing::Not(::testing::Contains(GetString("FLEETICON_NEWSHIPS"))));
    }

    // Built this turn at another world: the yard's reason, as before.
    map_->notice.Show("");
    SIM_CampaignFleet* built = SettledFleet(World(5), {{"ai_fed_line", 1}});
    built->ships[0]->moved = 1;
    EXPECT_EQ(DropIcon(built, World(2)), GUI_PlayerFleetIcon::DropOutcome::MovedAlready);
    said = map_->notice.Text();
    EXPECT_EQ(said, filled("CAMPAIGN_MOVE_NEWSHIPS", *built));
    EXPECT_TRUE(Has(said, "built")) << said;
    {
        const GUI_PlayerFleetIcon icon(built);
        EXPECT_THAT(icon.tooltip->lines, ::testing::Contains(GetString("FLEETICON_NEWSHIPS")));
    }

    // The next turn lets the repaired fleet go again and forgets the repair: held again later
    // (a ship the yard adds to it), the fleet gives the yard's reason.
    State().progress.NextTurn();
    EXPECT_EQ(damaged->moved, 0);
    damaged->moved = 1;
    EXPECT_EQ(GUI_FleetMoveTexts::MovedAlready(*repaired),
              filled("CAMPAIGN_MOVE_NEWSHIPS", *repaired));
}

TEST_F(FleetDropTest, NoShipAbleToGoNamesTheShipsAndTheBar)
{
    // Reefmark bars fighters: no ship of a fighter fleet can go.
    SIM_CampaignFleet* fleet = SettledFleet(World(2), {{"ai_fed_interceptor", 2}});
    EXPECT_EQ(DropIcon(fleet, World(3)), GUI_PlayerFleetIcon::DropOutcome::NotTaken);
    const std::string said = map_->notice.Text();
    EXPECT_TRUE(Has(said, fleet->displayName)) << said;
    EXPECT_TRUE(Has(said, World(3)->DisplayName())) << said;
    EXPECT_TRUE(Has(said, fleet->ships[0]->name)) << said;
    EXPECT_TRUE(Has(said, fleet->ships[0]->design->guiname)) << said;
    EXPECT_EQ(fleet->location, World(2));
}

TEST_F(FleetDropTest, AFleetWaitingForItsBattleSaysSoWhenPickedUp)
{
    SIM_CampaignFleet* fleet = SettledFleet(World(2), {{"ai_fed_line", 1}});
    fleet->committed = true;
    GUI_PlayerFleetIcon icon(fleet);
    icon.BeginDrag();
    EXPECT_EQ(GUI_PlayerFleetIcon::Dragged(), nullptr);
    const std::string said = map_->notice.Text();
    EXPECT_TRUE(Has(said, fleet->displayName)) << said;
    EXPECT_TRUE(Has(said, World(2)->DisplayName())) << said;
    fleet->committed = false;
}

// The first move that would leave ships behind asks first, naming who goes and who stays;
// yes splits the fleet and the arrow names the ships that went.
TEST_F(FleetDropTest, TheFirstSplitAsksAndNamesWhoStays)
{
    AnswerSplits(false);
    World(3)->territory = TERRITORY_ENEMY;
    SIM_CampaignFleet* fleet =
        SettledFleet(World(2), {{"ai_fed_line", 1}, {"ai_fed_interceptor", 2}});
    const SIM_CampaignShip* cruiser = fleet->ships[0];
    const SIM_CampaignShip* fighters = fleet->ships[1];
    ASSERT_EQ(fighters->HullClass(), SIM_CampaignShip::kFighterHullClass);
    EXPECT_EQ(DropIcon(fleet, World(3)), GUI_PlayerFleetIcon::DropOutcome::NotTaken);
    EXPECT_EQ(fleet->location, World(2));
    EXPECT_EQ(fleet->ships.size(), 3u);
    EXPECT_TRUE(GetAttackArrows().arrows.empty());
    GUI_ConfirmDialog* question = GUI_ConfirmDialog::Live();
    ASSERT_NE(question, nullptr);
    const std::string asked = GUI_FleetMoveTexts::SplitQuestion(*fleet, *World(3));
    EXPECT_TRUE(Has(asked, cruiser->name)) << asked;
    EXPECT_TRUE(Has(asked, fighters->name)) << asked;
    EXPECT_TRUE(Has(asked, fighters->design->guiname)) << asked;
    EXPECT_TRUE(Has(asked, World(2)->DisplayName())) << asked;
    // The lists name exactly the ships that would go and those that would stay.
    EXPECT_TRUE(Has(asked, GUI_FleetMoveTexts::ShipList({cruiser}))) << asked;
    EXPECT_TRUE(Has(asked, GUI_FleetMoveTexts::ShipList({fighters, fleet->ships[2]}))) << asked;
    // The reason reads straight on from the sentence, one blank between words.
    const std::string world = World(3)->DisplayName();
    EXPECT_TRUE(Has(asked, "travel to " + world + ": " + world + " bars fighters. ")) << asked;
    EXPECT_FALSE(Has(asked, "  ")) << asked;
    EXPECT_NE(asked.front(), ' ') << asked;

    GUI_FleetSplitQuestion::OnYes(0);
    EXPECT_TRUE(GUI_FleetSplitQuestion::Answered());
    EXPECT_EQ(fleet->location, World(3));
    ASSERT_EQ(fleet->ships.size(), 1u);
    EXPECT_EQ(fleet->ships[0], cruiser);
    ASSERT_NE(fighters->fleet, nullptr);
    EXPECT_NE(fighters->fleet, fleet);
    EXPECT_EQ(fighters->fleet->location, World(2));
    const std::string said = map_->notice.Text();
    EXPECT_TRUE(Has(said, fighters->fleet->displayName)) << said;
    EXPECT_TRUE(Has(said, cruiser->name)) << said;
    const auto& arrows = GetAttackArrows().arrows;
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_TRUE(Has(arrows[0].label, cruiser->name)) << arrows[0].label;
    EXPECT_FALSE(Has(arrows[0].label, fighters->name)) << arrows[0].label;
}

// The tip that comes with a split is read beside the notice that names who went and who
// stayed, not over its end.
TEST_F(FleetDropTest, TheSplitTipStandsClearOfTheNotice)
{
    AnswerSplits(true);
    std::filesystem::remove(GUI_Tutorial::SeenFilePath());
    GUI_Tutorial& tutorial = GetTutorial();
    tutorial.ClearSteps();
    tutorial.LoadFile("data/tutorial.csv");
    World(3)->territory = TERRITORY_ENEMY;
    SIM_CampaignFleet* fleet =
        SettledFleet(World(2), {{"ai_fed_line", 1}, {"ai_fed_interceptor", 2}});
    EXPECT_EQ(DropIcon(fleet, World(3)), GUI_PlayerFleetIcon::DropOutcome::Moved);
    ASSERT_EQ(fleet->location, World(3));
    ASSERT_TRUE(map_->notice.IsShown());
    ASSERT_EQ(GUI_TimedNotice::ShownBands().size(), 1u);
    const GRect band = GUI_TimedNotice::ShownBands().front();
    EXPECT_GT(band.bottom, band.top + 16) << "the band holds the notice's lines";
    Render();
    ASSERT_EQ(GUI_TimedNotice::ShownBands().size(), 1u);
    EXPECT_EQ(GUI_TimedNotice::ShownBands().front().bottom, band.bottom)
        << "drawn where it was placed";
    GUI_TutorialWindow* tip = nullptr;
    for (GUI_TutorialWindow* window : GUI_TutorialWindow::OpenWindows())
        if (window->GetName() == "CAMPAIGN_UNMOVABLE_FLEET_SPLIT")
            tip = window;
    ASSERT_NE(tip, nullptr);
    const GUIRect& r = tip->rect;
    EXPECT_FALSE(r.left < band.right && r.right > band.left && r.top < band.bottom &&
                 r.bottom > band.top)
        << "tip " << r.left << "," << r.top << "," << r.right << "," << r.bottom << " band "
        << band.left << "," << band.top << "," << band.right << "," << band.bottom;
    CloseTutorialWindows();
    GetWindowManager().DeletePendingWindows();
    tutorial.ClearSteps();
}

// A fleet dragged to another world remembers where it came from: its icon says it moved
// (not that it holds new ships), and a retreat from the battle it went to takes it back to
// that world, never to another friendly neighbour.
TEST_F(FleetDropTest, AMovedFleetSaysSoAndRetreatsToWhereItCameFrom)
{
    AnswerSplits(true);
    World(2)->territory = TERRITORY_PLAYER;
    SIM_CampaignFleet* settler = SettledFleet(World(1), {{"ai_fed_line", 1}});
    ASSERT_TRUE(Drop(settler, World(2)));
    ASSERT_EQ(settler->location, World(2));
    {
        const GUI_PlayerFleetIcon icon(settler);
        EXPECT_THAT(icon.tooltip->lines, ::testing::Contains(GetString("FLEETICON_MOVED")));
        EXPECT_THAT(icon.tooltip->lines,
                    ::testing::Not(::testing::Contains(GetString("FLEETICON_NEWSHIPS"))));
    }

    // Gatehold links Hearth and Ashmoor, both the player's: fighters can reach either. The
    // random pick of a retreat's world is drawn anew each round.
    World(5)->territory = TERRITORY_PLAYER;
    for (int round = 0; round < 6; ++round)
    {
        SCOPED_TRACE(testing::Message() << "round " << round);
        World(2)->territory = TERRITORY_ENEMY;
        SIM_CampaignFleet* fleet = SettledFleet(World(5), {{"ai_fed_interceptor", 2}});
        ASSERT_TRUE(Drop(fleet, World(2)));
        ASSERT_EQ(PendingAt(World(2)), 1);
        fleetlife::Scene scene{fleet, nullptr};
        fleetlife::Fight(scene, SIM_CampaignBattleOutcome::RETREAT, fleetlife::AllCameBack);
        ASSERT_EQ(fleet->ships.size(), 2u) << "every ship got away";
        EXPECT_EQ(fleet->location, World(5));
    }
}

// Each ship's log takes the jump as the move is ordered, with the turn it is ordered in and
// both worlds' names, before NEXT TURN; a drop on the fleet's own world or a refused one
// writes nothing.
TEST_F(FleetDropTest, TheJumpIsLoggedAsTheMoveIsOrdered)
{
    AnswerSplits(true);
    World(2)->territory = TERRITORY_PLAYER;
    SIM_CampaignFleet* fleet = SettledFleet(World(1), {{"ai_fed_line", 2}});
    const auto entries = [fleet]
    {
        std::vector<std::size_t> counts;
        for (const SIM_CampaignShip* ship : fleet->ships)
            counts.push_back(ship->log->entries.size());
        return counts;
    };
    const std::vector<std::size_t> before = entries();
    ASSERT_EQ(before.size(), 2u);
    EXPECT_TRUE(Drop(fleet, World(1))) << "its own world";
    EXPECT_EQ(entries(), before);
    EXPECT_FALSE(Drop(fleet, World(4))) << "no link from Hearth";
    EXPECT_EQ(entries(), before);

    const int turn = State().progress.turn;
    ASSERT_TRUE(Drop(fleet, World(2)));
    ASSERT_EQ(fleet->ships.size(), 2u);
    for (std::size_t i = 0; i < fleet->ships.size(); ++i)
    {
        const SIM_CampaignShipsLog& log = *fleet->ships[i]->log;
        ASSERT_EQ(log.entries.size(), before[i] + 1);
        const SIM_CampaignShipLogEntry& entry = log.entries.back();
        EXPECT_EQ(entry.kind, LOG_HYPERSPACEJUMP);
        EXPECT_EQ(entry.turnText, std::to_string(turn));
        std::string text = GetString("CAMPAIGN_LOG_WARP");
        ReplaceTextToken("<FROM>", World(1)->GetPlanetName(), text);
        ReplaceTextToken("<TO>", World(2)->GetPlanetName(), text);
        EXPECT_EQ(entry.text, text);
    }
    EXPECT_EQ(State().progress.turn, turn) << "ordered, the turn not yet ended";
}

// While dragging, the orange arrow says who would go and who would stay.
TEST_F(FleetDropTest, ThePreviewArrowNamesWhoGoesAndWhoStays)
{
    SIM_CampaignFleet* fleet =
        SettledFleet(World(2), {{"ai_fed_line", 1}, {"ai_fed_interceptor", 2}});
    GUI_PlayerFleetIcon icon(fleet);
    const GUI_Encounter* window = GUI_Encounter::WindowOf(World(3));
    MoveMouse(static_cast<int>(window->GetCentreX()), static_cast<int>(window->GetCentreY()));
    Frame();
    icon.UpdateMovePreview();
    const GUI_CampaignAttackArrow::Arrow& preview = GetAttackArrows().preview;
    EXPECT_EQ(preview.kind, 2);
    EXPECT_EQ(preview.label, GUI_FleetMoveTexts::PreviewLabel(*fleet, *World(3)));
    EXPECT_TRUE(Has(preview.label, fleet->ships[0]->name)) << preview.label;
    EXPECT_TRUE(Has(preview.label, fleet->ships[1]->name)) << preview.label;
    GetAttackArrows().preview = {};
}
} // namespace
