#include "SpecialWeaponTestSupport.h"

#include <algorithm>

#include "battle/SIM_Limpet.h"
#include "battle/SIM_LimpetLauncherModule.h"
#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_TractorModule.h"
#include "battle/SIM_TractorProjector.h"

namespace
{
class SlowdownShareTest : public SpecialWeaponTestBase
{
protected:
    // Full throttle until the speeds have settled on their tops.
    static void Cruise(SIM_Ship& ship)
    {
        ship.throttle = 1.0f;
        for (int i = 0; i < 5000; ++i)
        {
            ship.UpdateSpeed(12.0f);
        }
    }
    // The hit chance of a shot at that speed, by the battle's own rule (tracking term x size).
    static float Chance(const SIM_Ship& ship, float speed, float tracking)
    {
        const float size = 0.5f + 0.5f * std::clamp(ship.width / 256.0f, 0.0f, 1.0f);
        return size * (1.0f - speed / tracking);
    }
};

// Two tractor modules hold the ship: the shots its lost speed turned to hits are theirs, half
// each; once free, nothing more is booked.
TEST_F(SlowdownShareTest, TractorModulesBookTheHitsTheirHoldGave)
{
    SIM_Ship& gunship =
        Place("fed_cruiser", {"cruiser_cannon"}, kModuleShipsX, kModuleShipsY, false);
    SIM_Ship& prey =
        Place("fed_cruiser", {"cruiser_engine"}, kModuleShipsX + 400.0f, kModuleShipsY, true);
    const char* const items = "range = 500\nmax_range = 500\nfire_interval = 1000\n"
                              "beamweight = 50\nbeampower = 100\npowerusage = 0.05\n"
                              "powerrecharge = 0.01\nprojectors = 1\n";
    auto& first =
        Add<SIM_TractorModule>(gunship, MakeType("tractor_a", "SIM_TractorModule", items));
    auto& second =
        Add<SIM_TractorModule>(gunship, MakeType("tractor_b", "SIM_TractorModule", items));
    auto guns = ModulesOf<SIM_TargetedModule>(gunship);
    ASSERT_FALSE(guns.empty());
    ASSERT_EQ(first.projectors.size(), 1u);
    ASSERT_EQ(second.projectors.size(), 1u);
    SIM_TargetedModule& gun = *guns[0];

    Cruise(prey);
    const float freeTop = prey.speed;
    ASSERT_GT(freeTop, 0.0f);
    EXPECT_FLOAT_EQ(prey.speedWithoutTractors, freeTop);
    gun.trackingSpeed = 2.0f * freeTop;
    // Not held: no share for anyone.
    gun.BookHitChanceShares(prey, 100.0f);
    EXPECT_FLOAT_EQ(first.stats->bonusDamage, 0.0f);

    // Each beam takes off 15% of the prey's top speed.
    first.projectors[0]->beamWeight = 0.15f * prey.mass;
    second.projectors[0]->beamWeight = 0.15f * prey.mass;
    prey.AddTractorBeam(*first.projectors[0]);
    prey.AddTractorBeam(*second.projectors[0]);
    ASSERT_NEAR(prey.slowdown, 0.3f, 1e-5f);
    Cruise(prey);
    EXPECT_NEAR(prey.speed, freeTop * (1.0f - prey.slowdown), 1e-5f);
    EXPECT_FLOAT_EQ(prey.speedWithoutTractors, freeTop);

    gun.BookHitChanceShares(prey, 100.0f);
    const float expected = 100.0f * (Chance(prey, prey.speed, gun.trackingSpeed) -
                                     Chance(prey, freeTop, gun.trackingSpeed));
    ASSERT_GT(expected, 1.0f);
    EXPECT_NEAR(first.stats->bonusDamage, 0.5f * expected, 1e-3f);
    EXPECT_NEAR(second.stats->bonusDamage, 0.5f * expected, 1e-3f);

    prey.RemoveTractorBeam(*first.projectors[0]);
    prey.RemoveTractorBeam(*second.projectors[0]);
    gun.BookHitChanceShares(prey, 100.0f);
    EXPECT_NEAR(first.stats->bonusDamage, 0.5f * expected, 1e-3f);
}

// Limpets of two launchers weigh on a fighter: the hits its lost speed gave are the launchers'
// evenly, the speed it would have without them coming from its mass alone.
TEST_F(SlowdownShareTest, LimpetLaunchersBookTheHitsTheirWeightGave)
{
    SIM_Ship& gunship =
        Place("fed_cruiser", {"cruiser_cannon"}, kModuleShipsX, kModuleShipsY, false);
    SIM_Ship& fighter =
        Place("fed_fighter", {"fighter_engine"}, kModuleShipsX + 300.0f, kModuleShipsY, true);
    const char* const items =
        "max_range = 700\nfire_interval = 500\ntracking_speed = 5\nlaunch_duration = 200\n"
        "start_launch_speed = 4\nend_launch_speed = 1\nlimpet_weight = 20\n"
        "seek_acceleration = 0.01\nmax_seek_speed = 6\nlimpetsize = 8\n"
        "drift_decelleration = 0.02\nseek_range = 400\nturnspeed = 30\n";
    auto& first =
        Add<SIM_LimpetLauncherModule>(gunship, MakeType("limpets_a", "SIM_LimpetLauncher", items));
    auto& second =
        Add<SIM_LimpetLauncherModule>(gunship, MakeType("limpets_b", "SIM_LimpetLauncher", items));
    auto guns = ModulesOf<SIM_TargetedModule>(gunship);
    ASSERT_FALSE(guns.empty());
    ASSERT_GE(first.limpets.size(), 2u);
    ASSERT_GE(second.limpets.size(), 1u);
    SIM_TargetedModule& gun = *guns[0];

    Cruise(fighter);
    const float freeTop = fighter.speed;
    ASSERT_GT(freeTop, 0.0f);
    gun.trackingSpeed = 2.0f * freeTop;

    // Two limpets of the first launcher and one of the second: still half each.
    fighter.AttachLimpet(*first.limpets[0]);
    fighter.AttachLimpet(*first.limpets[1]);
    fighter.AttachLimpet(*second.limpets[0]);
    ASSERT_LT(fighter.maxSpeed, freeTop);
    EXPECT_FLOAT_EQ(fighter.maxSpeedWithoutLimpets, freeTop);
    Cruise(fighter);
    EXPECT_FLOAT_EQ(fighter.speed, fighter.maxSpeed);
    EXPECT_FLOAT_EQ(fighter.speedWithoutLimpets, freeTop);

    gun.BookHitChanceShares(fighter, 100.0f);
    const float expected = 100.0f * (Chance(fighter, fighter.speed, gun.trackingSpeed) -
                                     Chance(fighter, freeTop, gun.trackingSpeed));
    ASSERT_GT(expected, 1.0f);
    EXPECT_NEAR(first.stats->bonusDamage, 0.5f * expected, 1e-3f);
    EXPECT_NEAR(second.stats->bonusDamage, 0.5f * expected, 1e-3f);
    fighter.ReleaseLimpets();
}
} // namespace
