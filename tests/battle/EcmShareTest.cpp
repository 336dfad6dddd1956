#include "SpecialWeaponTestSupport.h"

#include <algorithm>

#include "battle/SIM_ECMShieldModule.h"
#include "battle/SIM_ECMShockModule.h"
#include "battle/SIM_ModuleStats.h"

namespace
{
// The shocked ship's aimed modules have done this much in their first second unshocked: a gun
// 600 damage and its point defence 300 kept off.
class EcmShareTest : public SpecialWeaponTestBase
{
protected:
    SIM_Ship& Victim(std::initializer_list<const char*> modules)
    {
        SIM_Ship& ship = Place("fed_cruiser", modules, kModuleShipsX + 300.0f, kModuleShipsY, true);
        ship.Render(Frame(1000.0f));
        EXPECT_FLOAT_EQ(ship.timeUnshocked, 1000.0f);
        for (SIM_TargetedModule* module : ship.targetedModules)
        {
            if (module->GetClassName() == "SIM_PointDefenseModule")
            {
                module->stats->prevented = 300.0f;
            }
            else
            {
                module->stats->damage[SIM_ModuleStats::HULL] = 600.0f;
            }
        }
        return ship;
    }
    SIM_ShipModuleType& ShieldType(const std::string& name, float strength)
    {
        return MakeType(name, "SIM_ECMShieldModule",
                        "ecm_strength = " + std::to_string(strength) + "\n");
    }
};

// While the shock lasts its shocker books the gun's damage as kept off, and the point
// defence's work as let through; the shocked time does not lower the ship's rate.
TEST_F(EcmShareTest, TheShockerBooksWhatTheSilencedModulesWouldHaveDone)
{
    SIM_Ship& shooter = Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, kModuleShipsY, false);
    auto& shock = Add<SIM_ECMShockModule>(
        shooter, MakeType("shock", "SIM_ECMShockModule", "max_range = 600\necm_strength = 5\n"));
    SIM_Ship& victim = Victim({"cruiser_cannon", "cruiser_pd"});
    ASSERT_EQ(victim.targetedModules.size(), 2u);

    ASSERT_TRUE(victim.ApplyECMShock(500.0f, 5.0f, &shock));
    for (int i = 0; i < 8; ++i)
    {
        victim.Render(Frame(100.0f));
    }
    EXPECT_FALSE(victim.ecmShocked);
    EXPECT_NEAR(shock.stats->prevented, 0.6f * 500.0f, 1e-2f);
    EXPECT_NEAR(shock.stats->bonusDamage, 0.3f * 500.0f, 1e-2f);
    EXPECT_FLOAT_EQ(victim.timeUnshocked, 1300.0f);

    // A shock that names no shocker books nothing.
    ASSERT_TRUE(victim.ApplyECMShock(500.0f, 5.0f));
    victim.Render(Frame(100.0f));
    EXPECT_NEAR(shock.stats->prevented, 0.6f * 500.0f, 1e-2f);
}

// Shields of strength 3 and 1 turn away a quarter of strength-3 shocks: they take a quarter of
// the silence's worth, by strength; on a ship already shocked only the lengthening counts; a
// ship that has done nothing yet books nothing.
TEST_F(EcmShareTest, ShieldsBookTheSilenceTheyTurnAwayByStrength)
{
    SIM_Ship& victim = Victim({"cruiser_cannon", "cruiser_pd"});
    auto& strong = Add<SIM_ECMShieldModule>(victim, ShieldType("ecm_strong", 3.0f));
    auto& weak = Add<SIM_ECMShieldModule>(victim, ShieldType("ecm_weak", 1.0f));
    const float total =
        strong.ecmStrength * strong.stackFactor + weak.ecmStrength * weak.stackFactor;
    ASSERT_NEAR(total, 4.0f, 1e-5f);
    const float turnedAway = 1.0f - 3.0f / total;

    victim.ApplyECMShock(400.0f, 3.0f);
    const float strongShare = strong.ecmStrength * strong.stackFactor / total;
    EXPECT_NEAR(strong.stats->bonusDamage, turnedAway * 400.0f * 0.6f * strongShare, 1e-3f);
    EXPECT_NEAR(strong.stats->prevented, turnedAway * 400.0f * 0.3f * strongShare, 1e-3f);
    EXPECT_NEAR(weak.stats->bonusDamage, turnedAway * 400.0f * 0.6f * (1.0f - strongShare), 1e-3f);

    const float before = strong.stats->bonusDamage + weak.stats->bonusDamage;
    victim.ecmShocked = true;
    victim.ecmShockTime = 300.0f;
    victim.ApplyECMShock(400.0f, 3.0f);
    EXPECT_NEAR(strong.stats->bonusDamage + weak.stats->bonusDamage - before,
                turnedAway * 100.0f * 0.6f, 1e-3f);

    SIM_Ship& idle =
        Place("fed_cruiser", {"cruiser_cannon"}, kModuleShipsX + 600.0f, kModuleShipsY, true);
    auto& idleShield = Add<SIM_ECMShieldModule>(idle, ShieldType("ecm_idle", 4.0f));
    idle.ApplyECMShock(400.0f, 3.0f);
    EXPECT_FLOAT_EQ(idleShield.stats->bonusDamage, 0.0f);
    EXPECT_FLOAT_EQ(idleShield.stats->prevented, 0.0f);
}
} // namespace
