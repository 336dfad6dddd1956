/*
 * Runs the star map's two control panels against a campaign in play: their layout, the rolling
 * counters, the totals and what the buttons set off. The base fixture installs the screen hooks
 * and opens the map at a chosen size; the counter fixture adds a clock that moves only when told
 * to. Counter cases change the campaign or push values through the hook, step the animation and
 * compare target, shown number and text. Button cases click or call the handlers directly, then
 * look at the map, the open windows and the turn. Screen size, clock and hooks are global, so
 * teardown restores them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "StarMapFixture.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignScreens.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_AIMovesManager.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignCash.h"
#include "campaignui/GUI_CampaignControlPanelBttm.h"
#include "campaignui/GUI_CampaignControlPanelTop.h"
#include "campaignui/GUI_CampaignCrew.h"
#include "campaignui/GUI_CampaignDesignDetails.h"
#include "campaignui/GUI_CampaignFleetManager.h"
#include "campaignui/GUI_CampaignIncome.h"
#include "campaignui/GUI_CampaignMaintenance.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignModuleIcon.h"
#include "campaignui/GUI_CampaignPanelButton.h"
#include "campaignui/GUI_CampaignPilots.h"
#include "campaignui/GUI_CampaignRecruitment.h"
#include "campaignui/GUI_CampaignScreensHook.h"
#include "campaignui/GUI_CampaignShipDetails.h"
#include "campaignui/GUI_CampaignTurn.h"
#include "campaignui/GUI_DifficultyCounter.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_EndTurn.h"
#include "campaignui/GUI_IncomeManager.h"
#include "campaignui/GUI_MapZoomer.h"
#include "campaignui/GUI_ShipsLog.h"
#include "campaignui/GUI_ShipyardManager.h"
#include "campaignui/GUI_TerritoryCounter.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "fleet/GUI_ModulePopup.h"
#include "gui/GUI_IconButton.h"
#include "gui/GUI_IconHoldButton.h"
#include "gui/GUI_ToggleButton.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"
#include "platform/Clock.h"

namespace
{
// Adds the campaign screen's hooks and a selectable screen size to the star map fixture. The cases
// below, and the counter and parameterised fixtures, all build on it.
class ControlPanelTest : public StarMapFixture
{
protected:
    void SetUp() override
    {
        StarMapFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this one has to
        // stop by itself before it builds on a half-made fixture.
        if (HasFatalFailure())
            return;
        GUI_CampaignScreensHook::Install();
    }
    void TearDown() override
    {
        // The hooks come off first, so that closing the screens and the base teardown run without
        // the campaign screen answering the model.
        GUI_CampaignScreensHook::Uninstall();
        CloseScreens();
        platform::ClearFakeTime();
        // The size is a global that OpenMapOnScreen overwrites; left at 1600 across, it would
        // shift the layout in the next case.
        ScreenSize() = {guitest::kScreenWidth, guitest::kScreenHeight};
        StarMapFixture::TearDown();
    }
    // The star map as it opens on a screen of the given size.
    GUI_CampaignMap* OpenMapOnScreen(int screenWidth = guitest::kScreenWidth,
                                     int screenHeight = guitest::kScreenHeight)
    {
        // The size has to be set before the map opens, because the panels choose their counters
        // and positions from it while they are built.
        ScreenSize() = {screenWidth, screenHeight};
        return GUI_CampaignMap::Open(State());
    }
};

// ---- top panel ----

struct WidthCase
{
    // Becomes the test's name suffix, so it may hold only letters, digits and underscores and must
    // be unique within the table.
    const char* name;
    int screenWidth;
    int counters;
    int panelWidth;
    // Whether the turn counter is built at this width. The next flag covers difficulty and
    // territory together, as they appear at the same width.
    bool turn;
    bool difficultyAndTerritory;
};

// Joins the map fixture with a width table. The map is opened in the test body and not in SetUp,
// since its size comes from the parameter.
class TopPanelWidthTest : public ControlPanelTest, public ::testing::WithParamInterface<WidthCase>
{
};

// Six counters on narrow screens, the turn from 1280 across, difficulty and territory from
// 1600; the panel is centred along the top.
TEST_P(TopPanelWidthTest, CountersFollowTheScreenWidth)
{
    const WidthCase& c = GetParam();
    // Only the width varies; the height stays at 1024 so that it cannot affect the outcome.
    GUI_CampaignMap* map = OpenMapOnScreen(c.screenWidth, 1024);
    GUI_CampaignControlPanelTop* panel = map->topPanel;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel, GUI_CampaignControlPanelTop::Live());
    EXPECT_EQ(panel->counterCount, c.counters);
    // The count and the list are checked separately: a counter that was built but left out of the
    // layout order would make them differ.
    EXPECT_EQ(static_cast<int>(panel->CountersInLayoutOrder().size()), c.counters);
    EXPECT_EQ(panel->rect.right - panel->rect.left, c.panelWidth);
    EXPECT_EQ(panel->rect.top, 0);
    EXPECT_EQ(panel->rect.bottom, 45);
    // Both halves are whole-number divisions, so odd sizes round down: 1279 across gives 639 - 510
    // = 129, and 1280 with a 1183 px panel gives 640 - 591 = 49.
    EXPECT_EQ(panel->rect.left, c.screenWidth / 2 - c.panelWidth / 2);
    EXPECT_EQ(panel->turn != nullptr, c.turn);
    EXPECT_EQ(panel->difficulty != nullptr, c.difficultyAndTerritory);
    EXPECT_EQ(panel->territory != nullptr, c.difficultyAndTerritory);
    EXPECT_EQ(panel->GetName(), "CampaignControlTop");
}

// 1279 and 1280 stand on either side of the first threshold. A counter adds 163 px, its 153 px
// width and a 10 px space: 1020 + 163 = 1183 for seven, and 1183 + 2 x 163 = 1509 for nine.
INSTANTIATE_TEST_SUITE_P(Table, TopPanelWidthTest,
                         ::testing::Values(WidthCase{"W1024", 1024, 6, 1020, false, false},
                                           WidthCase{"W1279", 1279, 6, 1020, false, false},
                                           WidthCase{"W1280", 1280, 7, 1183, true, false},
                                           WidthCase{"W1600", 1600, 9, 1509, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Laid out as difficulty, income, maintenance, cash, a gap, crew, pilots, recruitment, turn,
// territory, whatever order they were built in.
TEST_F(ControlPanelTest, TopPanelLaysOutMoneyThenPeople)
{
    // 1600 across is the width in the table at which all nine counters exist; on a narrower screen
    // some of the pointers listed below would be null.
    GUI_CampaignMap* map = OpenMapOnScreen(1600, 1024);
    GUI_CampaignControlPanelTop* panel = map->topPanel;
    const std::vector<GUI_CampaignCounter*> expected = {
        panel->difficulty, panel->income,      panel->maintenance, panel->cash,     panel->crew,
        panel->pilots,     panel->recruitment, panel->turn,        panel->territory};
    EXPECT_EQ(panel->CountersInLayoutOrder(), expected);
    const int left = panel->rect.left;
    // Neighbours are 163 px apart, except between cash and crew, where 499 to 694 is 195 px: the
    // usual step and 32 px more for the gap between money and people.
    const int xs[] = {10, 173, 336, 499, 694, 857, 1020, 1183, 1346};
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i]->rect.left - left, xs[i]);
        EXPECT_EQ(expected[i]->rect.top, 10);
        EXPECT_EQ(expected[i]->width, 153);
        EXPECT_EQ(expected[i]->height, 25);
    }
    // The last counter ends 10 px inside the panel.
    EXPECT_EQ(panel->rect.right - panel->territory->rect.right, 10);
}

// ---- counters ----

class CounterTest : public ControlPanelTest
{
protected:
    void SetUp() override
    {
        ControlPanelTest::SetUp();
        // The clock is fixed before a case builds a counter, so the first frame is measured from a
        // known time and not from the real clock.
        now_ = 1000.0;
        platform::SetFakeTime(now_);
    }
    void Advance(double ms)
    {
        now_ += ms;
        platform::SetFakeTime(now_);
    }
    // Frames of the given length, each one roll step.
    static void Frames(GUI_CampaignCounter& counter, int count, double ms, double& now)
    {
        // The clock moves before Animate is called, so each call sees exactly one frame's length.
        // Keep the length below the 36 ms cap, or the roll falls behind the clock.
        for (int i = 0; i < count; ++i)
        {
            now += ms;
            platform::SetFakeTime(now);
            counter.Animate();
        }
    }
    // The faked time in milliseconds. Frames takes it by reference, so later calls carry on from
    // where the last one stopped.
    double now_ = 0.0;
};

// One roll from a settled value to a new one, with the text expected at the end, separators and
// sign included.
struct RollCase
{
    const char* name;
    int from;
    int to;
    const char* finalText;
};

class CounterRollTest : public CounterTest, public ::testing::WithParamInterface<RollCase>
{
};

// Every change takes 500 ms of frames, whatever its size, and ends exactly on the target.
TEST_P(CounterRollTest, TakesHalfASecond)
{
    const RollCase& c = GetParam();
    GUI_CampaignCash counter(State());
    counter.SetValue(c.from);
    // Ends the roll to the starting value, so that only the change from c.from to c.to is timed.
    counter.FinishAnimation();
    counter.SetValue(c.to);
    // The rate is in units per millisecond and has no sign. From 500 to -1500 it is 2000 / 500 =
    // 4, the same as for a climb of that size.
    EXPECT_FLOAT_EQ(counter.rate, static_cast<float>(std::abs(c.to - c.from)) / 500.0f);
    // 24 frames of 20 ms make 480 ms, just short of the 500. A roll to 1,000,000 stands at about
    // 960,000 here, and a roll from 0 to 1 at about 0.96, which must not yet read as 1.
    Frames(counter, 24, 20.0, now_);
    EXPECT_NE(counter.shown, static_cast<float>(counter.target)) << "still rolling";
    EXPECT_NE(counter.valueText, c.finalText);
    // Two more frames reach 520 ms. The 20 ms too many must not carry the number past its target.
    Frames(counter, 2, 20.0, now_);
    EXPECT_FLOAT_EQ(counter.shown, static_cast<float>(counter.target));
    EXPECT_EQ(counter.valueText, c.finalText);
}

// The table spans a change of a single unit, much less than one per frame, large changes both up
// and down, and a roll that crosses zero.
INSTANTIATE_TEST_SUITE_P(Table, CounterRollTest,
                         ::testing::Values(RollCase{"One", 0, 1, "1"},
                                           RollCase{"Thousand", 0, 1000, "1,000"},
                                           RollCase{"Million", 0, 1000000, "1,000,000"},
                                           RollCase{"Down", 1250000, 250000, "250,000"},
                                           RollCase{"Negative", 500, -1500, "-1,500"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Halfway through, the number shown is halfway, with its separators.
TEST_F(CounterTest, ShowsTheRollWithThousandsSeparators)
{
    GUI_CampaignCash counter(State());
    counter.SetValue(0);
    counter.FinishAnimation();
    counter.SetValue(1000000);
    // 10 frames of 25 ms are 250 ms, and at 1,000,000 / 500 = 2000 per millisecond that gives
    // 500,000.
    Frames(counter, 10, 25.0, now_);
    EXPECT_EQ(counter.valueText, "500,000");
}

// A new value in the middle of a roll starts from the previous target, not from the number
// on screen.
TEST_F(CounterTest, ANewValueRestartsFromThePreviousTarget)
{
    GUI_CampaignCrew counter(State());
    counter.SetValue(0);
    counter.FinishAnimation();
    counter.SetValue(1000);
    Frames(counter, 10, 25.0, now_);
    EXPECT_FLOAT_EQ(counter.shown, 500.0f);
    counter.SetValue(2000);
    // The number jumps from 500 to the old target of 1000 as soon as the value is set, before any
    // frame. The new rate is then (2000 - 1000) / 500 = 2, so this roll takes half a second too.
    EXPECT_FLOAT_EQ(counter.shown, 1000.0f);
    EXPECT_EQ(counter.valueText, "1,000");
    EXPECT_FLOAT_EQ(counter.rate, 2.0f);
}

// After a long pause the first step moves by one capped frame of 36 ms.
TEST_F(CounterTest, FirstStepAfterIdlingIsCapped)
{
    GUI_CampaignPilots counter(State());
    // Ends the roll that construction started, so the values that follow begin from a settled
    // counter.
    counter.FinishAnimation();
    counter.SetValue(100);
    counter.FinishAnimation();
    // Time passes both before and after the new value is set, and neither wait may count in full.
    // The rate is (600 - 100) / 500 = 1 per millisecond, so one 36 ms step gives 100 + 36 = 136.
    Advance(10000.0);
    counter.SetValue(600);
    Advance(5000.0);
    counter.Animate();
    EXPECT_FLOAT_EQ(counter.shown, 136.0f);
    EXPECT_EQ(counter.valueText, "136");
}

// Built counters count up from 0 to the model's value.
TEST_F(CounterTest, NewCountersRollUpFromZero)
{
    // Set before the counter is built, because the constructor reads the model for its first
    // target.
    State().progress.cash = 4200;
    GUI_CampaignCash counter(State());
    EXPECT_FLOAT_EQ(counter.shown, 0.0f);
    EXPECT_EQ(counter.target, 4200);
    EXPECT_EQ(counter.label, GetString("CAMPAIGN_CASH"));
}

// The model's pushes reach the live counters; the turn's change shows cash at once; without a
// panel nothing happens.
TEST_F(CounterTest, ModelPushesReachTheLiveCounters)
{
    SIM_CampaignScreens& screens = CampaignScreensHook().Get();
    // No counter exists yet, so these four calls only have to return without touching a null
    // pointer.
    screens.SetCashCounter(5000, true);
    screens.SetCrewCounter(12);
    screens.SetPilotsCounter(7);
    screens.RefreshCounters();
    {
        // Building a counter makes it the live one of its type, which is how the pushes find it.
        // The inner scope ends their lives before the null checks that follow.
        GUI_CampaignCash cash(State());
        GUI_CampaignCrew crew(State());
        GUI_CampaignPilots pilots(State());
        EXPECT_EQ(GUI_CampaignCash::live, &cash);
        // The flag chooses between rolling and showing at once: true sets the target and leaves
        // the shown number behind, false moves both together.
        screens.SetCashCounter(5000, true);
        EXPECT_EQ(cash.target, 5000);
        EXPECT_NE(cash.shown, 5000.0f) << "rolling";
        screens.SetCashCounter(12345, false);
        EXPECT_FLOAT_EQ(cash.shown, 12345.0f);
        EXPECT_EQ(cash.valueText, "12,345");
        screens.SetCrewCounter(12);
        screens.SetPilotsCounter(7);
        EXPECT_EQ(crew.target, 12);
        EXPECT_EQ(pilots.target, 7);
    }
    // Destroying a counter has to clear its live pointer, or the next push from the model would
    // write to a dead object.
    EXPECT_EQ(GUI_CampaignCash::live, nullptr);
    EXPECT_EQ(GUI_CampaignCrew::live, nullptr);
    EXPECT_EQ(GUI_CampaignPilots::live, nullptr);
}

// RefreshCounters rolls income, recruitment, maintenance and turn to the model; cash, crew
// and pilots wait for the model's own pushes.
TEST_F(CounterTest, RefreshCountersReadsTheModel)
{
    GUI_CampaignMap* map = OpenMapOnScreen(1600, 1024);
    GUI_CampaignControlPanelTop* panel = map->topPanel;
    SIM_CampaignProgress& progress = State().progress;
    // Taken before the model's cash goes up by 999, so the unchanged target below shows that the
    // refresh left cash alone.
    const int cashBefore = panel->cash->target;
    progress.maintenance = 1234;
    progress.turn = 7;
    progress.cash += 999;
    State().difficulty.level = 2;
    GUI_CampaignControlPanelTop::RefreshCounters();
    EXPECT_EQ(panel->maintenance->target, 1234);
    EXPECT_EQ(panel->turn->target, 7);
    EXPECT_EQ(panel->income->target, State().progress.CashNextTurn());
    EXPECT_EQ(panel->recruitment->target, State().progress.CrewNextTurn());
    EXPECT_EQ(panel->cash->target, cashBefore);
    // Difficulty is compared by its text, as it shows a word and not a number; level 2 is the hard
    // one.
    EXPECT_EQ(panel->difficulty->valueText, GetString("CAMPAIGN_COUNTER_DIFF_HARD"));
}

// Income and recruitment say what NEXT TURN books, by the turn's own rule: each world at the
// loyalty the turn gives it first (a fresh world left unguarded loses some, a guarded one
// gains), each factory and academy cut to whole credits and crew. They follow a fleet that
// leaves a world before the turn is played.
TEST_F(CounterTest, IncomeAndRecruitsAreWhatTheNextTurnBooks)
{
    // The unguarded world: just conquered, with high loyalty and, as asserted below, no fleet. The
    // academy gives it recruits to book, so a loss of loyalty can change the crew figure.
    SIM_CampaignEncounter* fresh = World(2);
    fresh->territory = TERRITORY_PLAYER;
    fresh->loyalty.value = 0.95f;
    fresh->turnsSinceConquest = 0;
    fresh->facilities.push_back(std::make_unique<SIM_CampaignFacility>(
        fresh, SIM_CampaignFacilityType::FindByName("academy")));
    ASSERT_TRUE(fresh->fleets.empty());
    // The guarded world starts at half loyalty, which leaves room to rise. The strength check
    // makes sure the fleet counts as a guard at all.
    SIM_CampaignEncounter* guarded = World(4);
    guarded->territory = TERRITORY_PLAYER;
    guarded->loyalty.value = 0.5f;
    guarded->turnsSinceConquest = 10;
    SIM_CampaignFleet* guard = CampaignTestWorld::FleetWith(guarded, "ai_fed_line", 2);
    ASSERT_GT(guarded->GetPlayerFleetStrength(), 0.0f);

    GUI_CampaignMap* map = OpenMapOnScreen();
    GUI_CampaignControlPanelTop* panel = map->topPanel;
    SIM_CampaignProgress& progress = State().progress;
    // The loyalty now would give other numbers: the turn moves it before the worlds yield.
    const auto bookedNow =
        [&](SIM_CampaignFacilityClass kind, int (SIM_CampaignFacility::*booked)(float) const)
    {
        // Sums what the held worlds would book at their present loyalty. The member pointer picks
        // the cash or the crew rule, so one loop serves both, and each facility's amount is
        // already a whole number when added.
        int total = 0;
        for (const SIM_CampaignEncounter* world : State().Map()->Worlds())
            if (world->territory == TERRITORY_PLAYER)
                for (const auto& facility : world->facilities)
                    if (facility->type && facility->type->facilityClass == kind)
                        total += (facility.get()->*booked)(world->loyalty.value);
        return total;
    };
    // Without a difference here, a counter that wrongly used the present loyalty would pass the
    // rest of the case unnoticed.
    ASSERT_NE(progress.CashNextTurn(),
              bookedNow(FACILITY_FACTORY, &SIM_CampaignFacility::CashBookedAt));
    ASSERT_NE(progress.CrewNextTurn(),
              bookedNow(FACILITY_ACADEMY, &SIM_CampaignFacility::CrewBookedAt));

    // The guard leaves for the home world: the counters follow at the next frame.
    const int withGuard = progress.CashNextTurn();
    // Moving the fleet changes the forecast without any push to the panel. The case then renders
    // one frame and does not call RefreshCounters, so the counters have to notice the change
    // themselves.
    guard->SetLocation(World(1));
    ASSERT_NE(progress.CashNextTurn(), withGuard);
    Render();
    EXPECT_EQ(panel->income->target, progress.CashNextTurn());
    EXPECT_EQ(panel->recruitment->target, progress.CrewNextTurn());

    // Kept before the turn is played, since afterwards the model already forecasts the turn after
    // it. The ledger has to hold exactly these two promised numbers.
    const int income = panel->income->target;
    const int recruits = panel->recruitment->target;
    GUI_CampaignControlPanelBttm::OnNextTurn(0);
    EXPECT_EQ(progress.turnLedger.income, income);
    EXPECT_EQ(progress.turnLedger.recruits, recruits);
}

// The campaign screen's totals are the facilities' output as it stands now, summed over the
// worlds the player holds; the panel's income and recruits stay what the next turn books.
TEST_F(CounterTest, TheScreensTotalsAreTheOutputAsItStands)
{
    SIM_CampaignEncounter* world = World(2);
    world->territory = TERRITORY_PLAYER;
    for (const char* type : {"factory", "academy"})
        world->facilities.push_back(std::make_unique<SIM_CampaignFacility>(
            world, SIM_CampaignFacilityType::FindByName(type)));
    int factories = 0;
    int academies = 0;
    for (SIM_CampaignEncounter* each : State().Worlds())
    {
        for (const auto& facility : each->facilities)
        {
            if (!facility->type)
                continue;
            // Facilities on every world get the same output, but only those on held worlds are
            // counted, so a total that forgot to check the owner would come out too high wherever
            // others have factories or academies.
            const bool held = each->territory == TERRITORY_PLAYER;
            if (facility->type->facilityClass == FACILITY_FACTORY)
            {
                // The halves show where rounding happens. Income keeps its fraction, so two
                // factories give 2001, while crew is cut at each academy: two of them give 7 + 7 =
                // 14, not 15.
                facility->attributes.Set("current_cash", 1000.5f);
                factories += held ? 1 : 0;
            }
            else if (facility->type->facilityClass == FACILITY_ACADEMY)
            {
                facility->attributes.Set("current_crew", 7.5f);
                facility->attributes.Set("current_pilots", 2.5f);
                academies += held ? 1 : 0;
            }
        }
    }
    // With no factory or academy held, the comparisons below would only set zero against zero.
    ASSERT_GT(factories, 0);
    ASSERT_GT(academies, 0);

    const GUI_Campaign& screen = GetCampaignScreen();
    EXPECT_FLOAT_EQ(screen.GetTotalIncome(), 1000.5f * static_cast<float>(factories));
    EXPECT_EQ(screen.GetTotalRecruitment(), 7 * academies);
    EXPECT_EQ(screen.GetTotalRookies(), 2 * academies);

    GUI_CampaignControlPanelTop* panel = OpenMapOnScreen()->topPanel;
    const SIM_CampaignProgress& progress = State().progress;
    // The two figures must differ, or the counter checks could not tell the next turn's booking
    // from the present output.
    ASSERT_NE(progress.CashNextTurn(), static_cast<int>(screen.GetTotalIncome()));
    GUI_CampaignControlPanelTop::RefreshCounters();
    EXPECT_EQ(panel->income->target, progress.CashNextTurn());
    EXPECT_EQ(panel->recruitment->target, progress.CrewNextTurn());
}

TEST_F(CounterTest, DifficultyWordsAndUnknownLevels)
{
    // Indexed by difficulty level, so the order of the keys matters.
    const char* keys[] = {"CAMPAIGN_COUNTER_DIFF_EASY", "CAMPAIGN_COUNTER_DIFF_MEDIUM",
                          "CAMPAIGN_COUNTER_DIFF_HARD"};
    GUI_DifficultyCounter counter(State());
    for (int level = 0; level < 3; ++level)
    {
        State().difficulty.level = level;
        counter.RefreshValue();
        EXPECT_EQ(counter.valueText, GetString(keys[level]));
    }
    // Any other level keeps the word it had.
    State().difficulty.level = 7;
    // Level 7 has no word of its own, so the text left by the loop's last pass, level 2, has to
    // stay.
    counter.RefreshValue();
    EXPECT_EQ(counter.valueText, GetString(keys[2]));
}

TEST_F(CounterTest, TerritoryIsTheShareOfWorldsHeld)
{
    SIM_Campaign* map = State().Map();
    ASSERT_NE(map, nullptr);
    // The constructor reads the share itself, so the owners are set first and the 0% is checked
    // without a refresh.
    for (SIM_CampaignEncounter* world : map->Worlds())
        world->territory = TERRITORY_ENEMY;
    GUI_TerritoryCounter counter(State());
    EXPECT_EQ(counter.valueText, "0%");
    for (SIM_CampaignEncounter* world : map->Worlds())
        world->territory = TERRITORY_PLAYER;
    counter.RefreshValue();
    EXPECT_EQ(counter.valueText, "100%");
    // One of the five worlds becomes unknown, leaving 4 / 5 = 80%. An unknown world still counts
    // in the total but not as held.
    map->Worlds()[0]->territory = TERRITORY_UNKNOWN;
    counter.RefreshValue();
    EXPECT_EQ(counter.valueText, "80%");
}

// ---- bottom panel ----

struct ButtonCase
{
    // Names the case after the button. The offsets below use two origins: left and right count
    // from the panel's left edge, top and bottom from its bottom edge, which makes most of the
    // vertical ones negative.
    const char* name;
    int index;                    // in the panel's button list
    int left, top, right, bottom; // from the panel's left and bottom edges
};

class BottomPanelButtonTest : public ControlPanelTest,
                              public ::testing::WithParamInterface<ButtonCase>
{
};

TEST_P(BottomPanelButtonTest, ButtonsSitWhereTheArtHasThem)
{
    const ButtonCase& c = GetParam();
    GUI_CampaignMap* map = OpenMapOnScreen();
    GUI_CampaignControlPanelBttm* panel = map->bottomPanel;
    // The table's indexes run from 0 to 10, so the size is asserted before the list is indexed.
    ASSERT_EQ(panel->Buttons().size(), 11u);
    const GUI_ButtonBase& button = *panel->Buttons()[static_cast<std::size_t>(c.index)];
    const int l = panel->rect.left;
    const int b = panel->rect.bottom;
    EXPECT_EQ(button.rect.left - l, c.left);
    EXPECT_EQ(button.rect.right - l, c.right);
    EXPECT_EQ(button.rect.top - b, c.top);
    EXPECT_EQ(button.rect.bottom - b, c.bottom);
    ASSERT_NE(button.Tooltip(), nullptr);
    EXPECT_EQ(button.Tooltip()->delay, 60);
}

// The rectangles overlap slightly: the first six are 48 px wide but 42 px apart, so one ends at 68
// where the next begins at 62. The managers are 40 px apart. A bottom of 1 reaches one pixel below
// the panel.
INSTANTIATE_TEST_SUITE_P(Table, BottomPanelButtonTest,
                         ::testing::Values(ButtonCase{"ZoomIn", 0, 20, -47, 68, 1},
                                           ButtonCase{"ZoomOut", 1, 62, -47, 110, 1},
                                           ButtonCase{"Fleets", 2, 104, -47, 152, 1},
                                           ButtonCase{"Facilities", 3, 146, -47, 194, 1},
                                           ButtonCase{"Names", 4, 188, -47, 236, 1},
                                           ButtonCase{"Territory", 5, 230, -47, 278, 1},
                                           ButtonCase{"NextTurn", 6, 319, -47, 434, -1},
                                           ButtonCase{"Quit", 7, 479, -47, 594, -1},
                                           ButtonCase{"FleetManager", 8, 637, -49, 685, -1},
                                           ButtonCase{"IncomeManager", 9, 677, -49, 725, -1},
                                           ButtonCase{"ShipyardManager", 10, 717, -49, 765, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlPanelTest, BottomPanelSitsInTheCornerWithItsArt)
{
    GUI_CampaignMap* map = OpenMapOnScreen();
    GUI_CampaignControlPanelBttm* panel = map->bottomPanel;
    // The panel is 790 by 70 and sits in the bottom right corner, so on the 1024 by 768 test
    // screen its top left is at 234, 698.
    EXPECT_EQ(panel->rect.left, 1024 - 790);
    EXPECT_EQ(panel->rect.top, 768 - 70);
    EXPECT_EQ(panel->GetName(), "CampaignControlBottom");
    EXPECT_FLOAT_EQ(panel->background.width, 790.0f);
    EXPECT_FLOAT_EQ(panel->background.height, 70.0f);
    EXPECT_FLOAT_EQ(panel->nextTurn->litSprite.vertices[0].u, 0.125f);
    EXPECT_FLOAT_EQ(panel->nextTurn->litSprite.vertices[3].v, 0.859375f);
    EXPECT_FALSE(panel->fleetManager->showNormalPicture);
    EXPECT_FLOAT_EQ(panel->shipyardManager->hoverSprite.vertices[0].u, 0.625f);
    EXPECT_FLOAT_EQ(panel->shipyardManager->hoverSprite.vertices[0].v, 0.5f);
}

// Each toggle starts on with the map's layer and flips it.
TEST_F(ControlPanelTest, LayerTogglesFlipTheMapLayers)
{
    GUI_CampaignMap* map = OpenMapOnScreen();
    GUI_CampaignControlPanelBttm* panel = map->bottomPanel;
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        // Toggle i belongs to map layer i, so the two arrays have to keep the same order.
        GUI_ToggleButton* toggle = panel->layerToggles[i];
        EXPECT_TRUE(toggle->on);
        EXPECT_TRUE(map->layers[i]);
        EXPECT_TRUE(
            Click(static_cast<int>(toggle->GetCentreX()), static_cast<int>(toggle->GetCentreY())));
        EXPECT_FALSE(toggle->on);
        EXPECT_FALSE(map->layers[i]);
        // The second click shows that the button flips the layer both ways, and leaves this layer
        // on before the next one is tried.
        Click(static_cast<int>(toggle->GetCentreX()), static_cast<int>(toggle->GetCentreY()));
        EXPECT_TRUE(toggle->on);
        EXPECT_TRUE(map->layers[i]);
    }
}

// A held zoom button zooms by the frame's length (at most 30 ms) x 0.003 and never past the
// limits.
TEST_F(ControlPanelTest, ZoomButtonsStepByFrameTimeWithinTheLimits)
{
    GUI_CampaignMap* map = OpenMapOnScreen();
    // The frame length is set by hand so that the step is exact: 16.67 x 0.003 is about 0.05. The
    // handler is called directly, since a rendered frame could change the timer.
    map->frameTimer.elapsed = 16.67f;
    const float start = map->zoom;
    GUI_CampaignControlPanelBttm::OnZoomIn(0);
    EXPECT_NEAR(map->zoom - start, 0.05f, 1e-4f);
    // Longer than the 30 ms limit, so the step is 30 x 0.003 = 0.09 and not 36 x 0.003 = 0.108.
    map->frameTimer.elapsed = 36.0f;
    const float before = map->zoom;
    GUI_CampaignControlPanelBttm::OnZoomIn(0);
    EXPECT_NEAR(map->zoom - before, 0.09f, 1e-4f);
    // 200 steps of 0.09 ask for a change of 18, enough to run into the limit from anywhere in the
    // range. The zoom must then equal the limit exactly.
    for (int i = 0; i < 200; ++i)
        GUI_CampaignControlPanelBttm::OnZoomIn(0);
    EXPECT_FLOAT_EQ(map->zoom, map->maxZoom);
    for (int i = 0; i < 200; ++i)
        GUI_CampaignControlPanelBttm::OnZoomOut(0);
    EXPECT_FLOAT_EQ(map->zoom, map->minZoom);
}

// Each manager button opens its window, and a second press closes it.
TEST_F(ControlPanelTest, ManagerButtonsToggleTheirWindows)
{
    GUI_CampaignMap* map = OpenMapOnScreen();
    GUI_CampaignControlPanelBttm* panel = map->bottomPanel;
    // Clicks at the button's centre through the window manager, so the press also fails if a
    // window opened earlier covers the button.
    const auto press = [&](GUI_IconButton* button) {
        return Click(static_cast<int>(button->GetCentreX()),
                     static_cast<int>(button->GetCentreY()));
    };
    EXPECT_TRUE(press(panel->fleetManager));
    EXPECT_NE(GUI_CampaignFleetManager::Live(), nullptr);
    EXPECT_TRUE(press(panel->incomeManager));
    EXPECT_NE(GUI_IncomeManager::Live(), nullptr);
    EXPECT_TRUE(press(panel->shipyardManager));
    EXPECT_NE(GUI_ShipyardManager::Live(), nullptr);
    // All three windows are open at this point, so this also shows that opening one manager does
    // not close another.
    for (GUI_IconButton* button :
         {panel->fleetManager, panel->incomeManager, panel->shipyardManager})
        EXPECT_TRUE(press(button));
    EXPECT_EQ(GUI_CampaignFleetManager::Live(), nullptr);
    EXPECT_EQ(GUI_IncomeManager::Live(), nullptr);
    EXPECT_EQ(GUI_ShipyardManager::Live(), nullptr);
    EXPECT_EQ(GUI_CampaignMap::Live(), map);
}

// Hovering the shipyard-manager button lights only the player's shipyard worlds; moving off
// lights every world again. Zoomed onto a world, it changes nothing.
TEST_F(ControlPanelTest, ShipyardButtonHighlightsShipyardWorlds)
{
    GUI_CampaignMap* map = OpenMapOnScreen();
    GUI_CampaignControlPanelBttm* panel = map->bottomPanel;
    MoveMouse(static_cast<int>(panel->shipyardManager->GetCentreX()),
              static_cast<int>(panel->shipyardManager->GetCentreY()));
    // Called directly in place of a frame, so the result depends only on where the mouse is and on
    // the zoomer's state.
    panel->UpdateShipyardHighlight();
    EXPECT_TRUE(panel->shipyardHighlight);
    int lit = 0;
    for (GUI_Encounter* window : map->encounterWindows)
    {
        // Works out anew from the model whether this world should be lit: it needs a shipyard and
        // has to belong to the player.
        bool shipyard = false;
        for (const auto& facility : window->world->facilities)
            shipyard = shipyard || (facility->type->facilityClass == FACILITY_SHIPYARD &&
                                    window->world->territory == TERRITORY_PLAYER);
        EXPECT_EQ(window->active, shipyard) << window->world->name;
        lit += window->active ? 1 : 0;
    }
    // With no lit world, a highlight that simply darkened everything would pass the loop above.
    EXPECT_GE(lit, 1);
    // A point over the map, well above the bottom panel, whose top edge is at 698.
    MoveMouse(500, 300);
    panel->UpdateShipyardHighlight();
    EXPECT_FALSE(panel->shipyardHighlight);
    for (GUI_Encounter* window : map->encounterWindows)
        EXPECT_TRUE(window->active);

    // Puts the zoomer straight into its holding state, with no zoom played out. It goes back to
    // Free at the end, so the map closes in the state it normally has.
    map->Zoomer().state = GUI_MapZoomer::State::Holding;
    MoveMouse(static_cast<int>(panel->shipyardManager->GetCentreX()),
              static_cast<int>(panel->shipyardManager->GetCentreY()));
    panel->UpdateShipyardHighlight();
    EXPECT_FALSE(panel->shipyardHighlight);
    for (GUI_Encounter* window : map->encounterWindows)
        EXPECT_TRUE(window->active);
    map->Zoomer().state = GUI_MapZoomer::State::Free;
}

// The mouse-over sound plays once per newly entered button; back onto the same one is
// silent.
TEST_F(ControlPanelTest, MouseOverSoundOncePerNewButton)
{
    GUI_CampaignMap* map = OpenMapOnScreen();
    GUI_CampaignControlPanelBttm* panel = map->bottomPanel;
    GUI_ButtonBase* zoomIn = panel->zoomIn;
    MoveMouse(static_cast<int>(zoomIn->GetCentreX()), static_cast<int>(zoomIn->GetCentreY()));
    // Asked before Update, to confirm that the mouse really is on the button whose entry is about
    // to be recorded.
    EXPECT_EQ(panel->ButtonNearestMouse(), zoomIn);
    panel->Update();
    EXPECT_EQ(panel->lastHovered, zoomIn);
    MoveMouse(500, 300);
    panel->Update();
    // The last button is remembered after the mouse leaves, which is what keeps a return to it
    // silent. The next check shows that nothing is under the mouse any more, so the memory and the
    // present hover are separate.
    EXPECT_EQ(panel->lastHovered, zoomIn);
    EXPECT_EQ(panel->ButtonNearestMouse(), nullptr);
}

// NEXT TURN starts the turn's sequence with the panels out of the way and the new turn
// counted; with no battle to fight the end-of-turn dialog opens at the next frame.
TEST_F(ControlPanelTest, NextTurnRunsTheTurnAndMovesTheCounters)
{
    GUI_CampaignMap* map = OpenMapOnScreen();
    // Read before the click, because the turn number goes up within the click itself and not when
    // the sequence ends.
    const int turn = State().progress.turn;
    GUI_CampaignPanelButton* nextTurn = map->bottomPanel->nextTurn;
    EXPECT_EQ(nextTurn->label, GetString("CAMPAIGN_NEXTTURN"));
    EXPECT_TRUE(
        Click(static_cast<int>(nextTurn->GetCentreX()), static_cast<int>(nextTurn->GetCentreY())));
    ASSERT_EQ(GUI_CampaignMap::Live(), map);
    EXPECT_EQ(State().progress.turn, turn + 1);
    EXPECT_TRUE(GetAIMovesManager().running);
    EXPECT_FALSE(map->topPanel->visible);
    EXPECT_FALSE(map->bottomPanel->visible);
    // Stands in for the next frame: one step of the sequence, with no battle waiting, has to bring
    // up the end-of-turn dialog.
    GetAIMovesManager().Update();
    ASSERT_NE(GUI_EndTurn::Live(), nullptr);
    // The dialog's CONTINUE, which brings the panels back, has its own tests.
    EXPECT_EQ(map->topPanel->cash->target, State().progress.cash);
}

// A ship's log and a module's card opened from the ship's window go with NEXT TURN, as the
// ship's window does: neither stands over the turn's dialogs.
TEST_F(ControlPanelTest, NextTurnClosesTheShipsLogAndTheModuleCard)
{
    GUI_CampaignMap* map = OpenMapOnScreen();
    // The fleet is created for this case, which gives the ship's window a real ship with a design
    // and a log to open.
    SIM_CampaignShip* ship = CampaignTestWorld::FleetWith(World(1), "ai_fed_line", 1)->ships[0];
    GUI_CampaignShipDetails* details = GUI_CampaignShipDetails::Open(ship);
    // The window holds its design panel as a base type, and the module icons are only reachable
    // through the derived one.
    auto* design = dynamic_cast<GUI_CampaignDesignDetails*>(details->designPanel);
    ASSERT_NE(design, nullptr);
    // Some icons may have no module, and those have no card to open, so the first one that has a
    // module is used.
    const auto module = std::find_if(design->moduleIcons.begin(), design->moduleIcons.end(),
                                     [](const GUI_CampaignModuleIcon* icon)
                                     { return icon->moduleType != nullptr; });
    ASSERT_NE(module, design->moduleIcons.end());
    GUI_CampaignModuleIcon& icon = **module;
    ASSERT_TRUE(icon.OnClick(icon.GetCentreX(), icon.GetCentreY()));
    details->logButton->Activate();
    // Both windows have to be open before the turn starts, or finding them gone afterwards would
    // prove nothing.
    ASSERT_NE(GUI_ModulePopup::Live(), nullptr);
    ASSERT_NE(GUI_ShipsLog::Live(), nullptr);

    GUI_CampaignControlPanelBttm::OnNextTurn(0);
    ASSERT_TRUE(GetAIMovesManager().running) << "the turn began";
    // Closed windows are removed in a separate pass, run here by hand because no frame is rendered
    // before the checks.
    GetWindowManager().DeletePendingWindows();
    EXPECT_EQ(GUI_ModulePopup::Live(), nullptr);
    EXPECT_EQ(GUI_ShipsLog::Live(), nullptr);
    EXPECT_EQ(GUI_CampaignMap::Live(), map);
    // The turn is not played here.
    GetAIMovesManager().Reset();
}
} // namespace
