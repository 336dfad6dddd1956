#include "SpecialWeaponTestSupport.h"

#include <algorithm>

#include "battle/SIM_CamoflageShieldModule.h"
#include "battle/SIM_EngineModule.h"
#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_TargetBoosterModule.h"

namespace
{
using CloakBoosterTest = SpecialWeaponTestBase;

// A cloaked ship is a quarter as easy to hit, whatever its speed; a cloak that is still
// coming up or going down does not count.
TEST_F(CloakBoosterTest, ACloakedTargetCutsTheTrackingTermToAQuarter)
{
    SIM_Ship& gunship =
        Place("fed_cruiser", {"cruiser_cannon"}, kModuleShipsX, kModuleShipsY, false);
    SIM_Ship& target = Place("fed_cruiser", {"cruiser crew", "cruiser_cloak"},
                             kModuleShipsX + 400.0f, kModuleShipsY, true);
    auto guns = ModulesOf<SIM_TargetedModule>(gunship);
    ASSERT_EQ(guns.size(), 1u);
    ASSERT_NE(target.cloakModule, nullptr);
    SIM_TargetedModule& gun = *guns[0];
    ASSERT_GT(gun.trackingSpeed, 0.0f);

    const float size = std::clamp(target.width / 256.0f, 0.0f, 1.0f);
    const float sizeTerm = 0.5f + 0.5f * size;
    struct Case
    {
        float speedOfTracking; // the target's speed as a share of the gun's tracking
        float trackingTerm;    // uncloaked
    };
    const Case cases[] = {{0.0f, 1.0f}, {0.5f, 0.5f}, {0.9f, 0.1f}, {2.0f, 0.02f}};
    for (const Case& c : cases)
    {
        target.speed = c.speedOfTracking * gun.trackingSpeed;
        target.cloakModule->cloakState = SIM_CloakState::UNCLOAKED;
        const float seen = gun.GetHitChance(target);
        EXPECT_NEAR(seen, sizeTerm * c.trackingTerm, 1e-5f) << c.speedOfTracking;
        target.cloakModule->cloakState = SIM_CloakState::CLOAKING;
        EXPECT_FLOAT_EQ(gun.GetHitChance(target), seen) << c.speedOfTracking;
        target.cloakModule->cloakState = SIM_CloakState::CLOAKED;
        EXPECT_NEAR(gun.GetHitChance(target), 0.25f * seen, 1e-6f) << c.speedOfTracking;

        // The cloak's record books the shot's damage it turned to a miss, on average.
        const float before = target.cloakModule->stats->prevented;
        gun.BookHitChanceShares(target, 100.0f);
        EXPECT_NEAR(target.cloakModule->stats->prevented - before, 100.0f * 0.75f * seen, 1e-3f)
            << c.speedOfTracking;
    }
}

// Every gun of a ship tracks faster by the ship's target boost while its booster works, and
// falls back to its own speed when the booster is destroyed or repaired back.
TEST_F(CloakBoosterTest, ATargetBoosterSpeedsTheTrackingOfEveryGunWhileItWorks)
{
    SIM_Ship& plain = Place("fed_cruiser", {"cruiser_cannon", "cruiser_laser"}, kModuleShipsX,
                            kModuleShipsY, false);
    SIM_Ship& boosted =
        Place("fed_cruiser", {"cruiser_cannon", "cruiser_laser", "cruiser_target_booster"},
              kModuleShipsX, kModuleShipsY + 600.0f, false);
    auto boosters = ModulesOf<SIM_TargetBoosterModule>(boosted);
    ASSERT_EQ(boosters.size(), 1u);
    SIM_TargetBoosterModule& booster = *boosters[0];
    ASSERT_GT(booster.targetBoost, 0.0f);
    const float boost = booster.targetBoost * booster.stackFactor;
    EXPECT_FLOAT_EQ(boosted.targetBoost, boost);
    EXPECT_FLOAT_EQ(plain.targetBoost, 0.0f);

    auto plainGuns = ModulesOf<SIM_TargetedModule>(plain);
    auto boostedGuns = ModulesOf<SIM_TargetedModule>(boosted);
    ASSERT_EQ(plainGuns.size(), 2u);
    ASSERT_EQ(boostedGuns.size(), 2u);
    for (std::size_t i = 0; i < boostedGuns.size(); ++i)
    {
        ASSERT_GT(boostedGuns[i]->baseTrackingSpeed, 0.0f);
        EXPECT_FLOAT_EQ(plainGuns[i]->trackingSpeed, plainGuns[i]->baseTrackingSpeed);
        EXPECT_FLOAT_EQ(boostedGuns[i]->trackingSpeed,
                        boostedGuns[i]->baseTrackingSpeed * (1.0f + boost));
    }

    // A shot at a target the boost tracks better books the gain to the booster's record.
    SIM_Ship& target =
        Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX + 400.0f, kModuleShipsY, true);
    SIM_TargetedModule& gun = *boostedGuns[0];
    target.speed = 0.5f * gun.baseTrackingSpeed;
    const float sizeTerm = 0.5f + 0.5f * std::clamp(target.width / 256.0f, 0.0f, 1.0f);
    const float gain = sizeTerm * (0.5f - 0.5f / (1.0f + boost));
    EXPECT_NEAR(gun.GetHitChance(target), sizeTerm * (1.0f - 0.5f / (1.0f + boost)), 1e-5f);
    gun.BookHitChanceShares(target, 100.0f);
    EXPECT_NEAR(booster.stats->bonusDamage, 100.0f * gain, 1e-3f);

