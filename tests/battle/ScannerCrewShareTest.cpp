#include "SpecialWeaponTestSupport.h"

#include <string>

#include "battle/SIM_CrewModule.h"
#include "battle/SIM_EngineModule.h"
#include "battle/SIM_Missile.h"
#include "battle/SIM_MissileModule.h"
#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_PDScannerModule.h"
#include "battle/SIM_PointDefenceModule.h"

namespace
{
constexpr float kWarhead = 90.0f;

class ScannerCrewShareTest : public SpecialWeaponTestBase
{
protected:
    // A launcher of its own type on the ship; extra adds to the plain explosive missile.
    SIM_MissileModule& AddLauncher(SIM_Ship& ship, const std::string& name,
                                   const std::string& extra)
    {
        return Add<SIM_MissileModule>(
            ship, MakeType(name, "SIM_MissileModule",
                           "max_range = 1200\noptimum_range = 600\nfire_interval = 1000\n"
                           "tracking_speed = 5\nmissilespeed = 0.5\nmissilewidth = 4\n"
                           "missilelength = 12\nfuel = 1500\nturnspeed = 6\n"
                           "trail_fade_time = 300\ndamage = 90\nwarhead = EXPLOSIVE\n" +
                               extra));
    }
    // The launcher's missile in flight at the ship, standing at that distance east of it.
    static SIM_Missile& LaunchAt(SIM_MissileModule& launcher, SIM_Ship& ship, float distance)
    {
        SIM_Missile& missile = launcher.missile;
        missile.Launch(&ship, ship.NextDamagePoint(), ship.x + distance, ship.y);
        missile.x = ship.x + distance;
        missile.y = ship.y;
        return missile;
    }
    // The point defence engages again until the missile is down, counting its shots; false
    // when it turned to another missile instead.
    static bool ShootDown(SIM_PointDefenceModule& pd, const SIM_Missile& missile,
                          int* shots = nullptr)
    {
        for (int i = 0; i < 100 && missile.active; ++i)
        {
            if (shots != nullptr)
            {
                ++*shots;
            }
            pd.pdState = SIM_PointDefenceState::READY;
            pd.SlowUpdate(200.0f);
            if (pd.engagedMissile != &missile)
            {
                return false;
            }
            pd.ResolveInterception();
        }
        return !missile.active;
    }
};

// Point defence shoots down a real missile while a submunition floats near the ship. The
// ship's two scanners (accuracies 0.75 and 0.25: every submunition is told apart) share, by
// accuracy, the kill chance times the warhead of each shot at it, only when that submunition
// was a harmless decoy nearer than the missile, the one point defence would have taken
// without them.
TEST_F(ScannerCrewShareTest, ScannersBookTheWarheadsTheyKeptPointDefenceOn)
{
    struct Case
    {
        const char* name;
        const char* submunitions; // null: no swarm missile at all
        float submunitionDistance;
        bool booked;
    };
    const Case cases[] = {
        {"decoy_nearer", "submunitionslive = 0\n", 100.0f, true},
        {"decoy_farther", "submunitionslive = 0\n", 240.0f, false},
        {"live_nearer", "submunitionslive = 1\n", 100.0f, false},
        {"no_decoy", nullptr, 0.0f, false},
    };
    float y = kModuleShipsY;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        y += 5000.0f;
        ASSERT_TRUE(battle_->LiveMissiles().empty());
        SIM_Ship& defender = Place("fed_cruiser", {"cruiser_pd"}, kModuleShipsX, y, false);
        SIM_Ship& attacker =
            Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX + 1000.0f, y, true);
        auto& first = Add<SIM_PDScannerModule>(defender, MakeType(std::string(c.name) + "_scan_a",
                                                                  "SIM_PDScannerModule",
                                                                  "scanner_accuracy = 0.75\n"));
        auto& second = Add<SIM_PDScannerModule>(defender, MakeType(std::string(c.name) + "_scan_b",
                                                                   "SIM_PDScannerModule",
                                                                   "scanner_accuracy = 0.25\n"));
        defender.RecalculateStats();
        ASSERT_FLOAT_EQ(defender.scannerAccuracy, 1.0f);
        auto pds = ModulesOf<SIM_PointDefenceModule>(defender);
        ASSERT_EQ(pds.size(), 1u);
        SIM_PointDefenceModule& pd = *pds[0];

        SIM_Missile& real =
            LaunchAt(AddLauncher(attacker, std::string(c.name) + "_real", ""), defender, 200.0f);
        SIM_Missile* parent = nullptr;
        if (c.submunitions != nullptr)
        {
            SIM_MissileModule& swarm =
                AddLauncher(attacker, std::string(c.name) + "_swarm",
                            std::string("has_decoys = 1\nnum_submunitions = 1\n"
                                        "decoy_release_range = 400\n") +
                                c.submunitions);
            parent = &LaunchAt(swarm, defender, 150.0f);
            parent->ReleaseDecoys();
            ASSERT_TRUE(parent->submunitions[0]);
            SIM_Missile& sub = *parent->submunitions[0];
            ASSERT_TRUE(sub.active);
            sub.x = defender.x + c.submunitionDistance;
            sub.y = defender.y;
            parent->x = defender.x + 3000.0f; // the parent itself stays out of the way
        }

