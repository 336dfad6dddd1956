/*
 * Exercises the fleet details window, from its size, scrolling and placement to drops, merging,
 * splitting, scrapping, its buttons and its saved layout. A typical test makes fleets in the
 * model, opens their windows, acts through a drop, a button handler or a model call, and then
 * checks both the model and the windows. A change to a fleet's ships sets the rebuild flag on its
 * window, and the icons follow at the next Update; a drop that changes nothing within one fleet
 * sets relayout instead, and LayoutIcons puts the icon back. A window whose fleet is gone can stay
 * listed until DeletePendingWindows runs, so tests call that before they count windows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CampaignUIFixture.h"
#include "GuiTestSupport.h"
#include "StarMapFixture.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTerritory.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignEntry.h"
#include "campaignui/GUI_CampaignFleetDetails.h"
#include "campaignui/GUI_CampaignFleetManager.h"
#include "campaignui/GUI_CampaignFleetManagerStrip.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignScreensHook.h"
#include "campaignui/GUI_CampaignShipDetails.h"
#include "campaignui/GUI_CampaignShipIcon.h"
#include "campaignui/GUI_CampaignUIMemory.h"
#include "campaignui/GUI_IncomeManager.h"
#include "campaignui/GUI_ShipyardManager.h"
#include "data/SIM_ShipDesign.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_WindowManager.h"
#include "tutorial/GUI_Tutorial.h"
#include "tutorial/GUI_TutorialWindow.h"

namespace
{
// Design names for the fleet maker and for SIM_ShipDesign::GetDesign. The drop and merge tests
// need the first to have a hull other than the fighter class and the second to be a fighter.
constexpr const char* kCruiser = "ai_fed_line";
constexpr const char* kFighter = "ai_fed_interceptor";

// The fixture campaign (1 Hearth is home, 2 Gatehold its neighbour) with the campaign
// screens' hook, so the model's calls reach the windows.
class FleetDetailsTest : public StarMapFixture
{
protected:
    void SetUp() override
    {
        StarMapFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the hook would be installed over a half-built fixture.
        if (HasFatalFailure())
            return;
        GUI_CampaignScreensHook::Install();
        // Each test starts with the pointer in the same place, the top left corner, away from the
        // windows that open in the middle of the screen.
        MoveMouse(0, 0);
    }
    void TearDown() override
    {
        // The windows go first, while the hook and the campaign they show are still in place; then
        // SetUp is undone in reverse order.
        GUI_CampaignFleetDetails::CloseAll();
        GetWindowManager().DeleteAllWindows();
        GUI_CampaignScreensHook::Uninstall();
        StarMapFixture::TearDown();
    }
    static SIM_CampaignFleet* FleetWith(int world, const std::string& design, int count)
    {
        return CampaignTestWorld::FleetWith(World(world), design, count);
    }
    // A fleet of fighter squadrons of the given sizes.
    static SIM_CampaignFleet* Squadrons(int world, const std::vector<int>& sizes)
    {
        // Makes one ship per squadron and overwrites the quantities afterwards: sizes {10, 9} give
        // two ships that hold 19 fighters.
        SIM_CampaignFleet* fleet = FleetWith(world, kFighter, static_cast<int>(sizes.size()));
        for (std::size_t i = 0; i < sizes.size(); ++i)
            fleet->ships[i]->quantity = sizes[i];
        // The quantities were written straight into the ships, so the fleet's totals have to be
        // worked out again. The tests rely on shipCount, which counts fighters and not squadrons.
        fleet->UpdateTotals();
        return fleet;
    }
    // Searches by ship because the icons are grouped by design and need not follow fleet order.
    // The icon list also holds icons that are scrolled out of view. The result is null for a ship
    // without an icon, and DropAt dereferences what it is given, so pass a ship of the window's
    // own fleet.
    static GUI_CampaignShipIcon* IconOf(GUI_CampaignFleetDetails* window,
                                        const SIM_CampaignShip* ship)
    {
        for (GUI_CampaignShipIcon* icon : window->icons)
        {
            if (icon->ship == ship)
                return icon;
        }
        return nullptr;
    }
    // Lets go of the icon with its centre at (x, y) and the mouse there.
    void DropAt(GUI_CampaignShipIcon* icon, int x, int y)
    {
        icon->SetPosition(static_cast<float>(x - icon->width / 2),
                          static_cast<float>(y - icon->height / 2));
        // Both the icon and the mouse are at the point before the drag ends, so the drop lands
        // there whichever of the two the window goes by.
        MoveMouse(x, y);
        // The handler is called directly, with no press or move before it. A test that wants
        // several ships to move sets selected on their icons itself.
        icon->OnDragEnd();
    }
    // Reads the log afresh on each call, so a test can count the lines before an action and then
    // look at what the action added.
    static std::vector<std::string> DebugLines(const std::string& folder)
    {
        std::vector<std::string> lines;
        std::istringstream in(testsupport::ReadFile(folder + "/debug.txt"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};
} // namespace

// The height is 118 for the borders plus 78 for each visible row of seven. Eight ships need two
// rows, so 118 + 2 * 78 = 274; 43 ships would need seven rows, but six are shown and the height
// stays at 118 + 6 * 78 = 586.
struct HeightCase
{
    int ships;
    int rows;
    int height;
};

class FleetDetailsHeightTest : public testing::TestWithParam<HeightCase>
{
};

TEST_P(FleetDetailsHeightTest, SevenShipsARowAtMostSixRows)
{
    const HeightCase c = GetParam();
    EXPECT_EQ(GUI_CampaignFleetDetails::RowsFor(c.ships), c.rows);
    EXPECT_EQ(GUI_CampaignFleetDetails::HeightFor(c.ships), c.height);
}

// The values stand on both sides of each boundary: 0 and 1 for the first row, 7 and 8 for a new
// row, 42 and 43 for the cap.
INSTANTIATE_TEST_SUITE_P(Sizes, FleetDetailsHeightTest,
                         testing::Values(HeightCase{0, 0, 118}, HeightCase{1, 1, 196},
                                         HeightCase{7, 1, 196}, HeightCase{8, 2, 274},
                                         HeightCase{42, 6, 586}, HeightCase{43, 6, 586}));

TEST_F(FleetDetailsTest, ABigFleetScrollsItsSeventhRow)
{
    // One ship more than six rows of seven can hold, so the seventh row has a single icon.
    SIM_CampaignFleet* fleet = FleetWith(1, kCruiser, 43);
    GUI_CampaignFleetDetails* window = GUI_CampaignFleetDetails::Open(fleet);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->height, 586);
    EXPECT_EQ(window->width, 500);
    EXPECT_EQ(window->icons.size(), 43u);
    EXPECT_EQ(window->placedRows, 6);
    EXPECT_TRUE(window->scroller->visible);
    EXPECT_FLOAT_EQ(window->scroller->totalLines, 7.0f);
    EXPECT_FLOAT_EQ(window->scroller->visibleLines, 6.0f);
    // The furthest first line is the total less the visible rows, 7 - 6 = 1, so the list scrolls
    // by one step.
    EXPECT_EQ(window->scroller->maxFirstLine, 1);
    // Only the shown icons are child windows: 42, appearing 35 ms apart on first showing.
    int shown = 0;
    // The child list can hold windows other than ship icons, so the cast picks out the icons.
    for (const auto& child : window->ChildWindows())
        shown += dynamic_cast<GUI_CampaignShipIcon*>(child.get()) != nullptr ? 1 : 0;
    EXPECT_EQ(shown, 42);
    EXPECT_FLOAT_EQ(window->icons[0]->appearanceDelay, 0.0f);
    // The delay grows with the icon's place: the 42nd icon, at index 41, waits 41 * 35 = 1435 ms.
    EXPECT_FLOAT_EQ(window->icons[41]->appearanceDelay, 41 * 35.0f);
    // Scrolled one row down, the last row shows and nothing waits any more.
    window->scroller->firstLine = 1;
    // firstLine is written directly here, so the layout has to be run by hand. With seven icons a
    // row, icon 7 now leads the view and icon 42 stands in the last row; icon 0 stays in the icons
    // list but no longer has a parent.
    window->LayoutIcons();
    EXPECT_EQ(window->icons[7]->rect.top, window->clientRect.top);
    EXPECT_EQ(window->icons[42]->Parent(), window);
    EXPECT_EQ(window->icons[0]->Parent(), nullptr);
    EXPECT_FLOAT_EQ(window->icons[42]->appearanceDelay, 0.0f);
}

TEST_F(FleetDetailsTest, AnEmptyFleetIsTheBordersOnly)
{
    // A count of zero gives a fleet without ships. Open still makes a window for it, whereas
    // RefreshAll closes the window of a fleet that has been emptied.
    SIM_CampaignFleet* fleet = FleetWith(1, kCruiser, 0);
    GUI_CampaignFleetDetails* window = GUI_CampaignFleetDetails::Open(fleet);
    EXPECT_EQ(window->height, 118);
    EXPECT_TRUE(window->icons.empty());
    EXPECT_FALSE(window->scroller->visible);
}

TEST_F(FleetDetailsTest, TheSecondWindowSitsDownRightOfTheFrontOneInsideTheScreen)
{
    GUI_CampaignFleetDetails* first = GUI_CampaignFleetDetails::Open(FleetWith(1, kCruiser, 1));
    // The first window is centred, 500 wide and 196 high for its single row.
    EXPECT_EQ(first->rect.left, (guitest::kScreenWidth - 500) / 2);
    EXPECT_EQ(first->rect.top, (guitest::kScreenHeight - 196) / 2);
    GUI_CampaignFleetDetails* second = GUI_CampaignFleetDetails::Open(FleetWith(1, kCruiser, 2));
    EXPECT_EQ(second->rect.left, first->rect.left + 50);
    EXPECT_EQ(second->rect.top, first->rect.top + 50);
    // AllOpen lists the front window last, and the next new window is placed 50 pixels right of
    // and below that one.
    ASSERT_EQ(GUI_CampaignFleetDetails::AllOpen().back(), second);
    // Brought forward, the first is the one the next window steps from.
    GUI_CampaignFleetDetails::Open(first->fleet.Get());
    // Opening a fleet that already has a window moves that window to the end of the list and so to
    // the front.
    EXPECT_EQ(GUI_CampaignFleetDetails::AllOpen().back(), first);
    // A step of 50 from here would put the next window at (950, 750), partly off the screen, so it
    // is pushed back until its right and bottom edges meet the screen's. Its nine ships make two
    // rows, hence the height of 274 below.
    first->MoveTo(900.0f, 700.0f);
    GUI_CampaignFleetDetails* third = GUI_CampaignFleetDetails::Open(FleetWith(1, kCruiser, 9));
    EXPECT_EQ(third->rect.left, guitest::kScreenWidth - 500);
    EXPECT_EQ(third->rect.top, guitest::kScreenHeight - 274);
    // One window per fleet.
    EXPECT_EQ(GUI_CampaignFleetDetails::Open(second->fleet.Get()), second);
    EXPECT_EQ(GUI_CampaignFleetDetails::AllOpen().size(), 3u);
}

TEST_F(FleetDetailsTest, TheBoxesShowCostAndHitPointsWithSeparatorsAndHullsStandTogether)
{
    SIM_CampaignFleet* fleet = FleetWith(1, kFighter, 1);
    SIM_CampaignShip* fighter = fleet->ships[0];
    SIM_CampaignFleet* cruisers = FleetWith(1, kCruiser, 6);
    // The loop walks a copy, because RemoveShip changes cruisers->ships and would upset an
    // iteration over the list itself.
    for (SIM_CampaignShip* ship : std::vector<SIM_CampaignShip*>(cruisers->ships))
    {
        cruisers->RemoveShip(ship);
        fleet->AddShip(ship);
    }
    // The second fighter joins at the end, so fleet order is fighter, six cruisers, fighter, and
    // the window has something to bring together.
    SIM_CampaignShip* lastFighter = FleetWith(1, kFighter, 1)->ships[0];
    lastFighter->fleet->RemoveShip(lastFighter);
    fleet->AddShip(lastFighter);
    fleet->displayName = "Home Guard";
    GUI_CampaignFleetDetails* window = GUI_CampaignFleetDetails::Open(fleet);
    const SIM_ShipDesign* cruiser = SIM_ShipDesign::GetDesign(kCruiser);
    const SIM_ShipDesign* interceptor = SIM_ShipDesign::GetDesign(kFighter);
    const float cost = cruiser->cost * 6.0f + interceptor->cost * 2.0f;
    const float hp = cruiser->hitpoints * 6.0f + interceptor->hitpoints * 2.0f;
    // The sum is cut to a whole number once, after adding. Cutting each ship's cost first could
    // give a lower total.
    EXPECT_EQ(window->costText, FormatThousands(static_cast<int>(cost)));
    EXPECT_EQ(window->hitPointsText, FormatThousands(static_cast<int>(hp)));
    // Holds if the total reaches 1,000; with a smaller one the separator would go untested.
    EXPECT_NE(window->costText.find(','), std::string::npos);
    EXPECT_EQ(window->title, "Home Guard");
    EXPECT_EQ(window->costLabel, GetString("CAMPAIGN_FLEETDETAILS_COST"));
    EXPECT_EQ(window->hitPointsLabel, GetString("CAMPAIGN_FLEETDETAILS_HP"));
    // The two fighters stand together, first in fleet order first.
    ASSERT_EQ(window->icons.size(), 8u);
    std::vector<int> fighterPlaces;
    for (std::size_t i = 0; i < window->icons.size(); ++i)
    {
        if (window->icons[i]->ship->designName == kFighter)
            fighterPlaces.push_back(static_cast<int>(i));
    }
    // Whether fighters or cruisers come first is left open. The test asks that the two fighters
    // are neighbours and that the one earlier in the fleet leads.
    ASSERT_EQ(fighterPlaces.size(), 2u);
    EXPECT_EQ(fighterPlaces[1], fighterPlaces[0] + 1);
    EXPECT_EQ(window->icons[static_cast<std::size_t>(fighterPlaces[0])]->ship, fighter);
}

// After a battle the fleet's window and its row in the fleet manager show what is left, as
// the model holds it: a squadron cut from 16 fighters to 9 costs and counts 9, a cruiser at a
// quarter of its integrity counts a quarter of its hit points (the design's cost it keeps).
TEST_F(FleetDetailsTest, TheBoxesShowWhatIsLeftOfDamagedShipsAndDepletedSquadrons)
{
    SIM_CampaignFleet* fleet = FleetWith(1, kCruiser, 1);
    SIM_CampaignShip* cruiser = fleet->ships.front();
    SIM_CampaignShip* squadron = FleetWith(1, kFighter, 1)->ships.front();
    SIM_CampaignFleet* wing = squadron->fleet;
    wing->RemoveShip(squadron);
    // The squadron was made in a fleet of its own, which is empty once the squadron is taken out.
    // Do not use wing after this call.
    wing->DeleteIfEmpty();
    squadron->quantity = 16;
    fleet->AddShip(squadron);
    // The battle: the cruiser's modules at a quarter, seven of the sixteen fighters lost.
    SIM_CampaignBattleOutcome outcome;
    SIM_CampaignBattleOutcome::Ship hit;
    // The outcome refers to ships by id, so the ids must be those of the ships in the fleet for
    // the losses to reach them.
    hit.id = cruiser->id;
    hit.design = kCruiser;
    hit.health = 0.24f;
    // The health is given for the ship and again for each of its modules. The test later reads
    // back the integrity the model arrived at and does not assume exactly 0.24.
    for (const auto& record : cruiser->records)
        hit.modules.push_back({record->slot, record->moduleName, 0.24f});
    outcome.playerShips.push_back(hit);
    // A squadron is reported as one entry per fighter, each with the squadron's id. Of the 16
    // entries those with i from 0 to 6 are destroyed, which leaves a quantity of 9.
    for (int i = 0; i < 16; ++i)
    {
        SIM_CampaignBattleOutcome::Ship fighter;
        fighter.id = squadron->id;
        fighter.design = kFighter;
        fighter.fighter = true;
        fighter.destroyed = i < 7;
        outcome.playerShips.push_back(fighter);
    }
    fleet->ApplyBattleLosses(outcome, *World(1));
    ASSERT_EQ(squadron->quantity, 9);
    // The two bounds show that the cruiser was damaged and survived. At full integrity the hit
    // point checks below would pass without testing damage at all.
    ASSERT_LT(cruiser->integrity, 0.5f);
    ASSERT_GT(cruiser->integrity, 0.0f);

    const SIM_ShipDesign* line = SIM_ShipDesign::GetDesign(kCruiser);
    const SIM_ShipDesign* interceptor = SIM_ShipDesign::GetDesign(kFighter);
    const int cost = static_cast<int>(line->cost + interceptor->cost * 9.0f);
    const int hp =
        static_cast<int>(line->hitpoints * cruiser->integrity + interceptor->hitpoints * 9.0f);
    EXPECT_EQ(static_cast<int>(fleet->RemainingCost()), cost);
    EXPECT_EQ(static_cast<int>(fleet->RemainingHitpoints()), hp);
    GUI_CampaignFleetDetails* window = GUI_CampaignFleetDetails::Open(fleet);
    EXPECT_EQ(window->costText, FormatThousands(cost));
    EXPECT_EQ(window->hitPointsText, FormatThousands(hp));
    GUI_CampaignFleetManager::Toggle(State());
    ASSERT_NE(GUI_CampaignFleetManager::Live(), nullptr);
    bool listed = false;
    // The strips share a base class, so rows of another kind or for another fleet are passed over.
    // Without the listed flag the test would pass even if the fleet had no row.
    for (GUI_CampaignStripBase* row : GUI_CampaignFleetManager::Live()->strips)
    {
        const auto* strip = dynamic_cast<GUI_CampaignFleetManagerStrip*>(row);
        if (strip == nullptr || strip->fleet.Get() != fleet)
            continue;
        listed = true;
        EXPECT_EQ(strip->hitPoints, "HP:" + FormatThousands(hp));
    }
    EXPECT_TRUE(listed);
}

TEST_F(FleetDetailsTest, ACruiserDroppedOnItsOwnWindowGoesBackToItsCell)
{
    SIM_CampaignFleet* fleet = FleetWith(1, kCruiser, 2);
    // Two fighter squadrons could merge on such a drop, so the test first makes sure that this
    // design is not a fighter.
    ASSERT_NE(fleet->ships[0]->HullClass(), SIM_CampaignShip::kFighterHullClass);
    GUI_CampaignFleetDetails* window = GUI_CampaignFleetDetails::Open(fleet);
    GUI_CampaignShipIcon* icon = IconOf(window, fleet->ships[0]);
    GUI_CampaignShipIcon* other = IconOf(window, fleet->ships[1]);
    // A copy taken before the drop, since DropAt moves the icon and its rect with it.
    const GUIRect cell = icon->rect;
    DropAt(icon, static_cast<int>(other->GetCentreX()), static_cast<int>(other->GetCentreY()));
    EXPECT_EQ(fleet->ships.size(), 2u);
    EXPECT_EQ(fleet->ships[0]->quantity, 1);
    EXPECT_TRUE(window->relayout);
    EXPECT_FALSE(window->rebuild);
    EXPECT_EQ(GUI_CampaignFleetDetails::AllOpen().size(), 1u);
    window->LayoutIcons();
    EXPECT_EQ(icon->rect.left, cell.left);
    EXPECT_EQ(icon->rect.top, cell.top);
}

// The after list gives the squadron sizes left in fleet order. Its length is also the number of
// icons expected once the window has rebuilt itself.
struct DropMergeCase
{
    const char* name;
    int dropped;
    int target;
    std::vector<int> after;
};

// FleetDetailsTest already brings in testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second testing::Test base.
class FighterDropTest : public FleetDetailsTest, public testing::WithParamInterface<DropMergeCase>
{
};

TEST_P(FighterDropTest, ASquadronDroppedOnAnotherFillsUpToSixteen)
{
    const DropMergeCase c = GetParam();
    SIM_CampaignFleet* fleet = Squadrons(1, {c.dropped, c.target});
    SIM_CampaignShip* dropped = fleet->ships[0];
    GUI_CampaignFleetDetails* window = GUI_CampaignFleetDetails::Open(fleet);
    GUI_CampaignShipIcon* icon = IconOf(window, dropped);
    GUI_CampaignShipIcon* target = IconOf(window, fleet->ships[1]);
    DropAt(icon, static_cast<int>(target->GetCentreX()), static_cast<int>(target->GetCentreY()));
    std::vector<int> sizes;
    for (const SIM_CampaignShip* ship : fleet->ships)
        sizes.push_back(ship->quantity);
    EXPECT_EQ(sizes, c.after);
    // The dropped squadron is the one that fills up and stays, and the target gives up its
    // fighters. With 10 onto 9 the dropped one takes 6 and the target keeps 3; with 6 onto 9 it
    // takes all 9 and the target leaves the fleet.
    EXPECT_EQ(fleet->ships.front(), dropped);
    // A merge moves fighters between squadrons and loses none, so the total stays what it was.
    EXPECT_EQ(fleet->shipCount, c.dropped + c.target);
    EXPECT_TRUE(window->rebuild);
    window->Update();
    EXPECT_EQ(window->icons.size(), c.after.size());
}

// The case name becomes part of the test's name, so it must be unique and hold no spaces or
// punctuation, which googletest does not accept there.
INSTANTIATE_TEST_SUITE_P(Sizes, FighterDropTest,
                         testing::Values(DropMergeCase{"TenOntoNine", 10, 9, {16, 3}},
                                         DropMergeCase{"SixOntoNine", 6, 9, {15}},
                                         DropMergeCase{"SevenOntoNine", 7, 9, {16}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FleetDetailsTest, AFullSquadronIsNeverMergedByADrop)
{
    // The full squadron is the one dropped. It would be the one to take fighters, but at 16 it has
    // no free slot, so the target keeps its 9 and the icon goes back.
    SIM_CampaignFleet* fleet = Squadrons(1, {16, 9});
    GUI_CampaignFleetDetails* window = GUI_CampaignFleetDetails::Open(fleet);
    GUI_CampaignShipIcon* target = IconOf(window, fleet->ships[1]);
    DropAt(IconOf(window, fleet->ships[0]), static_cast<int>(target->GetCentreX()),
           static_cast<int>(target->GetCentreY()));
    EXPECT_EQ(fleet->ships[0]->quantity, 16);
    EXPECT_EQ(fleet->ships[1]->quantity, 9);
    EXPECT_TRUE(window->relayout);
}

TEST_F(FleetDetailsTest, MergeFillsSquadronsInFleetOrderAndLogsEachStep)
{
    SIM_CampaignFleet* fleet = Squadrons(1, {10, 10, 10});
    GUI_CampaignFleetDetails* window = GUI_CampaignFleetDetails::Open(fleet);
    ASSERT_NE(window->mergeButton, nullptr);
    // The log may hold lines from before the click, so their number is kept and they are cut off
    // before the comparison.
    const std::size_t before = DebugLines(world_->CampaignFolder()).size();
    window->OnMerge();
    // The first squadron has 6 free slots and takes 6 of the second's 10, which gives 16 and 4.
    // The second then has 12 free and takes the third's 10, which gives 14 and removes the third.
    // It is looked at once more with 2 free slots, finds no partner, and the merge ends.
    ASSERT_EQ(fleet->ships.size(), 2u);
    EXPECT_EQ(fleet->ships[0]->quantity, 16);
    EXPECT_EQ(fleet->ships[1]->quantity, 14);
    EXPECT_EQ(fleet->shipCount, 30);
    // OnMerge disables the button itself, while the rebuild is still pending.
    EXPECT_FALSE(window->mergeButton->enabled);
    EXPECT_TRUE(window->rebuild);
    std::vector<std::string> lines = DebugLines(world_->CampaignFolder());
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(before));
    const std::vector<std::string> expected = {
        "AutoMerge button clicked",
        "Fighter squad found with empty slots",
        "Merge Candidate found. slotsfree[6] + checkquantity[10]",
        "Merge handled",
        "Fighter squad found with empty slots",
        "Merge Candidate found. slotsfree[12] + checkquantity[10]",
        "Merge handled",
        "Fighter squad found with empty slots",
        "No candidates found",
        "AutoMerge complete",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(FleetDetailsTest, MergeIsOfferedOnlyWhenTwoSquadronsOfOneDesignCanJoin)
{
    // Where nothing can join, the button is not made at all, so the pointer is null. The three
    // cases are ships that are not fighters, two squadrons that are both full, and a single
    // squadron with no partner.
    EXPECT_EQ(GUI_CampaignFleetDetails::Open(FleetWith(1, kCruiser, 3))->mergeButton, nullptr);
    EXPECT_EQ(GUI_CampaignFleetDetails::Open(Squadrons(1, {16, 16}))->mergeButton, nullptr);
    EXPECT_EQ(GUI_CampaignFleetDetails::Open(Squadrons(1, {5}))->mergeButton, nullptr);
    // The full squadron is passed over, and the two squadrons of 3 are enough for the button.
    EXPECT_NE(GUI_CampaignFleetDetails::Open(Squadrons(1, {16, 3, 3}))->mergeButton, nullptr);
}

// The merge tip comes up for any two ships of one design, cruisers too: what it says holds
// for the fleet it opens over.
TEST_F(FleetDetailsTest, TheMergeTipOverTwoCruisersSaysTheyDoNotMerge)
{
    GUI_Tutorial& tutorial = GetTutorial();
    // The tutorial object is shared, so its steps are cleared before the file is loaded and again
    // at the end, which keeps them out of other tests.
    tutorial.ClearSteps();
    tutorial.LoadFile("data/tutorial.csv");
    ASSERT_TRUE(tutorial.LaunchTutorial("CAMPAIGN_FLEET_DETAILS"));
    // Closes what the launch opened, so the search below is for a tip that comes up with the
    // fleet's window.
    CloseTutorialWindows();
    GUI_CampaignFleetDetails::Open(FleetWith(1, kCruiser, 2));
    const GUI_TutorialWindow* tip = nullptr;
    for (GUI_TutorialWindow* window : GUI_TutorialWindow::OpenWindows())
        if (window->GetName() == "CAMPAIGN_MERGE_FIGHTERS")
            tip = window;
    ASSERT_NE(tip, nullptr);
    const std::string& said = tip->body;
    EXPECT_NE(said.find("fighter"), std::string::npos) << said;
    EXPECT_NE(said.find("Cruisers and frigates never merge"), std::string::npos) << said;
    CloseTutorialWindows();
    GetWindowManager().DeletePendingWindows();
    tutorial.ClearSteps();
}

TEST_F(FleetDetailsTest, ADropOnAFleetAtTheSameWorldMovesThePickedShipsWithIt)
{
    SIM_CampaignFleet* from = FleetWith(1, kCruiser, 4);
    SIM_CampaignFleet* to = FleetWith(1, kFighter, 1);
    // A copy, because from->ships shrinks with the drop and its indexes shift.
    const std::vector<SIM_CampaignShip*> ships = from->ships;
    GUI_CampaignFleetDetails* source = GUI_CampaignFleetDetails::Open(from);
    GUI_CampaignFleetDetails* target = GUI_CampaignFleetDetails::Open(to);
    // The dragged ship need not be selected: it moves together with the selected ones. Ships 0, 2
    // and 3 go, and ship 1 stays.
    IconOf(source, ships[2])->selected = true;
    IconOf(source, ships[3])->selected = true;
    DropAt(IconOf(source, ships[0]), static_cast<int>(target->GetCentreX()),
           static_cast<int>(target->clientRect.top + 10));
    EXPECT_EQ(from->ships, std::vector<SIM_CampaignShip*>{ships[1]});
    ASSERT_EQ(to->ships.size(), 4u);
    EXPECT_EQ(to->ships[1], ships[0]);
    EXPECT_EQ(ships[2]->fleet, to);
    EXPECT_EQ(to->shipCount, 4);
    EXPECT_TRUE(source->rebuild);
    EXPECT_TRUE(target->rebuild);
}

TEST_F(FleetDetailsTest, TheLastShipMovedAwayTakesItsFleetAndWindowWithIt)
{
    SIM_CampaignFleet* from = FleetWith(1, kCruiser, 1);
    SIM_CampaignFleet* to = FleetWith(1, kCruiser, 1);
    // Read before the drop, because the fleet leaves the campaign with its last ship and from must
    // not be used afterwards.
    const int fromId = from->fleetId;
    SIM_CampaignShip* ship = from->ships[0];
    GUI_CampaignFleetDetails* source = GUI_CampaignFleetDetails::Open(from);
    GUI_CampaignFleetDetails* target = GUI_CampaignFleetDetails::Open(to);
    // The target opened 50 right of and below the source, so its centre also lies over the source,
    // 300 across and 148 down in a window of 500 by 196. The drop goes to the target, which is in
    // front.
    DropAt(IconOf(source, ship), static_cast<int>(target->GetCentreX()),
           static_cast<int>(target->GetCentreY()));
    EXPECT_EQ(ship->fleet, to);
    EXPECT_EQ(State().progress.FindFleetById(fromId), nullptr);
    GetWindowManager().DeletePendingWindows();
    ASSERT_EQ(GUI_CampaignFleetDetails::AllOpen().size(), 1u);
    EXPECT_EQ(GUI_CampaignFleetDetails::AllOpen()[0], target);
}

TEST_F(FleetDetailsTest, ADropOnAFleetAtAnotherWorldChangesNothing)
{
    SIM_CampaignFleet* here = FleetWith(1, kCruiser, 2);
    SIM_CampaignFleet* there = FleetWith(2, kCruiser, 1);
    const std::vector<SIM_CampaignShip*> ships = here->ships;
    GUI_CampaignFleetDetails* source = GUI_CampaignFleetDetails::Open(here);
    GUI_CampaignFleetDetails* target = GUI_CampaignFleetDetails::Open(there);
    // The number of fleets shows that the ship was not split off into a new fleet either, as
    // happens on a drop outside the windows.
    const std::size_t fleets = State().progress.fleets.size();
    DropAt(IconOf(source, ships[0]), static_cast<int>(target->GetCentreX()),
           static_cast<int>(target->GetCentreY()));
    EXPECT_EQ(here->ships, ships);
    EXPECT_EQ(there->ships.size(), 1u);
    EXPECT_EQ(State().progress.fleets.size(), fleets);
    EXPECT_EQ(GUI_CampaignFleetDetails::AllOpen().size(), 2u);
}

TEST_F(FleetDetailsTest, ADropOutsideEveryWindowSplitsTheShipsOffIntoANewFleet)
{
    SIM_CampaignFleet* old = FleetWith(1, kCruiser, 2);
    const int oldId = old->fleetId;
    const std::vector<SIM_CampaignShip*> ships = old->ships;
    GUI_CampaignFleetDetails* window = GUI_CampaignFleetDetails::Open(old);
    // The second ship is picked too: both leave, and the old fleet is empty.
    IconOf(window, ships[1])->selected = true;
    // The point (20, 20) has to lie outside the window, which opens in the middle of the screen;
    // inside it the drop would put the icon back.
    DropAt(IconOf(window, ships[0]), 20, 20);
    SIM_CampaignFleet* split = ships[0]->fleet;
    ASSERT_NE(split, nullptr);
    EXPECT_NE(split->fleetId, oldId);
    EXPECT_EQ(split->location, World(1));
    // Comparing the whole lists checks the order too: the dragged ship and the picked one stand as
    // they did in the old fleet.
    EXPECT_EQ(split->ships, ships);
    EXPECT_FALSE(split->displayName.empty());
    EXPECT_EQ(State().progress.FindFleetById(oldId), nullptr);
    // The new fleet's location and the world's own list must agree, so both are checked.
    const auto& worldFleets = World(1)->fleets;
    EXPECT_NE(std::find(worldFleets.begin(), worldFleets.end(), split), worldFleets.end());
    // The new fleet's window opened; the old one goes with the next round of deletions.
    ASSERT_NE(GUI_CampaignFleetDetails::Find(split), nullptr);
    GetWindowManager().DeletePendingWindows();
    ASSERT_EQ(GUI_CampaignFleetDetails::AllOpen().size(), 1u);
    EXPECT_EQ(GUI_CampaignFleetDetails::AllOpen()[0]->fleet, split);
}

TEST_F(FleetDetailsTest, ASplitLeavesTheRestOfTheFleetWhereItWas)
{
    SIM_CampaignFleet* old = FleetWith(1, kCruiser, 3);
    // The middle ship of three leaves, so the ones on either side of it have to stay behind.
    SIM_CampaignShip* leaving = old->ships[1];
    GUI_CampaignFleetDetails* window = GUI_CampaignFleetDetails::Open(old);
    DropAt(IconOf(window, leaving), 20, 20);
    EXPECT_EQ(old->ships.size(), 2u);
    EXPECT_NE(leaving->fleet, old);
    ASSERT_NE(GUI_CampaignFleetDetails::Find(old), nullptr);
    EXPECT_TRUE(GUI_CampaignFleetDetails::Find(old)->rebuild);
    GetWindowManager().DeletePendingWindows();
    EXPECT_EQ(GUI_CampaignFleetDetails::AllOpen().size(), 2u);
}

TEST_F(FleetDetailsTest, RefreshClosesTheWindowsOfEmptiedFleetsAndEndOfTurnClosesAll)
{
    SIM_CampaignFleet* kept = FleetWith(1, kCruiser, 1);
    SIM_CampaignFleet* emptied = FleetWith(1, kCruiser, 1);
    GUI_CampaignFleetDetails::Open(kept);
    GUI_CampaignFleetDetails::Open(emptied);
    SIM_CampaignShip* ship = emptied->ships[0];
    // The ship is moved in the model alone, and it is RefreshAll that has to find the emptied
    // fleet and close its window.
    emptied->RemoveShip(ship);
    kept->AddShip(ship);
    GUI_CampaignFleetDetails::RefreshAll();
    EXPECT_TRUE(GUI_CampaignFleetDetails::Find(kept)->rebuild);
    GetWindowManager().DeletePendingWindows();
    ASSERT_EQ(GUI_CampaignFleetDetails::AllOpen().size(), 1u);
    // Goes through the hook that SetUp installed. The list is empty straight after this call, with
    // no round of pending deletions.
    CampaignScreensHook()->CloseTurnWindows();
    EXPECT_TRUE(GUI_CampaignFleetDetails::AllOpen().empty());
}

TEST_F(FleetDetailsTest, ScrappingRebuildsTheWindowAndItsLastShipClosesIt)
{
    SIM_CampaignFleet* fleet = FleetWith(1, kCruiser, 2);
    GUI_CampaignFleetDetails* window = GUI_CampaignFleetDetails::Open(fleet);
    State().progress.ScrapShip(fleet->ships[0]);
    EXPECT_TRUE(window->rebuild);
    window->Update();
    EXPECT_EQ(window->icons.size(), 1u);
    // The ship that was second is now at index 0, so scrapping it empties the fleet.
    State().progress.ScrapShip(fleet->ships[0]);
    GetWindowManager().DeletePendingWindows();
    EXPECT_TRUE(GUI_CampaignFleetDetails::AllOpen().empty());
}

TEST_F(FleetDetailsTest, BuildNeedsAShipyardOfTheWorldsOwnerAndRepairADamagedShip)
{
    SIM_CampaignFleet* away = FleetWith(2, kCruiser, 1);
    GUI_CampaignFleetDetails* window = GUI_CampaignFleetDetails::Open(away);
    // The expected value is worked out from the world itself, so the check holds whatever owner
    // and yards the fixture gives it.
    const bool yard = World(2)->CanBuildShipClass(2) && World(2)->territory == TERRITORY_PLAYER;
    EXPECT_EQ(window->buildButton->enabled, yard);
    // Nothing is damaged: the drydock would open empty, so the button says why not.
    EXPECT_FALSE(window->repairButton->enabled);
}

// The layout file keeps the open fleet windows and managers, and puts them back.
class FleetDetailsMemoryTest : public CampaignUIFixture
{
};

TEST_F(FleetDetailsMemoryTest, OpenFleetWindowsAndManagersComeBackWhereTheyWere)
{
    // Window positions go to the campaign's own memory during this test. That memory is shared, so
    // its positions are cleared before the first window opens and again at the end.
    ScopedHook<GUI_WindowBase::PositionMemory> memory(GUI_WindowBase::WindowPositionMemory(),
                                                      GetCampaignUIMemory());
    GetCampaignUIMemory().ClearWindowPositions();
    MoveMouse(guitest::kScreenWidth / 2, guitest::kScreenHeight / 2);
    ASSERT_TRUE(CreateCampaign("layout", "fixture"));
    ASSERT_TRUE(LoadCampaign("layout"));
    SIM_CampaignEncounter* home = State().Map()->GetEncounterById(1);
    SIM_CampaignFleet* first = CampaignTestWorld::FleetWith(home, kCruiser, 1);
    SIM_CampaignFleet* second = CampaignTestWorld::FleetWith(home, kCruiser, 2);
    GUI_CampaignFleetDetails::Open(first)->MoveTo(40.0f, 60.0f);
    // Partly off the bottom right: it comes back inside the screen.
    GUI_CampaignFleetDetails::Open(second)->MoveTo(900.0f, 700.0f);
    GUI_IncomeManager::Toggle(State());
    GUI_ShipyardManager::Toggle(State());
    ASSERT_TRUE(GetCampaignUIMemory().Save(State()));
    const std::string text = ReadFile(GUI_CampaignUIMemory::FilePath(State()));
    EXPECT_NE(text.find("bincome = 1\n"), std::string::npos);
    EXPECT_NE(text.find("byardman = 1\n"), std::string::npos);
    EXPECT_NE(text.find("brecruit = 0\n"), std::string::npos);
    // Each entry is a running number, then the fleet's id, left and top. The position is stored as
    // it was set, 900,700 included, so fitting the window into the screen is left to loading.
    EXPECT_NE(text.find("[fleetdetails]\n0 = " + std::to_string(first->fleetId) +
                        ",40,60\n1 = " + std::to_string(second->fleetId) + ",900,700\n"),
              std::string::npos);
    EXPECT_NE(text.find(std::string(GUI_IncomeManager::kElementName) + ","), std::string::npos);

    GUI_CampaignFleetDetails::CloseAll();
    // Toggle closes a manager that is open, so the calls that opened the two now close them, and
    // Load has to bring them back.
    GUI_IncomeManager::Toggle(State());
    GUI_ShipyardManager::Toggle(State());
    ASSERT_EQ(GUI_IncomeManager::Live(), nullptr);
    GetCampaignUIMemory().Load(State());
    EXPECT_NE(GUI_IncomeManager::Live(), nullptr);
    EXPECT_NE(GUI_ShipyardManager::Live(), nullptr);
    ASSERT_EQ(GUI_CampaignFleetDetails::AllOpen().size(), 2u);
    const GUI_CampaignFleetDetails* a = GUI_CampaignFleetDetails::Find(first);
    const GUI_CampaignFleetDetails* b = GUI_CampaignFleetDetails::Find(second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->rect.left, 40);
    EXPECT_EQ(a->rect.top, 60);
    EXPECT_EQ(b->rect.right, guitest::kScreenWidth);
    EXPECT_EQ(b->rect.bottom, guitest::kScreenHeight);
    // Loading twice opens nothing twice.
    GetCampaignUIMemory().Load(State());
    EXPECT_EQ(GUI_CampaignFleetDetails::AllOpen().size(), 2u);
    EXPECT_NE(GUI_IncomeManager::Live(), nullptr);
    GetCampaignScreen().Quit();
    GetCampaignUIMemory().ClearWindowPositions();
}

TEST_F(FleetDetailsMemoryTest, AFleetWindowIsNeverPutAboveTheTopBar)
{
    ASSERT_TRUE(CreateCampaign("high", "fixture"));
    ASSERT_TRUE(LoadCampaign("high"));
    SIM_CampaignFleet* fleet =
        CampaignTestWorld::FleetWith(State().Map()->GetEncounterById(1), kCruiser, 1);
    GUI_CampaignUIMemory::Windows windows;
    // A left of -80 is raised to 0 and a top of 5 to 30, just below the top bar. No fleet here has
    // the id 9999, so that entry is skipped and a single window opens.
    windows.fleetDetails = {{fleet->fleetId, -80, 5}, {9999, 0, 0}};
    GUI_CampaignUIMemory::ReopenWindows(State(), windows);
    ASSERT_EQ(GUI_CampaignFleetDetails::AllOpen().size(), 1u);
    EXPECT_EQ(GUI_CampaignFleetDetails::AllOpen()[0]->rect.left, 0);
    EXPECT_EQ(GUI_CampaignFleetDetails::AllOpen()[0]->rect.top, 30);
    GetCampaignScreen().Quit();
}

TEST_F(FleetDetailsTest, ASquadronMergedAwayTakesItsDetailsWindowWithIt)
{
    SIM_CampaignFleet* fleet = Squadrons(1, {4, 3});
    SIM_CampaignShip* gone = fleet->ships[1];
    GUI_CampaignShipDetails::Open(gone);
    ASSERT_NE(GUI_CampaignShipDetails::Live(), nullptr);
    // The first squadron takes the fighters and the second gives them up: 3 fit into the 12 free
    // slots beside 4, so the second is used up. Do not read through gone after this call. Its
    // details window closes during the call, without waiting for pending deletions.
    GUI_CampaignFleetDetails::MergeSquadrons(fleet->ships[0], gone);
    EXPECT_EQ(GUI_CampaignShipDetails::Live(), nullptr);
    ASSERT_EQ(fleet->ships.size(), 1u);
    EXPECT_EQ(fleet->ships[0]->quantity, 7);
    EXPECT_EQ(fleet->shipCount, 7);
}

// BUILD is offered only where the player could build the fleet a ship: a world the player
// holds with a shipyard (any of the three, since every yard builds fighters). A fleet that
// moved onto another owner's world with a yard cannot build there.
TEST_F(FleetDetailsTest, BuildOnlyAtAWorldThePlayerHoldsWithAYard)
{
    struct Case
    {
        const char* what;
        SIM_CampaignTerritory owner;
        const char* yard; // the world's one shipyard, or none
        bool offered;
    };
    const Case cases[] = {
        {"the player's world with yard A", TERRITORY_PLAYER, "shipyarda", true},
        {"the player's world with yard C only", TERRITORY_PLAYER, "shipyardc", true},
        {"an enemy's world with yard A", TERRITORY_ENEMY, "shipyarda", false},
        {"a neutral world with yard A", TERRITORY_UNKNOWN, "shipyarda", false},
        {"the player's world without a yard", TERRITORY_PLAYER, nullptr, false},
    };
    // Gatehold, a factory world next to home.
    SIM_CampaignEncounter* world = World(2);
    // The cases share one world, so the owner and the facilities are set anew each time and do not
    // carry over.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        world->territory = c.owner;
        world->facilities.clear();
        // The factory is present in each case, so the case without a yard shows that another kind
        // of facility does not enable the button.
        world->facilities.push_back(std::make_unique<SIM_CampaignFacility>(
            world, SIM_CampaignFacilityType::FindByName("factory")));
        if (c.yard != nullptr)
        {
            world->facilities.push_back(std::make_unique<SIM_CampaignFacility>(
                world, SIM_CampaignFacilityType::FindByName(c.yard)));
            // An unknown yard name would leave the facility without a type, and the cases that
            // expect a disabled button could then pass for the wrong reason.
            ASSERT_NE(world->facilities.back()->type, nullptr);
        }
        SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(world, "ai_fed_line", 1);
        GUI_CampaignFleetDetails* window = GUI_CampaignFleetDetails::Open(fleet);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->buildButton->enabled, c.offered);
        // The same after the window rebuilds itself.
        window->rebuild = true;
        window->Update();
        EXPECT_EQ(window->buildButton->enabled, c.offered);
        // The next case opens a window for a new fleet, so this one is closed to keep the cases
        // apart.
        GUI_CampaignFleetDetails::CloseAll();
    }
}
