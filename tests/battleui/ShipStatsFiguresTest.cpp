/*
 * Checks the figures behind the battle statistics: one ship's ratios, fate, type and strongest
 * targets, and one player's damage totals per design and per module. The ratio tests fill the
 * counters by hand; the others take ships, weapons and players from the shared fixture, most of
 * them feeding in damage events made by Hit and Miss. The totals are read only after Build has
 * been given the events and the player. The order of events matters, because entries are listed as
 * first recorded and the earlier one wins a tie.
 */
#include <gtest/gtest.h>

#include "StatsTestSupport.h"
#include "battleui/ShipStatsFigures.h"
#include "battleui/StatsSummaryTotals.h"

namespace
{
TEST(ShipStatsRatios, EachRatioReadsItsOwnCounter)
{
    // The first five ratios divide by shotsFired and the last five by shotsAtThisShip: 3 hits of 4
    // shots give 0.75, and 1 deflected hit of 10 shots gives 0.1, not the 0.2 that dividing by
    // hitsTaken would give. Within each group the expected values all differ, so swapped counters
    // fail.
    SIM_ShipCombatStats stats;
    stats.shotsFired = 4;
    stats.hits = 3;
    stats.shotsDeflectedByEnemyArmour = 1;
    stats.shotsStoppedByEnemyShieldResistance = 2;
    stats.shotsAbsorbedByEnemyArmour = 0;
    stats.shotsAbsorbedByEnemyShields = 4;
    stats.shotsAtThisShip = 10;
    stats.hitsTaken = 5;
    stats.hitsDeflectedByOwnArmour = 1;
    stats.hitsStoppedByOwnShieldResistance = 2;
    stats.hitsAbsorbedByOwnArmour = 3;
    stats.hitsAbsorbedByOwnShields = 4;
    const auto ratios = ShipStatsFigures::Ratios(stats);
    const float expected[10] = {0.75f, 0.25f, 0.5f, 0.0f, 1.0f, 0.5f, 0.1f, 0.2f, 0.3f, 0.4f};
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_FLOAT_EQ(ratios[i], expected[i]) << i;
    }
}

TEST(ShipStatsRatios, NoShotsEitherWayGiveZeroes)
{
    SIM_ShipCombatStats stats;
    stats.hits = 3; // counters without shots are not divided by zero
    stats.hitsTaken = 2;
    for (float ratio : ShipStatsFigures::Ratios(stats))
    {
        EXPECT_FLOAT_EQ(ratio, 0.0f);
    }
}

class ShipStatsFiguresTest : public StatsFixture
{
};

TEST_F(ShipStatsFiguresTest, FateIsDestroyedOnlyForDestroyedShips)
{
    struct Case
    {
        SIM_ShipState state;
        float integrity;
        const char* fate;
    };
    for (const Case& c : {Case{SIM_ShipState::ACTIVE, 1.0f, "SHIPSTATS_FATE_UNDAMAGED"},
                          Case{SIM_ShipState::ACTIVE, 0.99f, "SHIPSTATS_FATE_DAMAGED"},
                          Case{SIM_ShipState::DESTROYED, 0.0f, "SHIPSTATS_FATE_DESTROYED"},
                          Case{SIM_ShipState::DYING, 0.0f, "SHIPSTATS_FATE_DESTROYED"},
                          Case{SIM_ShipState::RETREATED, 0.4f, "SHIPSTATS_FATE_DAMAGED"},
                          Case{SIM_ShipState::RETREATED, 1.0f, "SHIPSTATS_FATE_UNDAMAGED"}})
    {
        lineA_->state = c.state;
        lineA_->integrity = c.integrity;
        // Retreat sets this flag as much as destruction does, so the fate cannot follow from it: a
        // ship that retreated at integrity 1.0 is still undamaged. DYING already counts as
        // destroyed.
        lineA_->outOfPlay = c.state != SIM_ShipState::ACTIVE;
        EXPECT_EQ(ShipStatsFigures::FateKey(*lineA_), c.fate)
            << static_cast<int>(c.state) << " " << c.integrity;
    }
}

TEST_F(ShipStatsFiguresTest, TypeFollowsTheHullsSizeClass)
{
    EXPECT_EQ(ShipStatsFigures::TypeKey(*lineA_), "SHIPSTATS_CRUISER");
    EXPECT_EQ(ShipStatsFigures::TypeKey(*lineB_), "SHIPSTATS_FRIGATE");
    EXPECT_EQ(ShipStatsFigures::TypeKey(*fighter1_), "SHIPSTATS_FIGHTER");
}