        const float killChance = pd.GetKillChance(real.speed);
        ASSERT_GT(killChance, 0.0f);
        ASSERT_LT(killChance, 1.0f);
        int shots = 0;
        ASSERT_TRUE(ShootDown(pd, real, &shots));
        EXPECT_FLOAT_EQ(pd.stats->prevented, kWarhead);
        EXPECT_EQ(first.stats->effects > 0, parent != nullptr);
        const float expected = c.booked ? static_cast<float>(shots) * killChance * kWarhead : 0.0f;
        EXPECT_NEAR(first.stats->prevented, 0.75f * expected, 1e-3f);
        EXPECT_NEAR(second.stats->prevented, 0.25f * expected, 1e-3f);
        EXPECT_FALSE(pd.decoyPassedOver);

        if (parent != nullptr)
        {
            parent->Deactivate();
            if (parent->submunitions[0]->active)
            {
                parent->submunitions[0]->Deactivate();
            }
        }
    }
}

// A missile that ends while point defence still tracks it leaves nothing for the scanner:
// the next kill, of a missile with no decoy about, books nothing.
TEST_F(ScannerCrewShareTest, AnEngagementThatEndsWithoutAKillBooksNothing)
{
    SIM_Ship& defender = Place("fed_cruiser", {"cruiser_pd"}, kModuleShipsX, kModuleShipsY, false);
    SIM_Ship& attacker =
        Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX + 1000.0f, kModuleShipsY, true);
    auto& scanner = Add<SIM_PDScannerModule>(
        defender, MakeType("scan", "SIM_PDScannerModule", "scanner_accuracy = 1\n"));
    defender.RecalculateStats();
    auto pds = ModulesOf<SIM_PointDefenceModule>(defender);
    ASSERT_EQ(pds.size(), 1u);
    SIM_PointDefenceModule& pd = *pds[0];
    SIM_MissileModule& launcher = AddLauncher(attacker, "real", "");
    SIM_MissileModule& swarm = AddLauncher(
        attacker, "swarm",
        "has_decoys = 1\nnum_submunitions = 1\nsubmunitionslive = 0\ndecoy_release_range = 400\n");

    SIM_Missile& parent = LaunchAt(swarm, defender, 150.0f);
    parent.ReleaseDecoys();
    ASSERT_TRUE(parent.submunitions[0]);
    parent.submunitions[0]->x = defender.x + 100.0f;
    parent.x = defender.x + 3000.0f;
    SIM_Missile& real = LaunchAt(launcher, defender, 200.0f);
    pd.SlowUpdate(200.0f);
    ASSERT_EQ(pd.engagedMissile, &real);
    EXPECT_TRUE(pd.decoyPassedOver);
    real.Deactivate(); // it ends in flight
    EXPECT_EQ(pd.engagedMissile, nullptr);
    EXPECT_FALSE(pd.decoyPassedOver);
    parent.Deactivate();
    ASSERT_FALSE(parent.submunitions[0]->active);

    SIM_Missile& again = LaunchAt(launcher, defender, 200.0f);
    ASSERT_TRUE(ShootDown(pd, again));
    EXPECT_FLOAT_EQ(pd.stats->prevented, kWarhead);
    EXPECT_FLOAT_EQ(scanner.stats->prevented, 0.0f);
}

// Hull damage strikes the crew quarters (the only module left with hit points): they book
// what their hit points took, never the overkill beyond them.
TEST_F(ScannerCrewShareTest, CrewQuartersBookTheHullDamageTheirHitPointsTook)
{
    struct Case
    {
        float damage;
        float booked;
    };
    const Case cases[] = {{25.0f, 25.0f}, {40.0f, 40.0f}, {100.0f, 40.0f}};
    float y = kModuleShipsY;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.damage);
        y += 2000.0f;
        SIM_Ship& ship = Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, y, false);
        auto crews = ModulesOf<SIM_CrewModule>(ship);
        ASSERT_EQ(crews.size(), 1u);
        SIM_CrewModule& crew = *crews[0];
        for (const auto& module : ship.modules)
        {
            module->hitPoints = 0.0f;
        }
        crew.hitPoints = 40.0f;
        ship.RecalculateStats();
        EXPECT_TRUE(ship.TakeDamage(nullptr, c.damage, 0.0f, 0.0f, nullptr, 0.0f, 1.0f, true));
        EXPECT_FLOAT_EQ(crew.hitPoints, 40.0f - c.booked);
        EXPECT_FLOAT_EQ(crew.stats->prevented, c.booked);
    }
}

// Hits shared between crew quarters and an engine: only the crew books, and exactly the
// hit points it lost.
TEST_F(ScannerCrewShareTest, OnlyCrewQuartersBookTheHullDamageTheySoaked)
{
    SIM_Ship& ship = Place("fed_cruiser", {"cruiser crew", "cruiser_engine"}, kModuleShipsX,
                           kModuleShipsY, false);
    auto crews = ModulesOf<SIM_CrewModule>(ship);
    auto engines = ModulesOf<SIM_EngineModule>(ship);
    ASSERT_EQ(crews.size(), 1u);
    ASSERT_EQ(engines.size(), 1u);
    const float crewFull = crews[0]->hitPoints;
    const float engineFull = engines[0]->hitPoints;
    for (int i = 0; i < 20; ++i)
    {
        ship.TakeDamage(nullptr, 2.0f, 0.0f, 0.0f, nullptr, 0.0f, 1.0f, true);
    }
    const float crewLost = crewFull - crews[0]->hitPoints;
    EXPECT_GT(crewLost, 0.0f);
    EXPECT_LT(engines[0]->hitPoints, engineFull);
    EXPECT_FLOAT_EQ(crews[0]->stats->prevented, crewLost);
    EXPECT_EQ(engines[0]->stats->prevented, 0.0f);
}
} // namespace
