/*
 * Builds small campaign maps in memory and checks the income, recruitment, shipyard and fleet
 * managers opened over them: which rows they hold, in what order, what the rows say and where the
 * dialogs stand on a 1024 x 768 screen. Worlds, facilities and fleets go into the model first;
 * Toggle then opens a manager on that state, Live gives the open one or null, and a second Toggle
 * closes it. Fleets added while the fleet manager is open reach its rows through Refresh. Some
 * tests build a strip by hand instead, where only its text matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "CampaignUIFixture.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignFleetManager.h"
#include "campaignui/GUI_CampaignFleetManagerStrip.h"
#include "campaignui/GUI_CampaignIncomeStrip.h"
#include "campaignui/GUI_CampaignRecruitStrip.h"
#include "campaignui/GUI_FacilityOutputStrip.h"
#include "campaignui/GUI_IncomeManager.h"
#include "campaignui/GUI_RecruitmentManager.h"
#include "campaignui/GUI_ShipyardManager.h"
#include "campaignui/GUI_ShipyardStrip.h"
#include "data/SIM_ShipDesign.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_WindowManager.h"

namespace
{
// Gives each test an empty map and helpers that put worlds, facilities and fleets on it. The
// helpers return plain pointers to objects that the model holds, so a test changes them freely but
// must not delete them.
class ManagerStripsTest : public CampaignUIFixture
{
protected:
    // The base fixture comes first because State() is used right after it. AdoptCampaign takes
    // over the unique_ptr, and map_ keeps the pointer it hands back. The screen size is set last,
    // as the expected row counts and positions depend on it.
    void SetUp() override
    {
        CampaignUIFixture::SetUp();
        auto map = std::make_unique<SIM_Campaign>();
        map->mapSizeX = map->mapSizeY = 1000.0f;
        map_ = State().AdoptCampaign(std::move(map));
        ScreenSize() = {1024, 768};
    }
    // The windows go first, while the campaign their rows point into still exists. This also
    // removes managers left open by a test that a failed ASSERT cut short.
    void TearDown() override
    {
        GetWindowManager().DeleteAllWindows();
        ScreenSize() = {guitest::kScreenWidth, guitest::kScreenHeight};
        CampaignUIFixture::TearDown();
    }
    // Ids count from 1 in the order of adoption: on an empty map Worlds().size() is 0, so the
    // first world gets id 1 and the name "World 1". loyalty is a fraction, 0.75 standing for 75%.
    // planetName is not set here, so a test about planet names sets it itself.
    SIM_CampaignEncounter* AddWorld(SIM_CampaignTerritory owner, float loyalty)
    {
        auto world = std::make_unique<SIM_CampaignEncounter>(map_);
        world->encounterId = static_cast<int>(map_->Worlds().size()) + 1;
        world->name = world->guiname = "World " + std::to_string(world->encounterId);
        world->territory = owner;
        world->loyalty.value = loyalty;
        return map_->AdoptWorld(std::move(world));
    }
    // The world's list owns the facility through a unique_ptr. When the list grows only the owning
    // pointers move, so pointers returned earlier stay good. type has to be the name of a known
    // facility type.
    SIM_CampaignFacility* AddFacility(SIM_CampaignEncounter* world, const std::string& type)
    {
        world->facilities.push_back(std::make_unique<SIM_CampaignFacility>(
            world, SIM_CampaignFacilityType::FindByName(type)));
        return world->facilities.back().get();
    }
    // A player fleet at the world of one line ship.
    SIM_CampaignFleet* AddFleet(SIM_CampaignEncounter* world)
    {
        SIM_CampaignFleet* fleet = State().CreateFleet();
        fleet->SetLocation(world);
        // Without a ship the fleet would get no row in the fleet manager.
        SIM_CampaignShip* ship = State().CreateShip();
        ship->SetDesign(SIM_ShipDesign::GetDesign("ai_fed_line"));
        fleet->AddShip(ship);
        return fleet;
    }
    // Points into the campaign that State() took over in SetUp; not owned here.
    SIM_Campaign* map_ = nullptr;
};

// Thirteen rows fit 768 lines; twenty factories scroll seven.
TEST_F(ManagerStripsTest, TheIncomeManagerShowsWhatTheScreenHoldsAndScrollsTheRest)
{
    for (int i = 0; i < 20; ++i)
        AddFacility(AddWorld(TERRITORY_PLAYER, 1.0f), "factory");
    // Neither this enemy factory nor the player's academy after it may add an income row, so the
    // count below stays at twenty.
    AddFacility(AddWorld(TERRITORY_ENEMY, 1.0f), "factory");
    AddFacility(AddWorld(TERRITORY_PLAYER, 1.0f), "academy");
    GUI_IncomeManager::Toggle(State());
    GUI_IncomeManager* manager = GUI_IncomeManager::Live();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->strips.size(), 20u);
    EXPECT_EQ(manager->shown, 13);
    // 62 px of borders and 13 rows of 50 px make 712 px.
    EXPECT_EQ(manager->height, 62 + 650);
    EXPECT_EQ(manager->rect.left, 0);
    EXPECT_GE(manager->rect.top, 0);
    EXPECT_LE(manager->rect.bottom, 768);
    // 20 rows less the 13 shown leave 7 as the furthest first row, so the window is still full at
    // the end of the scroll.
    EXPECT_EQ(manager->scroller->maxFirstLine, 7);
    GUI_IncomeManager::Toggle(State());
    EXPECT_EQ(GUI_IncomeManager::Live(), nullptr);
}

// No academy: a manager of borders only, at the bottom-left corner.
TEST_F(ManagerStripsTest, AnEmptyManagerIsItsBordersOnly)
{
    // With a factory on the map it is the manager's choice of facilities, not an empty map, that
    // leaves it without rows.
    AddFacility(AddWorld(TERRITORY_PLAYER, 1.0f), "factory");
    GUI_RecruitmentManager::Toggle(State());
    GUI_RecruitmentManager* manager = GUI_RecruitmentManager::Live();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->strips.empty());
    // No room is kept for a missing row here, unlike in the fleet manager, which stands at 62 + 50
    // when it has none.
    EXPECT_EQ(manager->height, 62);
    EXPECT_EQ(manager->rect.bottom, 768);
}

// The yard's whole capacity a turn at the world's loyalty, whatever was spent of it already.
TEST_F(ManagerStripsTest, ShipyardRowsShowLoyaltyTimesTheLimit)
{
    SIM_CampaignFacility* yard = AddFacility(AddWorld(TERRITORY_PLAYER, 0.5f), "shipyarda");
    // A strip that took the spent amount off the limit would show a lower figure and fail below.
    yard->attributes.Set("construction_spent", 400.0f);
    const float limit = yard->type->attributes.Get("construction_limit");
    GUI_ShipyardStrip strip(*yard);
    // The product is cut to a whole number, not rounded, before the thousands are formatted.
    EXPECT_EQ(strip.capacity, GetString("SHIPYARD_STRIP_CONSTRUCT") + " : " +
                                  FormatThousands(static_cast<int>(0.5f * limit)));
}

// The income and recruitment rows show what the model's facilities yield this turn: together
// what the player's facilities book at their worlds' loyalty now, the enemy's left out.
TEST_F(ManagerStripsTest, OutputRowsAddUpToTheCounters)
{
    SIM_CampaignFacility* full = AddFacility(AddWorld(TERRITORY_PLAYER, 1.0f), "factory");
    SIM_CampaignFacility* half = AddFacility(AddWorld(TERRITORY_PLAYER, 0.75f), "factory");
    AddFacility(AddWorld(TERRITORY_ENEMY, 1.0f), "factory");
    SIM_CampaignFacility* school = AddFacility(AddWorld(TERRITORY_PLAYER, 0.5f), "academy");
    GUI_IncomeManager::Toggle(State());
    GUI_RecruitmentManager::Toggle(State());
    ASSERT_NE(GUI_IncomeManager::Live(), nullptr);
    ASSERT_NE(GUI_RecruitmentManager::Live(), nullptr);
    int cash = 0;
    // The strips are held by their base type; the cast relies on the income manager making income
    // strips only.
    for (const GUI_CampaignStripBase* row : GUI_IncomeManager::Live()->strips)
    {
        const auto& strip = static_cast<const GUI_CampaignIncomeStrip&>(*row);
        // The test never sets current_cash itself. It reads what the facility holds once the
        // managers are open and asks the row for the same number.
        const int yield = static_cast<int>(strip.facility->attributes.Get("current_cash"));
        // Only two rows can occur, so the one that is not half belongs to full: 0.75 reads as 75%
        // and 1.0 as 100%.
        const float loyalty = strip.facility == half ? 75.0f : 100.0f;
        EXPECT_EQ(strip.amount, FormatThousands(yield) + FormatText(" CR (%.0f%%)", loyalty));
        cash += yield;
    }
    EXPECT_EQ(GUI_IncomeManager::Live()->strips.size(), 2u);
    // Two factories of the same type differ only in loyalty, so the more loyal one has to yield
    // more.
    EXPECT_GT(full->attributes.Get("current_cash"), half->attributes.Get("current_cash"));
    // Each yield was cut to an int before it was added, so the rows' sum is compared with whole
    // booked amounts and no fraction can make the two differ.
    EXPECT_EQ(cash, full->CashBookedAt(full->world->loyalty.value) +
                        half->CashBookedAt(half->world->loyalty.value));
    // An ASSERT, since strips[0] is read next.
    ASSERT_EQ(GUI_RecruitmentManager::Live()->strips.size(), 1u);
    const auto& recruits =
        static_cast<const GUI_CampaignRecruitStrip&>(*GUI_RecruitmentManager::Live()->strips[0]);
    const int crew = static_cast<int>(school->attributes.Get("current_crew"));
    EXPECT_GT(crew, 0);
    EXPECT_EQ(recruits.amount, FormatThousands(crew) + " (50%)");
    EXPECT_EQ(crew, school->CrewBookedAt(school->world->loyalty.value));
    EXPECT_EQ(recruits.caption, GetString("RECRUIT_STRIP_RECRUITS"));
}

// The managers opened one after another from the control panel stand beside each other, not
// over each other (the income and shipyard managers both belong at the left edge, centred),
// on the screen; a manager the player moved opens where it was left.
TEST_F(ManagerStripsTest, ManagersOpenedTogetherDoNotCoverEachOther)
{
    SIM_CampaignEncounter* home = AddWorld(TERRITORY_PLAYER, 1.0f);
    AddFacility(home, "factory");
    AddFacility(home, "shipyarda");
    // One fleet, then twelve: the fleet manager, reopened where it was, grows down the left
    // edge over the others' places.
    for (int fleets : {1, 12})
    {
        SCOPED_TRACE(std::to_string(fleets) + " fleets");
        // Tops the campaign up to the wanted total instead of adding that many, so the second
        // round keeps the fleets of the first.
        while (static_cast<int>(State().progress.fleets.size()) < fleets)
        {
            AddFleet(home);
        }
        // The fleet manager opens first, and the other two have to find room beside whatever
        // height its rows give it.
        GUI_CampaignFleetManager::Toggle(State());
        GUI_IncomeManager::Toggle(State());
        GUI_ShipyardManager::Toggle(State());
        const std::vector<const GUI_Dialog*> open = {GUI_CampaignFleetManager::Live(),
                                                     GUI_IncomeManager::Live(),
                                                     GUI_ShipyardManager::Live()};
        for (std::size_t a = 0; a < open.size(); ++a)
        {
            ASSERT_NE(open[a], nullptr);
            const GUIRect& r = open[a]->rect;
            EXPECT_GE(r.left, 0);
            EXPECT_GE(r.top, 0);
            EXPECT_LE(r.right, 1024);
            EXPECT_LE(r.bottom, 768);
            // Starting at a + 1 compares each pair once: 0 with 1, 0 with 2, 1 with 2.
            for (std::size_t b = a + 1; b < open.size(); ++b)
            {
                const GUIRect& o = open[b]->rect;
                // Two rectangles share area when each begins before the other ends on both axes.
                // The strict signs let dialogs touch: one from 0 to 300 and one from 300 to 600
                // pass.
                EXPECT_FALSE(r.left < o.right && o.left < r.right && r.top < o.bottom &&
                             o.top < r.bottom)
                    << a << " covers " << b;
            }
        }
        GUI_ShipyardManager::Toggle(State());
        GUI_IncomeManager::Toggle(State());
        GUI_CampaignFleetManager::Toggle(State());
        // Clears out the dialogs just closed, so that none of them is left when the next round
        // opens its own.
        GetWindowManager().DeletePendingWindows();
    }
}

// The fleet manager grows with every fleet split off; grown over the manager below it, it
// steps aside rather than covering it.
TEST_F(ManagerStripsTest, AFleetManagerThatGrowsStepsOffTheManagerBelow)
{
    SIM_CampaignEncounter* home = AddWorld(TERRITORY_PLAYER, 1.0f);
    AddFacility(home, "shipyarda");
    AddFleet(home);
    GUI_CampaignFleetManager::Toggle(State());
    // The comma operator runs Toggle first and then takes the pointer from Live.
    GUI_ShipyardManager* yards =
        (GUI_ShipyardManager::Toggle(State()), GUI_ShipyardManager::Live());
    GUI_CampaignFleetManager* fleets = GUI_CampaignFleetManager::Live();
    ASSERT_NE(fleets, nullptr);
    ASSERT_NE(yards, nullptr);
    // True when the two rectangles share area; edges that only touch do not count.
    const auto meet = [](const GUIRect& a, const GUIRect& b)
    { return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom; };
    // Apart while there is one row, so an overlap found later can only come from the growth.
    ASSERT_FALSE(meet(fleets->rect, yards->rect));
    for (int i = 0; i < 6; ++i)
        AddFleet(home);
    // The pointers fleets and yards are used on after this call: the open dialog is filled and
    // resized in place, not opened anew.
    GUI_CampaignFleetManager::Refresh();
    // The first fleet and the six added make seven rows.
    EXPECT_EQ(fleets->shown, 7);
    EXPECT_FALSE(meet(fleets->rect, yards->rect));
    EXPECT_LE(fleets->rect.bottom, 768);
    EXPECT_LE(fleets->rect.right, 1024);
}

// A name too long for its column ends in an ellipsis, never cut at a word as if it were
// another name; the tooltip holds the whole of it.
TEST_F(ManagerStripsTest, LongFleetAndWorldNamesEndInAnEllipsis)
{
    SIM_CampaignEncounter* world = AddWorld(TERRITORY_PLAYER, 1.0f);
    world->guiname = "Hollowpoint Reach Station";
    SIM_CampaignFleet* fleet = AddFleet(world);
    fleet->displayName = "Wardens of the Outer Rim";
    // The names are set before the strip is made, since it is read straight after construction
    // without any refresh.
    GUI_CampaignFleetManagerStrip strip(*fleet);
    LibTextRenderer& text = GetTextRenderer();
    // Ellipsis and GetTextWidth measure with the font set here, so it has to be chosen before
    // either is called.
    text.SetFont("zekton16.dds", 16.0f);
    const std::string ellipsis = text.Ellipsis();
    // Each case holds the text shown, the full name and the column's width in pixels: 120 for the
    // fleet, 100 for the world.
    for (const auto& [shown, whole, width] :
         {std::tuple{strip.nameLine, fleet->displayName, 120},
          std::tuple{strip.worldLine, world->DisplayName(), 100}})
    {
        // Some of the name has to be left beside the ellipsis; this also keeps the subtraction in
        // the substr calls below from wrapping under zero.
        ASSERT_GT(shown.size(), ellipsis.size()) << whole;
        EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis) << shown;
        // rfind with position 0 can match only at the very start, so this asks whether the text
        // without its ellipsis is a prefix of the full name.
        EXPECT_EQ(whole.rfind(shown.substr(0, shown.size() - ellipsis.size()), 0), 0u) << shown;
        EXPECT_LE(text.GetTextWidth(shown), width) << shown;
    }
    // A name that fits is shown unchanged, with no ellipsis added.
    fleet->displayName = "Iron";
    GUI_CampaignFleetManagerStrip short_(*fleet);
    EXPECT_EQ(short_.nameLine, "Iron");
}

// Income rows are ordered by their icon's name; rows with the same icon keep the map's order.
TEST_F(ManagerStripsTest, IncomeRowsSortByIconKeepingTheMapOrderOfEqualOnes)
{
    // Both facilities are factories and so share an icon; the loyalties 1.0 and 0.4 tell their
    // rows apart.
    SIM_CampaignFacility* first = AddFacility(AddWorld(TERRITORY_PLAYER, 1.0f), "factory");
    SIM_CampaignFacility* second = AddFacility(AddWorld(TERRITORY_PLAYER, 0.4f), "factory");
    GUI_IncomeManager::Toggle(State());
    GUI_IncomeManager* manager = GUI_IncomeManager::Live();
    ASSERT_EQ(manager->strips.size(), 2u);
    EXPECT_EQ(static_cast<GUI_CampaignIncomeStrip*>(manager->strips[0])->facility, first);
    EXPECT_EQ(static_cast<GUI_CampaignIncomeStrip*>(manager->strips[1])->facility, second);
    // Only the loyalty is looked for, as the yield in front of it does not matter here.
    EXPECT_NE(static_cast<GUI_CampaignIncomeStrip*>(manager->strips[1])->amount.find("(40%)"),
              std::string::npos);
}

// Every manager lists its facilities in the order they were made, the map file's order of the
// worlds, not the star map's order by planet name.
TEST_F(ManagerStripsTest, RowsFollowTheMapFilesOrderOfTheWorldsNotTheirNames)
{
    // Read in this order; by name they sort the other way round.
    std::vector<SIM_CampaignFacility*> factories;
    std::vector<SIM_CampaignFacility*> academies;
    std::vector<SIM_CampaignFacility*> yards;
    // Each world gets one facility of each kind, so every manager below has three rows. The
    // vectors are compared whole, which checks the number of rows along with their order.
    for (const char* name : {"Zenith", "Mirror", "Ashen"})
    {
        SIM_CampaignEncounter* world = AddWorld(TERRITORY_PLAYER, 1.0f);
        world->planetName = name;
        factories.push_back(AddFacility(world, "factory"));
        academies.push_back(AddFacility(world, "academy"));
        yards.push_back(AddFacility(world, "shipyarda"));
    }
    // Puts the worlds in the order of their planet names. The assertion after it makes sure that
    // the two orders really differ; if they agreed, rows in either order would pass.
    map_->LinkWorlds();
    ASSERT_EQ(map_->Worlds().front()->planetName, "Ashen");

    // Gives the facilities of a manager's rows from top to bottom. Income and recruitment rows are
    // both GUI_FacilityOutputStrip, shipyard rows a type of their own. A row of any other type is
    // passed over and shows up as a vector that is too short.
    const auto rowsOf = [](const GUI_CampaignManagerDialog& manager)
    {
        std::vector<SIM_CampaignFacility*> rows;
        for (GUI_CampaignStripBase* strip : manager.strips)
        {
            if (auto* output = dynamic_cast<GUI_FacilityOutputStrip*>(strip))
                rows.push_back(output->facility);
            else if (auto* yard = dynamic_cast<GUI_ShipyardStrip*>(strip))
                rows.push_back(yard->facility);
        }
        return rows;
    };
    GUI_IncomeManager::Toggle(State());
    ASSERT_NE(GUI_IncomeManager::Live(), nullptr);
    EXPECT_EQ(rowsOf(*GUI_IncomeManager::Live()), factories);
    GUI_IncomeManager::Toggle(State());
    GUI_RecruitmentManager::Toggle(State());
    ASSERT_NE(GUI_RecruitmentManager::Live(), nullptr);
    EXPECT_EQ(rowsOf(*GUI_RecruitmentManager::Live()), academies);
    GUI_RecruitmentManager::Toggle(State());
    GUI_ShipyardManager::Toggle(State());
    ASSERT_NE(GUI_ShipyardManager::Live(), nullptr);
    EXPECT_EQ(rowsOf(*GUI_ShipyardManager::Live()), yards);
    GUI_ShipyardManager::Toggle(State());
}
} // namespace

namespace
{
// A class appears only when its count is above zero. The space belongs to the frigate and fighter
// parts, not to a separator between parts, so three frigates alone give " FrX3" with the space in
// front, and no ships give an empty text.
TEST(FleetManagerStripTest, CompositionCountsEachClassOnce)
{
    const struct
    {
        int cruisers, frigates, fighters;
        const char* text;
    } cases[] = {
        {0, 3, 0, " FrX3"},
        {1, 2, 16, "CrX1 FrX2 FiX16"},
        {2, 0, 5, "CrX2 FiX5"},
        {0, 0, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GUI_CampaignFleetManagerStrip::Composition(c.cruisers, c.frigates, c.fighters),
                  c.text);
}

// Fleets with ships get a row each; with none the window keeps room for one empty row.
TEST_F(ManagerStripsTest, TheFleetManagerListsFleetsWithShipsAndRefreshes)
{
    GUI_CampaignFleetManager::Toggle(State());
    GUI_CampaignFleetManager* manager = GUI_CampaignFleetManager::Live();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->strips.empty());
    EXPECT_EQ(manager->height, 62 + 50);
    SIM_CampaignFleet* fleet = State().CreateFleet();
    fleet->SetLocation(AddWorld(TERRITORY_PLAYER, 1.0f));
    // A second fleet at the same world, left without ships: it must not get a row, so one strip is
    // expected below.
    State().CreateFleet()->SetLocation(fleet->location);
    SIM_CampaignShip* ship = State().CreateShip();
    ship->SetDesign(SIM_ShipDesign::GetDesign("ai_fed_line"));
    fleet->AddShip(ship);
    // What is left of the ship's hit points, cut to whole points.
    ship->integrity = 0.3f;
    GUI_CampaignFleetManager::Refresh();
    ASSERT_EQ(manager->strips.size(), 1u);
    auto* row = static_cast<GUI_CampaignFleetManagerStrip*>(manager->strips.front());
    // The same arithmetic as the row's: a design of 1234 hit points at 0.3 has 370.2 left, shown
    // as 370.
    const float left = ship->design->hitpoints * 0.3f;
    // Fails for a design with no hit points, whose text would be the same at any integrity.
    ASSERT_LT(left, ship->design->hitpoints);
    EXPECT_EQ(row->hitPoints, "HP:" + FormatThousands(static_cast<int>(left)));
    EXPECT_EQ(row->fleet, fleet);
    // The one real row takes the place kept for the empty one, so the height stays at 112.
    EXPECT_EQ(manager->height, 62 + 50);
}
} // namespace