TEST_F(ShipStatsFiguresTest, TheTenStrongestTargetsAreShownLargestFirst)
{
    std::vector<SIM_DamageEvent> events;
    std::vector<SIM_Ship*> targets;
    // Twelve targets; strengths 100, 200, ... with two ties at 500.
    const float strengths[12] = {100, 500, 300, 1200, 500, 50, 700, 800, 900, 1000, 1100, 10};
    for (int i = 0; i < 12; ++i)
    {
        targets.push_back(&AddShip(*enemy_, "ai_fed_escort", "T", strengths[i]));
        // A miss is enough to make the ship a target of lineA_. The hit that follows belongs to
        // lineB_ and must not add an entry to lineA_'s list.
        events.push_back(Miss(lineA_, targets.back(), laser_, 10.0f * i, 1));
        events.push_back(Hit(lineB_, targets.back(), laser_, 10.0f * i, 0, 0, 0, 0, 1));
    }
    events.push_back(Hit(lineA_, targets[3], laser_, 500, 0, 0, 0, 0, 1)); // again: once
    // Each ship is listed once, in order of first appearance, so 25 events give 12 targets.
    const auto all = ShipStatsFigures::Targets(*lineA_, events);
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(all[0], targets[0]);
    const auto top = ShipStatsFigures::TopTargets(all);
    ASSERT_EQ(top.size(), 10u);
    // Indices into strengths, from 1200 at 3 down to 100 at 0. The two ships of 500 keep their
    // order of appearance, 1 before 4, and the weakest two, 50 at 5 and 10 at 11, drop out.
    const int order[10] = {3, 10, 9, 8, 7, 6, 1, 4, 2, 0};
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(top[i], targets[order[i]]) << i;
    }
    EXPECT_EQ(ShipStatsFigures::TopTargets(ShipStatsFigures::Targets(*fighter1_, events)).size(),
              0u);
}

class StatsSummaryTest : public StatsFixture
{
};

TEST_F(StatsSummaryTest, TotalsCountHullDamageOfThePlayersDesignsAndModules)
{
    // Only the last number of a Hit is counted: the first event adds 5 to ai_fed_line, and the
    // later 7 makes 12. The cannon collects 20 and 7 from two designs, 27 in all. A miss adds 0
    // but still creates an entry for its design and weapon.
    std::vector<SIM_DamageEvent> events = {
        Hit(lineA_, enemyX_, laser_, 0, 1, 2, 3, 4, 5),
        Hit(lineB_, enemyX_, cannon_, 0, 0, 0, 0, 0, 20),
        Miss(fighter1_, enemyX_, fighterCannon_, 0, 9),
        Hit(lineA_, enemyY_, cannon_, 0, 0, 0, 0, 0, 7),
        Hit(enemyX_, lineA_, laser_, 0, 0, 0, 0, 0, 500), // the enemy's: left out
    };
    StatsSummaryTotals totals;
    totals.Build(events, player_.get());
    ASSERT_EQ(totals.DesignTotals().size(), 3u);
    EXPECT_EQ(totals.DesignTotals()[0].name, "ai_fed_line");
    EXPECT_FLOAT_EQ(totals.DesignTotals()[0].total, 12.0f);
    EXPECT_FLOAT_EQ(totals.DesignTotals()[2].total, 0.0f);
    ASSERT_EQ(totals.ModuleTotals().size(), 3u);
    EXPECT_EQ(totals.ModuleTotals()[1].name, "cruiser_cannon");
    EXPECT_FLOAT_EQ(totals.ModuleTotals()[1].total, 27.0f);
    EXPECT_EQ(totals.Designs().most, "ai_fed_escort");
    EXPECT_EQ(totals.Designs().least, "ai_fed_interceptor"); // only missed: 0
    EXPECT_EQ(totals.Modules().most, "cruiser_cannon");
    EXPECT_EQ(totals.Modules().least, "fighter_cannon");
}

TEST_F(StatsSummaryTest, OfEqualTotalsTheFirstRecordedWins)
{
    // An equal total replaces neither the most nor the least found so far, so with 10 against 10
    // the same design is both.
    std::vector<SIM_DamageEvent> events = {
        Hit(lineB_, enemyX_, cannon_, 0, 0, 0, 0, 0, 10),
        Hit(lineA_, enemyX_, laser_, 0, 0, 0, 0, 0, 10),
    };
    StatsSummaryTotals totals;
    totals.Build(events, player_.get());
    EXPECT_EQ(totals.Designs().most, "ai_fed_escort");
    EXPECT_EQ(totals.Designs().least, "ai_fed_escort");
    EXPECT_EQ(totals.Modules().most, "cruiser_cannon");
}

TEST_F(StatsSummaryTest, NothingRecordedFindsNothing)
{
    StatsSummaryTotals totals;
    // The only attacker is an enemy, so no entry is made and the found flags are what tells an
    // empty result from a real one.
    totals.Build({Hit(enemyX_, lineA_, laser_, 0, 0, 0, 0, 0, 5)}, player_.get());
    EXPECT_FALSE(totals.Designs().mostFound);
    EXPECT_FALSE(totals.Designs().leastFound);
    EXPECT_FALSE(totals.Modules().mostFound);
    EXPECT_FALSE(totals.Modules().leastFound);
    // A total of 100000 or more is never the least damaging.
    auto extremes = StatsSummaryTotals::PickExtremes({{"huge", 100000.0f}});
    EXPECT_TRUE(extremes.mostFound);
    EXPECT_FALSE(extremes.leastFound);
}
} // namespace
