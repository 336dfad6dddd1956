/*
 * Checks a spatial index of ships against plain arithmetic over the same list, then checks battles
 * that use it. For the index, a case picks a layout, seeded draws place the ships, and the index
 * is built once over the finished list; each entry it hands back carries its place in that list,
 * which lets visits be counted per ship. For the battles, one helper fills both fleets, starts a
 * battle with a given lookup and a fixed seed, steps it and returns a digest. One battle test
 * reads the mismatch count, the other compares digests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_DecoyShip.h"
#include "battle/SIM_FleetPositionIndex.h"
#include "battle/SIM_LooksRandom.h"
#include "battle/SIM_Ship.h"
#include "engine/MathFunctions.h"

// The fleets' position index against the walk of the live list that it replaces in target
// searches: first the index's two promises on seeded layouts (a near search visits every ship
// within reach, an outward search never claims a ship further than it is), then whole seeded
// battles, where every target search runs both ways and must agree.
namespace
{
constexpr float kMapWidth = 2000.0f;
constexpr float kMapHeight = 1200.0f;

// The enumerator's value is added to the seed, 9001 for SCATTERED up to 9004 for PILED, so
// reordering these changes the positions each case draws.
enum class Layout
{
    SCATTERED,
    ON_CELL_BORDERS,
    OFF_THE_MAP,
    PILED,
};

struct LayoutCase
{
    const char* name;
    Layout layout;
    int ships;
};

class FleetPositionIndexTest : public ::testing::TestWithParam<LayoutCase>
{
protected:
    void SetUp() override { BattleViewHook().InstallNull(); }
    void TearDown() override { battle_.Reset(); }

    // Ships and query points draw from one random stream in turn, so an added or removed draw here
    // shifts the positions that follow.
    void Place(Layout layout, SIM_LooksRandom& random, float& x, float& y)
    {
        const float cell = SIM_FleetPositionIndex::kCellSize;
        switch (layout)
        {
        case Layout::SCATTERED:
            x = random.Range(0.0f, kMapWidth);
            y = random.Range(0.0f, kMapHeight);
            return;
        case Layout::ON_CELL_BORDERS:
            x = cell * static_cast<float>(random.Below(16));
            y = cell * static_cast<float>(random.Below(10));
            if (random.Below(2) == 0)
            {
                // One float step to the left puts the ship just across the border. At x = 0 the
                // step gives a tiny negative number, which is already left of the map.
                x = std::nextafter(x, -1e9f);
            }
            return;
        case Layout::OFF_THE_MAP:
            x = random.Range(-4000.0f, kMapWidth + 4000.0f);
            y = random.Range(-4000.0f, kMapHeight + 4000.0f);
            if (random.Below(25) == 0)
            {
                // 1e30 is finite, but its square overflows a float to infinity, while NaN makes
                // each distance to the ship NaN. About one ship in 25 gets one of the two.
                x = random.Below(2) == 0 ? 1e30f : std::numeric_limits<float>::quiet_NaN();
            }
            return;
        case Layout::PILED:
            x = 640.0f;
            y = random.Below(2) == 0 ? 384.0f : 385.0f;
            return;
        }
    }

    SIM_Battle battle_;
};

TEST_P(FleetPositionIndexTest, SearchesMissNoShip)
{
    const LayoutCase& c = GetParam();
    SIM_LooksRandom random;
    random.Seed(9001u + static_cast<std::uint64_t>(c.layout));
    std::vector<SIM_Ship*> listed;
    for (int i = 0; i < c.ships; ++i)
    {
        SIM_Ship& ship = battle_.CreateShip();
        Place(c.layout, random, ship.x, ship.y);
        listed.push_back(&ship);
    }
    // A decoy moves while the index stands, so it is never put in a cell.
    SIM_DecoyShip& decoy = battle_.CreateDecoy(*listed.front(), nullptr);
    decoy.x = 5.0f;
    decoy.y = 5.0f;
    listed.push_back(&decoy);
    SIM_FleetPositionIndex index;
    // Built after the last position is set: entry.order below is an index into listed, so neither
    // the list nor the ships may change while the searches run.
    index.Prepare(listed, 1, 1, kMapWidth, kMapHeight);
    EXPECT_GE(index.LooseCount(), 1u);

    const float reaches[] = {0.0f, 60.0f, 300.0f, 1000.0f};
    for (int q = 0; q < 40; ++q)
    {
        float qx = 0.0f;
        float qy = 0.0f;
        Place(q % 2 == 0 ? Layout::SCATTERED : Layout::OFF_THE_MAP, random, qx, qy);
        // Of the values Place can give, just the NaN x is caught here; 1e30 stays as a query
        // point. From a NaN point each distance would be NaN, and the outward check would pass
        // whatever the search did.
        if (!std::isfinite(qx) || !std::isfinite(qy))
        {
            qx = -10.0f;
        }
        // Near: every ship within reach (by the callers' own test) is visited, once.
        for (const float reach : reaches)
        {
            std::vector<int> seen(listed.size(), 0);
            index.ForEachNear(qx, qy, reach,
                              [&](const SIM_FleetPositionIndex::Entry& entry)
                              {
                                  // A failed ASSERT leaves the lambda, not the test, which is
                                  // enough to keep a bad order from indexing past the end of
                                  // listed and seen.
                                  ASSERT_LT(entry.order, listed.size());
                                  EXPECT_EQ(listed[entry.order], entry.ship);
                                  ++seen[entry.order];
                              });
            for (std::size_t i = 0; i < listed.size(); ++i)
            {
                // Ships beyond the reach may be visited too; what is ruled out for them is a
                // second visit.
                EXPECT_LE(seen[i], 1);
                const float dsq = DistanceSquared(qx, qy, listed[i]->x, listed[i]->y);
                // The negated test counts a ship at exactly the reach as near, and a NaN distance
                // too, because comparing with NaN is false. With reach 60, dsq = 3600 must be
                // visited, and so must a ship whose x is NaN.
                if (!(dsq > reach * reach))
                {
                    EXPECT_EQ(seen[i], 1) << c.name << " ship " << i << " at " << listed[i]->x
                                          << "," << listed[i]->y << " from " << qx << "," << qy;
                }
            }
        }
        // Outward: whenever the search offers to stop, no unvisited ship is nearer than it
        // says; carried on to the end, it visits every ship once.
        std::vector<int> seen(listed.size(), 0);
        int offers = 0;
        index.ForEachOutward(
            qx, qy, [&](const SIM_FleetPositionIndex::Entry& entry) { ++seen[entry.order]; },
            [&](float beyond)
            {
                ++offers;
                for (std::size_t i = 0; i < listed.size(); ++i)
                {
                    if (seen[i] == 0)
                    {
                        const float dsq = DistanceSquared(qx, qy, listed[i]->x, listed[i]->y);
                        // beyond is a squared distance. A ship at exactly that distance is
                        // allowed, and a NaN distance passes.
                        EXPECT_FALSE(dsq < beyond)
                            << c.name << " ship " << i << " at " << listed[i]->x << ","
                            << listed[i]->y << " from " << qx << "," << qy;
                    }
                }
                // False declines the offer, so the search runs on and the count after it can ask
                // for one visit per ship.
                return false;
            });
        // Without an offer the distance check inside the callback would not have run at all.
        EXPECT_GT(offers, 0);
        for (std::size_t i = 0; i < listed.size(); ++i)
        {
            EXPECT_EQ(seen[i], 1) << c.name << " ship " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, FleetPositionIndexTest,
                         ::testing::Values(LayoutCase{"scattered", Layout::SCATTERED, 300},
                                           LayoutCase{"borders", Layout::ON_CELL_BORDERS, 200},
                                           LayoutCase{"off_map", Layout::OFF_THE_MAP, 200},
                                           LayoutCase{"piled", Layout::PILED, 40}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info)
                         { return std::string(info.param.name); });

// Two blocks of starter ships (a quarter of them fighters) facing each other within gun
// range, as in the battle benchmark but smaller.
class TargetLookupBattleTest : public BattleTestBase
{
protected:
    // Fills a block column by column, with i / rows as whole-number division. For 120 ships rows
    // is 10, which makes 12 columns 60 apart; back = -1 puts later columns further left, +1
    // further right. Row 0 lies at middleY - 300 and row 9 at middleY + 240.
    static void FillSide(SIM_DeployedFleet& fleet, int n, float x0, float middleY, float heading,
                         const char* const designs[4], float back)
    {
        const int rows = std::max(1, static_cast<int>(std::sqrt(static_cast<float>(n))));
        for (int i = 0; i < n; ++i)
        {
            fleet.AddShip(testsupport::DeployedShip(
                designs[i % 4], i + 1, x0 + static_cast<float>(i / rows) * 60.0f * back,
                middleY + (static_cast<float>(i % rows) - rows / 2.0f) * 60.0f, heading));
        }
    }

    // The seeded battle stepped a while with that lookup; its digest. Held ships keep their
    // places (the front ranks fight); free ones fly as their AI decides.
    std::string Run(SIM_AvoiderIndex::Lookup lookup, bool held, std::size_t* lookups,
                    std::size_t* mismatches)
    {
        static const char* const kPlayer[4] = {"ai_fed_line", "ai_fed_escort", "ai_fed_raider",
                                               "ai_fed_interceptor"};
        static const char* const kEnemy[4] = {"ai_kor_line", "ai_kor_escort", "ai_kor_raider",
                                              "ai_kor_interceptor"};
        player_.Clear();
        enemy_.Clear();
        const float side = 2400.0f;
        // The front columns stand at x = 1675 and 1925, so 250 apart, on a map of 3600 by 2400.
        FillSide(player_, 120, side * 0.75f - 125.0f, side / 2.0f, 90.0f, kPlayer, -1.0f);
        FillSide(enemy_, 120, side * 0.75f + 125.0f, side / 2.0f, 270.0f, kEnemy, 1.0f);
        scenario_ = testsupport::StarterData::FindScenario("skirmish_convoy");
        if (scenario_ == nullptr)
        {
            ADD_FAILURE() << "no scenario";
            return {};
        }
        scenario_->mapsizex = side * 1.5f;
        scenario_->mapsizey = side;
        scenario_->generated = true;
        SIM_Battle battle;
        battle.SetTargetLookup(lookup);
        battle.SetSeed(77);
        if (!battle.Start(scenario_, &player_, &enemy_, false))
        {
            ADD_FAILURE() << "no battle";
            return {};
        }
        SIM_BattleFrame frame;
        for (int i = 0; i < 1500 && battle.state == SIM_BattleState::FIGHTING; ++i)
        {
            if (held)
            {
                for (SIM_Ship* ship : battle.ShipsInBattle())
                {
                    ship->throttle = 0.0f;
                }
            }
            frame = frame.Next(1000.0f / 60.0f, 1.0f);
            battle.Step(frame);
        }
        // mismatches is written whenever lookups is given, so pass both pointers or neither.
        if (lookups != nullptr)
        {
            *lookups = battle.TargetLookups();
            *mismatches = battle.TargetLookupMismatches();
        }
        int damaged = 0;
        for (SIM_Ship* ship : battle.AllShips())
        {
            damaged += ship->integrity < 1.0f ? 1 : 0;
        }
        EXPECT_GT(damaged, 0) << "the battle must be a fight";
        return Digest(battle, frame);
    }
};

TEST_F(TargetLookupBattleTest, EverySearchAgreesWithTheWalk)
{
    for (const bool held : {true, false})
    {
        std::size_t lookups = 0;
        std::size_t mismatches = 0;
        Run(SIM_AvoiderIndex::Lookup::CHECKED, held, &lookups, &mismatches);
        // A floor on the searches made, so that zero mismatches can't come from a battle that
        // hardly searched. If Run gave up early, the count is still 0 and fails here.
        EXPECT_GT(lookups, 1000u) << (held ? "held" : "free");
        EXPECT_EQ(mismatches, 0u) << (held ? "held" : "free");
    }
}

TEST_F(TargetLookupBattleTest, TheBattleEndsTheSameEitherWay)
{
    const std::string grid = Run(SIM_AvoiderIndex::Lookup::GRID, false, nullptr, nullptr);
    const std::string walk = Run(SIM_AvoiderIndex::Lookup::BRUTE_FORCE, false, nullptr, nullptr);
    // Run returns an empty digest when no battle started, and two of those would compare equal.
    ASSERT_FALSE(grid.empty());
    // Compared whole, reported short: a digest lists every ship.
    EXPECT_TRUE(grid == walk) << "the digests differ";
}
} // namespace
