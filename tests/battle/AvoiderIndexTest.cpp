#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

#include "battle/SIM_AvoiderIndex.h"
#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_CollisionAvoider.h"
#include "battle/SIM_LooksRandom.h"
#include "battle/SIM_Ship.h"

// The grid lookup of collision neighbours against the plain walk over every avoider, on
// seeded layouts built to catch a grid's faults: ships on cell borders and exactly at a
// radius, many ships on one point (where only list order decides), ships off the map, and
// ships that move between lookups inside and outside the ships' updates.
namespace
{
constexpr float kMapWidth = 1500.0f;
constexpr float kMapHeight = 1000.0f;
constexpr float kRadii[] = {20.0f, 80.0f, 160.0f, 200.0f};

enum class Layout
{
    SCATTERED,
    ON_CELL_BORDERS,
    AT_THE_RADIUS,
    PILED_ON_POINTS,
    OFF_THE_MAP,
};

struct LayoutCase
{
    const char* name;
    Layout layout;
    int ships;
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class AvoiderIndexTest : public ::testing::TestWithParam<LayoutCase>
{
protected:
    void SetUp() override
    {
        BattleViewHook().InstallNull();
        battle_.GetRandom().Seed(7);
        battle_.Avoiders().Layout(kMapWidth, kMapHeight);
    }
    void TearDown() override { battle_.Reset(); }

    SIM_Ship& AddShip(float x, float y, float radius)
    {
        SIM_Ship& ship = battle_.CreateShip();
        ship.width = radius;
        ship.x = x;
        ship.y = y;
        ship.collisionAvoider = std::make_unique<SIM_CollisionAvoider>(ship, battle_.Avoiders());
        ships_.push_back(&ship);
        return ship;
    }

    // A position of the layout; cell borders are multiples of the grid's cell size.
    void Place(Layout layout, SIM_LooksRandom& random, float& x, float& y)
    {
        const float cell = 128.0f;
        switch (layout)
        {
        case Layout::SCATTERED:
            x = random.Range(0.0f, kMapWidth);
            y = random.Range(0.0f, kMapHeight);
            return;
        case Layout::ON_CELL_BORDERS:
        {
            x = cell * static_cast<float>(random.Below(12));
            y = cell * static_cast<float>(random.Below(8));
            // On the border, or one representable step to either side of it.
            const int nudge = random.Below(3);
            if (nudge == 1)
            {
                x = std::nextafter(x, -1e9f);
            }
            else if (nudge == 2)
            {
                y = std::nextafter(y, 1e9f);
            }
            return;
        }
        case Layout::AT_THE_RADIUS:
        {
            // Around a few centres at exactly a radius, so the strict test decides ties.
            const float centres[3][2] = {{256.0f, 256.0f}, {640.0f, 384.0f}, {1024.0f, 768.0f}};
            const float* c = centres[random.Below(3)];
            const float r = kRadii[random.Below(4)];
            switch (random.Below(4))
            {
            case 0:
                x = c[0] + r;
                y = c[1];
                break;
            case 1:
                x = c[0];
                y = c[1] - r;
                break;
            case 2:
                x = c[0] + r * 0.6f;
                y = c[1] + r * 0.8f;
                break;
            default:
                x = c[0];
                y = c[1];
                break;
            }
            return;
        }
        case Layout::PILED_ON_POINTS:
            x = 128.0f * static_cast<float>(1 + random.Below(2)) + 0.5f;
            y = 300.0f;
            return;
        case Layout::OFF_THE_MAP:
            x = random.Range(-3000.0f, kMapWidth + 3000.0f);
            y = random.Range(-3000.0f, kMapHeight + 3000.0f);
            if (random.Below(20) == 0)
            {
                x = random.Below(2) == 0 ? 1e30f : -std::numeric_limits<float>::infinity();
            }
            return;
        }
    }

    // Every avoider's neighbours, grid against walk; returns how many ships had some.
    int ExpectSameNeighbours(const char* when)
    {
        SIM_AvoiderIndex& index = battle_.Avoiders();
        int withNeighbours = 0;
        for (const SIM_Ship* ship : battle_.AllShips())
        {
            const SIM_CollisionAvoider* avoider = ship->GetCollisionAvoider();
            if (avoider == nullptr)
            {
                continue;
            }
            SIM_AvoiderIndex::Neighbours walk{};
            SIM_AvoiderIndex::Neighbours grid{};
            const std::size_t walked = index.FindNeighboursBruteForce(*avoider, walk);
            const std::size_t gridded = index.FindNeighboursInGrid(*avoider, grid);
            EXPECT_EQ(gridded, walked)
                << when << " at " << avoider->GetShip().x << "," << avoider->GetShip().y;
            EXPECT_EQ(grid, walk) << when << " at " << avoider->GetShip().x << ","
                                  << avoider->GetShip().y;
            withNeighbours += walked > 0 ? 1 : 0;
        }
        return withNeighbours;
    }

    SIM_Battle battle_;
    std::vector<SIM_Ship*> ships_;
};

TEST_P(AvoiderIndexTest, GridFindsWhatTheWalkFinds)
{
    const LayoutCase& c = GetParam();
    for (std::uint64_t seed = 1; seed <= 5; ++seed)
    {
        SIM_LooksRandom random;
        random.Seed(seed * 7919u + static_cast<std::uint64_t>(c.layout));
        for (int i = 0; i < c.ships; ++i)
        {
            const float radius = kRadii[random.Below(4)];
            float x = 0.0f;
            float y = 0.0f;
            Place(c.layout, random, x, y);
            AddShip(x, y, radius);
        }
        // Some lookups must find neighbours, or the comparison proves nothing.
        EXPECT_GT(ExpectSameNeighbours("placed"), 0);

        // Ships step inside the ships' updates, each reported once it has stepped, and look
        // up between the steps (as the re-picks do).
        SIM_AvoiderIndex& index = battle_.Avoiders();
        index.BeginShipUpdates();
        int steps = 0;
        for (SIM_Ship* ship : ships_)
        {
            SIM_AvoiderIndex::Neighbours walk{};
            SIM_AvoiderIndex::Neighbours grid{};
            EXPECT_EQ(index.FindNeighboursInGrid(*ship->GetCollisionAvoider(), grid),
                      index.FindNeighboursBruteForce(*ship->GetCollisionAvoider(), walk));
            EXPECT_EQ(grid, walk) << "stepping";
            // Small steps stay within the grid's slack, large ones leave their cells.
            const float step = random.Below(2) == 0 ? SIM_AvoiderIndex::kSlack : 150.0f;
            ship->x += random.Range(-step, step);
            ship->y += random.Range(-step, step);
            index.ShipStepped(*ship->GetCollisionAvoider());
            // Every ship looks up now and then, so small steps over cell borders are seen
            // from every side.
            if (++steps % 16 == 0)
            {
                ExpectSameNeighbours("between the steps");
            }
        }
        index.EndShipUpdates();
        ExpectSameNeighbours("after the updates");

        // Outside the updates anything may have moved a ship: a lookup takes them afresh.
        for (SIM_Ship* ship : ships_)
        {
            Place(c.layout, random, ship->x, ship->y);
        }
        ExpectSameNeighbours("moved outside the updates");

        // Removing ships keeps the rest in list order.
        for (std::size_t i = 0; i < ships_.size(); i += 3)
        {
            battle_.DeleteShip(*ships_[i]);
        }
        ships_.clear();
        ExpectSameNeighbours("after deletions");
        battle_.Reset();
        battle_.Avoiders().Layout(kMapWidth, kMapHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, AvoiderIndexTest,
                         ::testing::Values(LayoutCase{"scattered", Layout::SCATTERED, 300},
                                           LayoutCase{"borders", Layout::ON_CELL_BORDERS, 200},
                                           LayoutCase{"radius", Layout::AT_THE_RADIUS, 60},
                                           LayoutCase{"piled", Layout::PILED_ON_POINTS, 40},
                                           LayoutCase{"off_map", Layout::OFF_THE_MAP, 200}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info)
                         { return std::string(info.param.name); });

// A ship that steps less than the slack across a cell border keeps its old cell; a lookup
// whose reach ends just past that border must still find it.
TEST(AvoiderIndexOrderTest, ASmallStepAcrossACellBorderIsStillFound)
{
    BattleViewHook().InstallNull();
    SIM_Battle battle;
    battle.GetRandom().Seed(3);
    SIM_AvoiderIndex& index = battle.Avoiders();
    index.Layout(4000.0f, 1000.0f);
    const float border = 10.0f * SIM_AvoiderIndex::kCellSize;
    const float radius = 200.0f;
    const float step = SIM_AvoiderIndex::kSlack / 2.0f;
    std::vector<SIM_Ship*> ships;
    for (float x : {border - step / 2.0f, border + radius + 3.0f})
    {
        SIM_Ship& ship = battle.CreateShip();
        ship.width = radius;
        ship.x = x;
        ship.y = 500.0f;
        ship.collisionAvoider = std::make_unique<SIM_CollisionAvoider>(ship, index);
        ships.push_back(&ship);
    }
    SIM_AvoiderIndex::Neighbours found{};
    ASSERT_EQ(index.FindNeighbours(*ships[1]->GetCollisionAvoider(), found), 0u);

    index.BeginShipUpdates();
    ASSERT_EQ(index.FindNeighbours(*ships[1]->GetCollisionAvoider(), found), 0u);
    ships[0]->x += step; // now just right of the border, within the other's reach
    index.ShipStepped(*ships[0]->GetCollisionAvoider());
    EXPECT_EQ(index.FindNeighbours(*ships[1]->GetCollisionAvoider(), found), 1u);
    EXPECT_EQ(found[0], ships[0]->GetCollisionAvoider());
    index.EndShipUpdates();
}

// Piled on one point, every ship is everybody's candidate: the first four in creation order
// win, also once earlier ones are gone.
TEST(AvoiderIndexOrderTest, PiledShipsPickTheFirstFourInCreationOrder)
{
    BattleViewHook().InstallNull();
    SIM_Battle battle;
    battle.GetRandom().Seed(3);
    battle.Avoiders().Layout(1000.0f, 1000.0f);
    std::vector<SIM_Ship*> ships;
    for (int i = 0; i < 8; ++i)
    {
        SIM_Ship& ship = battle.CreateShip();
        ship.width = 80.0f;
        ship.x = 256.0f; // on a cell border
        ship.y = 256.0f;
        ship.collisionAvoider = std::make_unique<SIM_CollisionAvoider>(ship, battle.Avoiders());
        ships.push_back(&ship);
    }
    SIM_AvoiderIndex::Neighbours found{};
    ASSERT_EQ(battle.Avoiders().FindNeighbours(*ships[5]->GetCollisionAvoider(), found), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(found[i], ships[i]->GetCollisionAvoider());
    }
    battle.DeleteShip(*ships[1]);
    ASSERT_EQ(battle.Avoiders().FindNeighbours(*ships[0]->GetCollisionAvoider(), found), 4u);
    EXPECT_EQ(found[0], ships[2]->GetCollisionAvoider());
    EXPECT_EQ(found[3], ships[5]->GetCollisionAvoider());
}
} // namespace
