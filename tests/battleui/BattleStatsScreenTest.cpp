/*
 * Checks the battle statistics windows against a damage record small enough to work out by hand.
 * The fixture starts a real battle, writes five damage events and a few ship counters into it, and
 * opens the screen through Show, so each test begins with the browser open and the summary in
 * front of it. The tests then reach the windows through their static Live() pointers, call
 * handlers or click inside their rectangles, and compare text, figures, pie segments and pixels
 * with the record. Figures follow the record when a mode is set or a frame is rendered, so a
 * changed filter needs a Render before its result is read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>
#include <vector>

#include "../battle/BattleTestSupport.h"
#include "GuiTestSupport.h"
#include "battle/SIM_FighterSquadron.h"
#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_ShipModule.h"
#include "battleui/GUI_BattleModuleStats.h"
#include "battleui/GUI_BattleStatsScreen.h"
#include "battleui/GUI_GraphKey.h"
#include "battleui/GUI_GraphKeyButton.h"
#include "battleui/GUI_GraphLegend.h"
#include "battleui/GUI_PieChart.h"
#include "battleui/GUI_ShipStatStrip.h"
#include "battleui/GUI_ShipStatsBrowser.h"
#include "battleui/GUI_ShipStatsDetails.h"
#include "battleui/GUI_StatModulePicker.h"
#include "battleui/GUI_StatPickerIcon.h"
#include "battleui/GUI_StatShipPicker.h"
#include "battleui/GUI_Stat_GraphLine.h"
#include "battleui/GUI_Stat_TimeGraph.h"
#include "battleui/GUI_StatsBrowser.h"
#include "battleui/GUI_StatsShipIcon.h"
#include "battleui/GUI_StatsSummary.h"
#include "battleui/GUI_StatsSummaryStrip.h"
#include "battleui/GUI_TargetStats.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/StringTable.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

namespace
{
// The statistics screens on a started starter skirmish whose record is written by hand:
// the player's first ship hits the first enemy three times and misses once, the enemy
// answers once.
class BattleStatsScreenTest : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        // The order matters: the base fixture gives the user root that the starter data is built
        // on, the scenario is looked up in that data, and the fleets exist only after Start. The
        // record has to be complete before Show at the end, which opens the windows on it.
        GuiFixture::SetUp();
        data_ = std::make_unique<testsupport::StarterData>(UserRoot());
        BattleViewHook().InstallNull();
        battle_ = std::make_unique<SIM_Battle>();
        scenario_ = testsupport::StarterData::FindScenario("skirmish_convoy");
        ASSERT_NE(scenario_, nullptr);
        ASSERT_TRUE(player_.Load("data/sample deployment/deployed.txt", nullptr, false));
        // Seeded before Start, so that whatever the battle draws at random is the same on each
        // run.
        battle_->SetSeed(7);
        // Only player_ was loaded from a deployment; enemy_ goes in as constructed, and the checks
        // below make sure that both fleets still came out with ships.
        ASSERT_TRUE(battle_->Start(scenario_, &player_, &enemy_, false));
        ASSERT_FALSE(battle_->GetPlayerFleet()->ships.empty());
        ASSERT_FALSE(battle_->GetEnemyFleet()->ships.empty());
        shooter_ = battle_->GetPlayerFleet()->ships.front();
        // The first enemy that carries a weapon, so that its weapon filter knows the answer's.
        for (SIM_Ship* ship : battle_->GetEnemyFleet()->ships)
        {
            for (const SIM_DesignSlot& slot : ship->design->slots)
            {
                // Neither loop breaks, so the null test on target_ is what keeps the first match.
                // A slot may have no module type, which has to be ruled out before its category is
                // read.
                if (target_ == nullptr && slot.moduleType != nullptr &&
                    slot.moduleType->category == SIM_ModuleCategory::WEAPONS)
                {
                    target_ = ship;
                    enemyWeapon_ = slot.moduleType;
                }
            }
        }
        ASSERT_NE(target_, nullptr);
        laser_ = SIM_ShipModuleType::GetModuleType("cruiser_laser", true);
        // Events at 0, 1000, 2000 and 3000. The first three are hits with 10 hull damage each, the
        // fourth a miss that keeps damage at 10 but has no hull damage: 30 landed on the hull, 10
        // missed.
        for (int i = 0; i < 4; ++i)
        {
            SIM_DamageEvent event;
            event.attackerShip = shooter_;
            event.targetShip = target_;
            event.attackerModuleType = laser_;
            event.damage = 10.0f;
            event.hullDamage = i < 3 ? 10.0f : 0.0f;
            event.hit = i < 3 ? 1 : 0;
            battle_->GetStatsDatabase().AddDamageEvent(event, 1000.0f * static_cast<float>(i));
        }
        SIM_DamageEvent answer;
        answer.attackerShip = target_;
        answer.targetShip = shooter_;
        answer.attackerModuleType = enemyWeapon_;
        // The hit field keeps its default here. The weapon view test skips events whose hit is 0
        // and still expects a sum above zero for the enemy's side, so it depends on that default
        // counting as a hit.
        answer.shieldAbsorbed = 25.0f;
        battle_->GetStatsDatabase().AddDamageEvent(answer, 5000.0f);
        // The ship's own counters are set by hand to agree with the record, 3 hits of 4 shots. The
        // details window's 75% is read against these, and the integrity just below 1 is what makes
        // the ship's fate "damaged".
        shooter_->combatStats.shotsFired = 4;
        shooter_->combatStats.hits = 3;
        shooter_->combatStats.misses = 1;
        shooter_->integrity = 0.99f;
        GetBattleStatsScreen().Show(*battle_, 10000.0f);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: first the windows, which show the battle's
        // ships, then the battle, which was started from the scenario in data_, then the data, and
        // the base fixture last.
        GUI_BattleStatsScreen::CloseWindows();
        GetWindowManager().DeleteAllWindows();
        battle_.reset();
        data_.reset();
        GuiFixture::TearDown();
    }

    std::unique_ptr<testsupport::StarterData> data_;
    std::unique_ptr<SIM_Battle> battle_;
    SIM_Scenario* scenario_ = nullptr;
    SIM_DeployedFleet player_;
    SIM_DeployedFleet enemy_;
    // shooter_ and target_ are borrowed from the battle's fleets and must not be used once battle_
    // is reset.
    SIM_Ship* shooter_ = nullptr;
    SIM_Ship* target_ = nullptr;
    SIM_ShipModuleType* laser_ = nullptr;
    // Set together with target_, so it is non-null whenever target_ is.
    SIM_ShipModuleType* enemyWeapon_ = nullptr;
};

TEST_F(BattleStatsScreenTest, OpensTheBrowserWithTheSummaryInFront)
{
    EXPECT_EQ(Navigation().GetModeId(), MODE_BATTLESTATS);
    ASSERT_NE(GUI_StatsBrowser::Live(), nullptr);
    ASSERT_NE(GUI_StatsSummary::Live(), nullptr);
    EXPECT_TRUE(GUI_StatsSummary::Live()->modal);
    const GUI_StatsSummary& summary = *GUI_StatsSummary::Live();
    ASSERT_NE(summary.strips[0], nullptr);
    // The record has one player ship that fired and one module type it fired with, so the strips
    // can only name the shooter's design and the laser.
    EXPECT_EQ(summary.strips[0]->text, shooter_->design->guiname);
    EXPECT_EQ(summary.strips[2]->text, laser_->guiname);
    EXPECT_TRUE(summary.strips[2]->hasIcon);
    Render(); // draws without a fault
    // The button's handler is called directly. It removes the summary at once: Live() is null with
    // no frame drawn in between.
    GUI_StatsSummary::OnOk(0);
    EXPECT_EQ(GUI_StatsSummary::Live(), nullptr);
}

TEST_F(BattleStatsScreenTest, GraphOpensOnThePiesAndItsKeyAndFiltersRecompute)
{
    GUI_Stat_TimeGraph* graph = GUI_Stat_TimeGraph::Live();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->Mode(), GraphMode::PieMode);
    // The battle length of 10000 given to Show, cut into 100 buckets, makes each 100 wide. The
    // third hit, at 2000, therefore falls into bucket 20, which is the one looked at below.
    EXPECT_FLOAT_EQ(graph->BucketWidth(), 100.0f);
    // Series 5 is the hull damage dealt (3 x 10), series 0 the missed damage (10) and series 8
    // what the player's shields absorbed from the enemy's answer (25).
    EXPECT_FLOAT_EQ(graph->Figures().Total(5), 30.0f);
    EXPECT_FLOAT_EQ(graph->Figures().Value(5, 20), 10.0f);
    EXPECT_FLOAT_EQ(graph->Figures().Total(0), 10.0f);
    EXPECT_FLOAT_EQ(graph->Figures().Total(8), 25.0f);
    // Shares of 40 in all: 10 missed is 10 / 40 x 360 = 90 degrees, and the 30 on the hull take
    // the other 270, so the second segment starts at 90.
    ASSERT_EQ(graph->deliveredPie->Segments().size(), 2u); // missed 90, hull 270 degrees
    EXPECT_EQ(graph->deliveredPie->Segments()[1]->start, 90);
    // Switching the hull series off leaves the missed share as the whole pie.
    graph->key->buttons[5]->Activate();
    Render();
    ASSERT_EQ(graph->deliveredPie->Segments().size(), 1u);
    EXPECT_EQ(graph->deliveredPie->Segments()[0]->end, 360);
    // Deselecting the enemy's first ship removes every event it is part of.
    GUI_StatShipPicker& enemies = *graph->enemyShips;
    ASSERT_FALSE(enemies.icons.empty());
    ASSERT_TRUE(enemies.IsSelected(*target_));
    GUI_StatPickerIcon* found = nullptr;
    // An icon matches when a selection made of its ship alone would cover the target, so the test
    // uses the graph's own selection rule and not a comparison of pointers.
    for (const auto& candidate : enemies.icons)
    {
        found =
            StatsGraphSeries::IsShipSelected(*target_, {candidate->ship}) ? candidate.get() : found;
    }
    ASSERT_NE(found, nullptr);
    GUI_StatPickerIcon& icon = *found;
    ASSERT_TRUE(icon.OnClick(static_cast<float>(icon.rect.left + 5),
                             static_cast<float>(icon.rect.top + 5)));
    Render();
    // Both directions have to go: the target was hit by the player's events and fired the enemy's
    // one, so the missed 10 and the absorbed 25 both drop to zero.
    EXPECT_FLOAT_EQ(graph->Figures().Total(0), 0.0f);
    EXPECT_FLOAT_EQ(graph->Figures().Total(8), 0.0f);
    // The weapon view counts by module type and ignores the ship filters.
    graph->SetMode(GraphMode::ModuleMode);
    // The target is still deselected, yet its 25 is back. No Render comes between, so SetMode has
    // to recompute the figures by itself.
    EXPECT_FLOAT_EQ(graph->Figures().Total(8), 25.0f);
    graph->SetMode(GraphMode::TimeMode);
    EXPECT_EQ(graph->lines[0]->points.size(), 100u);
    Render();
}

// A battle left before its clock ran still opens its graphs, each view drawn, with no
// assertion box in front of them.
TEST_F(BattleStatsScreenTest, ABattleLeftBeforeItsClockRanOpensItsGraphsQuietly)
{
    // SetUp has already opened the screen for a length of 10000; those windows are removed first
    // so that Live() below can only be the graph of the second Show.
    GUI_BattleStatsScreen::CloseWindows();
    GetWindowManager().DeleteAllWindows();
    // Compared before and after, not with an empty text, because an earlier assertion may have
    // left its text behind.
    const std::string assertionBefore = GetLastAssertionText();
    GetBattleStatsScreen().Show(*battle_, 0.0f);
    GUI_Stat_TimeGraph* graph = GUI_Stat_TimeGraph::Live();
    ASSERT_NE(graph, nullptr);
    // A length of zero must not give buckets of zero width, which later divisions would trip over;
    // the width stops at 1. The record's events, at times up to 5000, then all lie at or after the
    // given end.
    EXPECT_FLOAT_EQ(graph->BucketWidth(), 1.0f);
    for (GraphMode mode : {GraphMode::PieMode, GraphMode::TimeMode, GraphMode::ModuleMode})
    {
        graph->SetMode(mode);
        Render();
    }
    EXPECT_EQ(GetLastAssertionText(), assertionBefore);
}

// Every key entry shows its whole name ("Armour Held" was cut to "Armour ..." although it
// fits at 15 px), and its letters stand inside the entry's frame, none cut at its top.
TEST_F(BattleStatsScreenTest, TheKeysNamesAreWholeAndInsideTheirFrames)
{
    GUI_Stat_TimeGraph* graph = GUI_Stat_TimeGraph::Live();
    ASSERT_NE(graph, nullptr);
    // The summary opens in front of the browser and could cover the pixels that are read below.
    GUI_StatsSummary::OnOk(0);
    Render();
    for (GUI_GraphKeyButton* button : graph->key->buttons)
    {
        SCOPED_TRACE(button->label);
        const GUI_GraphKeyButton::ShownLabel shown = button->FitLabel();
        EXPECT_EQ(shown.text, button->label);
        EXPECT_GE(shown.size, 12.0f);
        // The white of the letters, between the swatch and the right edge, above and below
        // the frame's inner lines.
        int highest = 10000;
        // Starts below any row, so that it stays at -1 when no bright pixel is found, just as
        // highest starts above any row on the screen.
        int lowest = -1;
        // (The rows of the key are 20 px apart: two rows' letters are told apart.)
        for (int y = button->rect.top - 2; y < button->rect.bottom + 2; ++y)
        {
            // Twenty pixels in from the left skips the colour swatch, which could be as bright as
            // the letters.
            for (int x = button->rect.left + 20; x < button->rect.right - 3; ++x)
            {
                if (Brightness(Pixel(x, y)) > 600)
                {
                    highest = std::min(highest, y);
                    lowest = std::max(lowest, y);
                }
            }
        }
        // Without this check an entry with no letters would pass both limits below, since the
        // start values 10000 and -1 satisfy them.
        ASSERT_GE(lowest, 0) << "no letters drawn";
        // For an entry from y 100 to 118 the letters have to lie between 103 and 114, while the
        // scan covers 98 to 119 and so also sees letters that run over the frame.
        EXPECT_GE(highest, button->rect.top + 3);
        EXPECT_LE(lowest, button->rect.bottom - 4);
    }
}

// The weapon view slices each pie by weapon and its legend names the weapons with the shares
// the player reads, worked out here from the record itself.
TEST_F(BattleStatsScreenTest, WeaponViewSlicesByWeaponWithALegendOfTheirShares)
{
    GUI_Stat_TimeGraph* graph = GUI_Stat_TimeGraph::Live();
    ASSERT_NE(graph, nullptr);
    // Two hits with a weapon the shooter carries (the record's laser is on no player design).
    for (const SIM_DesignSlot& slot : shooter_->design->slots)
    {
        if (slot.moduleType != nullptr && slot.moduleType->category == SIM_ModuleCategory::WEAPONS)
        {
            // Each event lands its hull damage plus 4 on the armour: 34 and 16, together 50 for
            // this one weapon. They are added after Show, and the SetMode below picks them up.
            for (float hull : {30.0f, 12.0f})
            {
                SIM_DamageEvent event;
                event.attackerShip = shooter_;
                event.targetShip = target_;
                event.attackerModuleType = slot.moduleType;
                event.armourAbsorbed = 4.0f;
                event.hullDamage = hull;
                battle_->GetStatsDatabase().AddDamageEvent(event, 6000.0f);
            }
            break;
        }
    }
    graph->SetMode(GraphMode::ModuleMode);
    Render();
    EXPECT_FALSE(graph->key->visible) << "the damage-kind key names no weapon";
    ASSERT_TRUE(graph->playerWeaponLegend->visible);
    ASSERT_TRUE(graph->enemyWeaponLegend->visible);
    // One direction of fire with the three windows that show it, so that the same checks run for
    // damage dealt and damage received.
    struct Side
    {
        bool delivered;
        const GUI_StatModulePicker* filter;
        const GUI_GraphLegend* legend;
        const GUI_PieChart* pie;
    };
    for (const Side& side :
         {Side{true, graph->playerModules, graph->playerWeaponLegend, graph->deliveredPie},
          Side{false, graph->enemyModules, graph->enemyWeaponLegend, graph->receivedPie}})
    {
        // Legend and filter share one order, entry i being the weapon of icon i. The loops below
        // index both with the same i and depend on this.
        ASSERT_EQ(side.legend->entries.size(), side.filter->icons.size());
        // Every entry has a cell inside the legend.
        const int columns = side.legend->Columns();
        // Division rounded up: 5 entries in 2 columns give (5 + 1) / 2 = 3 rows, the last one half
        // full.
        const int rows = (static_cast<int>(side.legend->entries.size()) + columns - 1) / columns;
        EXPECT_LE(rows * GUI_GraphLegend::kRowHeight, side.legend->height);
        // What each weapon landed, straight from the record.
        std::vector<float> landed(side.filter->icons.size(), 0.0f);
        float sum = 0.0f;
        for (const SIM_DamageEvent& event : battle_->GetStatsDatabase().DamageEvents())
        {
            const bool delivered = event.attackerShip->fleet == battle_->GetPlayerFleet();
            if (delivered != side.delivered || event.hit == 0)
                continue;
            for (std::size_t i = 0; i < landed.size(); ++i)
            {
                // An event whose weapon is not in the filter adds nothing. That leaves the laser's
                // three hits out of the player's sum, which is 50 and not 80.
                if (side.filter->icons[i]->moduleType == event.attackerModuleType)
                {
                    const float amount = event.shieldDeflected + event.shieldAbsorbed +
                                         event.armourDeflected + event.armourAbsorbed +
                                         event.hullDamage;
                    landed[i] += amount;
                    sum += amount;
                }
            }
        }
        ASSERT_GT(sum, 0.0f) << "the record's weapons are in the fleet's filter";
        std::size_t slices = 0;
        for (std::size_t i = 0; i < landed.size(); ++i)
        {
            // Rounded to the nearest whole percent. A weapon that landed nothing keeps its legend
            // entry with "0%" but gets no slice, which is why slices are counted apart from
            // entries.
            const int percent = static_cast<int>(std::lround(landed[i] / sum * 100.0f));
            EXPECT_EQ(side.legend->entries[i].text, side.filter->icons[i]->moduleType->guiname);
            EXPECT_EQ(side.legend->entries[i].value, std::to_string(percent) + "%");
            EXPECT_EQ(side.legend->entries[i].colour,
                      GUI_Stat_TimeGraph::WeaponColour(i, side.delivered));
            slices += landed[i] > 0.0f ? 1 : 0;
        }
        ASSERT_EQ(side.pie->Segments().size(), slices);
        // The last slice has to close the circle, whatever the rounding of the angles before it.
        EXPECT_EQ(side.pie->Segments().back()->end, 360);
    }
    // Back on the damage-kind pies, the key returns and the weapon legends go.
    graph->SetMode(GraphMode::PieMode);
    EXPECT_TRUE(graph->key->visible);
    EXPECT_FALSE(graph->playerWeaponLegend->visible);
    // The record now holds 10 missed, 8 on the armour and 30 + 42 = 72 on the hull. The laser's
    // hits count here because these pies are not limited to the filter's weapons.
    ASSERT_EQ(graph->deliveredPie->Segments().size(), 3u); // missed, armour and hull
}

TEST_F(BattleStatsScreenTest, SwitchShowsTheShipsAndTheirDetails)
{
    GUI_StatsSummary::OnOk(0);
    GUI_StatsBrowser::OnSwitch(0);
    EXPECT_EQ(GUI_StatsBrowser::Live(), nullptr);
    ASSERT_NE(GUI_ShipStatsBrowser::Live(), nullptr);
    ASSERT_NE(GUI_ShipStatsDetails::Live(), nullptr);
    const GUI_ShipStatsBrowser& browser = *GUI_ShipStatsBrowser::Live();
    // Every ship outside a squadron, then one per squadron by its leader.
    std::size_t expected = 0;
    for (const SIM_Ship* ship : battle_->GetPlayerFleet()->ships)
    {
        // Fighters are left out here and come in through their squadrons below; a squadron without
        // a leader has no ship to stand for it and is not counted.
        expected += ship->design->hull->GetClass() != SIM_ShipClass::FIGHTER ? 1u : 0u;
    }
    for (const auto& squadron : battle_->GetPlayerFleet()->squadrons)
    {
        expected += squadron->leader != nullptr ? 1u : 0u;
    }
    EXPECT_EQ(browser.ships.size(), expected);
    GUI_ShipStatsDetails& details = *GUI_ShipStatsDetails::Live();
    // The window opens on the first ship of the player's fleet, which is how SetUp chose the
    // shooter.
    ASSERT_EQ(details.ship, shooter_);
    EXPECT_EQ(details.strips[0]->value, "75%");
    EXPECT_FLOAT_EQ(details.ratios[0], 0.75f);
    EXPECT_EQ(details.strips[5]->value, "0%");
    EXPECT_EQ(details.fate, GetString("SHIPSTATS_FATE_DAMAGED"));
    EXPECT_EQ(details.shipName, shooter_->name);
    // The record has four events from the shooter, all at the same enemy, which must be listed
    // once.
    ASSERT_EQ(details.targets->shown.size(), 1u);
    EXPECT_EQ(details.targets->shown[0], target_);
    Render();
    // Clicking another ship's icon shows it.
    if (browser.icons.size() > 1)
    {
        GUI_StatsShipIcon* second = browser.icons[1];
        EXPECT_TRUE(second->OnClick(static_cast<float>(second->rect.left + 3),
                                    static_cast<float>(second->rect.top + 3)));
        // The details window stays and only changes its ship, so the reference taken above is
        // still good. The second ship fired nothing in the record and has no targets to list.
        EXPECT_EQ(details.ship, second->ship);
        EXPECT_TRUE(details.targets->shown.empty());
    }
    // Closes both ship windows, so browser and details must not be touched after this line.
    GUI_ShipStatsBrowser::OnSwitch(0);
    EXPECT_EQ(GUI_ShipStatsBrowser::Live(), nullptr);
    EXPECT_EQ(GUI_ShipStatsDetails::Live(), nullptr);
    EXPECT_NE(GUI_StatsBrowser::Live(), nullptr);
}

TEST_F(BattleStatsScreenTest, LeavingGoesToTheMainMenuAndClosesEverything)
{
    // The summary is left open on purpose: leaving has to close it along with the browser behind
    // it.
    LeaveStatistics();
    EXPECT_EQ(Navigation().GetModeId(), MODE_MAINMENU);
    EXPECT_EQ(GUI_StatsBrowser::Live(), nullptr);
    EXPECT_EQ(GUI_StatsSummary::Live(), nullptr);
}
} // namespace

namespace
{
TEST_F(BattleStatsScreenTest, ModuleWindowShowsShotsAndDamageAndFollowsTheRecord)
{
    ASSERT_FALSE(shooter_->modules.empty());
    SIM_ShipModule& module = *shooter_->modules.front();
    // A module may have no statistics yet. They are created where needed and then emptied, so that
    // the counts below start from zero.
    if (module.stats == nullptr)
    {
        module.stats = std::make_unique<SIM_ModuleStats>(&module);
    }
    module.stats->eventCodes.clear();
    module.stats->damage = {};
    GUI_BattleModuleStats* window =
        GUI_BattleModuleStats::Open(module, GUIRect{600, 100, 900, 400});
    ASSERT_NE(window, nullptr);
    // The window is 200 wide and ends at the left edge of the rectangle it was opened for, 600, so
    // it stands beside that rectangle without covering it.
    EXPECT_EQ(window->rect.left, 400);
    EXPECT_EQ(window->rect.right, 600);
    EXPECT_EQ(window->values[GUI_BattleModuleStats::SHOTS_FIRED], "0");
    EXPECT_EQ(window->values[GUI_BattleModuleStats::SHOTS_HIT], "0"); // no percentage yet
    // Code 0 is a shot and code 1 a hit: four zeros and three ones give "3 (75%)". The single 2
    // raises neither count.
    module.stats->eventCodes = {0, 1, 0, 1, 0, 2, 0, 1};
    module.stats->damage = {12.7f, 5.0f, 3.9f};
    // The texts are made in Update and do not change with the record on their own. Damage is cut
    // to whole numbers, not rounded: 12.7 shows as 12 and 3.9 as 3.
    window->Update();
    EXPECT_EQ(window->values[GUI_BattleModuleStats::SHOTS_FIRED], "4");
    EXPECT_EQ(window->values[GUI_BattleModuleStats::SHOTS_HIT], "3 (75%)");
    EXPECT_EQ(window->values[GUI_BattleModuleStats::HULL_DAMAGE], "12");
    EXPECT_EQ(window->values[GUI_BattleModuleStats::ARMOUR_DAMAGE], "5");
    EXPECT_EQ(window->values[GUI_BattleModuleStats::SHIELD_DAMAGE], "3");
    Render();
    // A second module replaces the window.
    GUI_BattleModuleStats* again = GUI_BattleModuleStats::Open(module, GUIRect{600, 100, 900, 400});
    // After the second Open only the new window may be used; the earlier pointer belongs to the
    // window it replaced.
    EXPECT_EQ(GUI_BattleModuleStats::Live(), again);
    GetWindowManager().DeleteWindow(again);
    EXPECT_EQ(GUI_BattleModuleStats::Live(), nullptr);
}
} // namespace