    booster.Damage(booster.hitPoints + 1.0f);
    ASSERT_LE(booster.healthRatio, 0.0f);
    boosted.RecalculateStats(); // as the ship does after each hit it takes
    EXPECT_FLOAT_EQ(boosted.targetBoost, 0.0f);
    for (SIM_TargetedModule* boostedGun : boostedGuns)
    {
        EXPECT_FLOAT_EQ(boostedGun->trackingSpeed, boostedGun->baseTrackingSpeed);
    }
    const float booked = booster.stats->bonusDamage;
    gun.BookHitChanceShares(target, 100.0f);
    EXPECT_FLOAT_EQ(booster.stats->bonusDamage, booked);

    booster.Repair(booster.maxHitPoints);
    for (SIM_TargetedModule* boostedGun : boostedGuns)
    {
        EXPECT_FLOAT_EQ(boostedGun->trackingSpeed, boostedGun->baseTrackingSpeed * (1.0f + boost));
    }
}
// A moving target dodges the part of a shot its speed takes off the hit chance; its engines
// book that part, on average, shared by the thrust each gives.
TEST_F(CloakBoosterTest, TheEnginesBookTheShotsTheirShipsSpeedDodged)
{
    SIM_Ship& gunship =
        Place("fed_cruiser", {"cruiser_cannon"}, kModuleShipsX, kModuleShipsY, false);
    SIM_Ship& target = Place("fed_cruiser", {"cruiser_engine", "cruiser_engine", "cruiser_cloak"},
                             kModuleShipsX + 400.0f, kModuleShipsY, true);
    auto guns = ModulesOf<SIM_TargetedModule>(gunship);
    auto engines = ModulesOf<SIM_EngineModule>(target);
    ASSERT_EQ(guns.size(), 1u);
    ASSERT_EQ(engines.size(), 2u);
    ASSERT_NE(target.cloakModule, nullptr);
    SIM_TargetedModule& gun = *guns[0];
    ASSERT_GT(gun.trackingSpeed, 0.0f);
    // A worn engine gives less thrust, so a smaller share.
    engines[1]->Damage(0.5f * engines[1]->hitPoints);
    const float thrust = engines[0]->thrust + engines[1]->thrust;
    ASSERT_GT(engines[0]->thrust, engines[1]->thrust);
    ASSERT_GT(engines[1]->thrust, 0.0f);

    const float sizeTerm = 0.5f + 0.5f * std::clamp(target.width / 256.0f, 0.0f, 1.0f);
    struct Case
    {
        float speedOfTracking;
        bool cloaked;
        float dodged; // share of the size term the speed took off
    };
    const Case cases[] = {{0.0f, false, 0.0f},
                          {0.5f, false, 0.5f},
                          {0.9f, false, 0.9f},
                          {2.0f, false, 0.98f},
                          {0.5f, true, 0.125f}};
    for (const Case& c : cases)
    {
        target.speed = c.speedOfTracking * gun.trackingSpeed;
        target.cloakModule->cloakState =
            c.cloaked ? SIM_CloakState::CLOAKED : SIM_CloakState::UNCLOAKED;
        const float before0 = engines[0]->stats->prevented;
        const float before1 = engines[1]->stats->prevented;
        gun.BookHitChanceShares(target, 100.0f);
        const float booked0 = engines[0]->stats->prevented - before0;
        const float booked1 = engines[1]->stats->prevented - before1;
        EXPECT_NEAR(booked0 + booked1, 100.0f * sizeTerm * c.dodged, 1e-3f) << c.speedOfTracking;
        EXPECT_NEAR(booked0, (booked0 + booked1) * engines[0]->thrust / thrust, 1e-3f)
            << c.speedOfTracking;
    }
}
} // namespace
