#include "SpecialWeaponTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

#include "battle/SIM_CamoflageShieldModule.h"
#include "battle/SIM_CloakState.h"
#include "battle/SIM_PointDefenceModule.h"
#include "battle/SIM_TargetPainterModule.h"

namespace
{
using CloakRulesTest = SpecialWeaponTestBase;

const char* StateName(SIM_CloakState state)
{
    switch (state)
    {
    case SIM_CloakState::CLOAKING:
        return "cloaking";
    case SIM_CloakState::CLOAKED:
        return "cloaked";
    case SIM_CloakState::DECLOAKING:
        return "decloaking";
    case SIM_CloakState::UNCLOAKED:
        return "uncloaked";
    }
    return "?";
}
} // namespace

// Five aimed modules on a ship with a cloak: while the cloak is not fully down (coming up,
// up, or going down) each holds still as its rule says; once it is down each works.
TEST_F(CloakRulesTest, EachModuleHoldsStillWhileTheCloakIsNotFullyDown)
{
    constexpr float kX = kFarAway;
    constexpr float kY = kFarAway;
    struct Rule
    {
        const char* type;
        // What the module does in one frame when it may, and whether it did.
        std::function<void(SIM_TargetedModule&, SIM_Ship&)> prepare;
        std::function<bool(SIM_TargetedModule&, SIM_Ship&)> acted;
    };
    // A further turret's queued shot leaves at its time.
    const auto queueTurretShot = [](SIM_TargetedModule& m, SIM_Ship& enemy)
    {
        m.turretOffsets = {{0.0f, 0.0f}, {10.0f, 0.0f}};
        m.target = &enemy;
        m.aimPoint = enemy.NextDamagePoint();
        m.QueueDelayedShot(1, 5.0f);
    };
    const auto turretShotLeft = [](SIM_TargetedModule& m, SIM_Ship&)
    { return m.delayedShots.empty(); };
    const Rule rules[] = {
        {"cruiser_cannon", queueTurretShot, turretShotLeft},
        {"cruiser_railgun", queueTurretShot, turretShotLeft},
        // The launcher's aim follows its target.
        {"cruiser_missile",
         [](SIM_TargetedModule& m, SIM_Ship& enemy)
         {
             m.target = &enemy;
             m.aimPoint = enemy.NextDamagePoint();
         },
         [](SIM_TargetedModule& m, SIM_Ship& enemy) { return m.aimWorldX > kX; }},
        // The point defence reloads.
        {"cruiser_pd",
         [](SIM_TargetedModule& m, SIM_Ship&)
         { static_cast<SIM_PointDefenceModule&>(m).pdState = SIM_PointDefenceState::RELOADING; },
         [](SIM_TargetedModule& m, SIM_Ship&) { return m.charge > 0.0f; }},
        // The painter notices its target left its reach and stops painting it.
        {"cruiser_painter",
         [](SIM_TargetedModule& m, SIM_Ship& enemy)
         {
             m.target = &enemy;
             m.Fire();
             enemy.x += 3000.0f;
         },
         [](SIM_TargetedModule& m, SIM_Ship& enemy) {
             return !static_cast<SIM_TargetPainterModule&>(m).painting &&
                    enemy.targetPainters.empty();
         }},
    };
    const SIM_CloakState states[] = {SIM_CloakState::CLOAKING, SIM_CloakState::CLOAKED,
                                     SIM_CloakState::DECLOAKING, SIM_CloakState::UNCLOAKED};
    float y = kY;
    for (const Rule& rule : rules)
    {
        for (SIM_CloakState state : states)
        {
            SCOPED_TRACE(std::string(rule.type) + " " + StateName(state));
            y += 5000.0f; // every case far from the others
            SIM_Ship& ship = Place("fed_cruiser", {rule.type, "cruiser_cloak"}, kX, y, false);
            SIM_Ship& enemy = Place("fed_cruiser", {"cruiser_armour"}, kX + 400.0f, y, true);
            ASSERT_NE(ship.cloakModule, nullptr);
            ASSERT_EQ(ship.targetedModules.size(), 1u);
            SIM_TargetedModule& module = *ship.targetedModules.front();
            module.charge = 0.0f;
            module.aimWorldX = 0.0f;
            module.turretAngle.fill(0.0f); // the enemy lies at 90 degrees
            rule.prepare(module, enemy);
            const float turret = module.turretAngle[0];
            ship.cloakModule->cloakState = state;
            const bool visible = state == SIM_CloakState::UNCLOAKED;
            if (!visible)
            {
                ship.PauseModulesForCloak(); // as the cloak does from its first moment
            }
            module.Update(Frame(40.0f));
            EXPECT_EQ(rule.acted(module, enemy), visible);
            if (!visible)
            {
                EXPECT_EQ(module.turretAngle[0], turret) << "the turret stays still";
            }
        }
    }
}
