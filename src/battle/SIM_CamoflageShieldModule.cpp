/*
 * Runs the cloak as a cycle of four states: uncloaked, cloaking, cloaked, decloaking. SlowUpdate
 * decides when a fade begins, while Update advances the fade, moves the power and ends each fade.
 * The ship's modules are paused when cloaking starts and resumed when decloaking has finished, so
 * the pause spans both fades.
 */
#include "battle/SIM_CamoflageShieldModule.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_TacticalModule.h"
#include "engine/MathFunctions.h"

namespace
{
float Shimmer(float t)
{
    // Rises from 0 to 1 at the middle of the fade and falls back to 0; the clamp removes the tiny
    // negative value that rounding can give at t = 1.
    return std::clamp(std::sin(kPi * t), 0.0f, 1.0f);
}
} // namespace

SIM_CamoflageShieldModule::SIM_CamoflageShieldModule(SIM_ShipModuleType& moduleType)
    : SIM_ShipModule(moduleType)
{
    maxPower = GetConfigValue("max_cloak_power");
    rechargeRate = GetConfigValue("cloak_rechargerate");
    consumptionRate = GetConfigValue("cloak_consumptionrate");
}

void SIM_CamoflageShieldModule::SetShip(SIM_Ship& owner)
{
    // Each cloak starts the battle with a different charge.
    power = owner.GetBattle().GetRandom().Next() * maxPower;
    SIM_ShipModule::SetShip(owner);
}

void SIM_CamoflageShieldModule::ApplyAnomalies()
{
    // With enabled off, both update methods return at once and no fade can start.
    if (IsDisabledByScenario(SIM_AnomalyFlag::CLOAK_INOPERABLE))
    {
        enabled = false;
    }
}

void SIM_CamoflageShieldModule::SlowUpdate(float dt)
{
    if (!enabled || ship == nullptr)
    {
        return;
    }
    const bool retreating =
        ship->tacticalModule != nullptr && ship->tacticalModule->state == SIM_AIState::RETREAT;
    // One reason is enough: a ship at integrity 0.2 wants the cloak even in combat.
    const bool wantsCloak = ship->integrity < 0.25f || retreating || !ship->inCombat;
    // Acts only in the two settled states, so a ship that changes its mind during a fade finishes
    // it first.
    if (cloakState == SIM_CloakState::UNCLOAKED && power >= maxPower && wantsCloak)
    {
        cloakState = SIM_CloakState::CLOAKING;
        transitionTime = 0.0f;
        ship->PauseModulesForCloak();
    }
    else if (cloakState == SIM_CloakState::CLOAKED && !wantsCloak)
    {
        cloakState = SIM_CloakState::DECLOAKING;
        transitionTime = 0.0f;
    }
}

void SIM_CamoflageShieldModule::Update(const SIM_BattleFrame& frame)
{
    if (!enabled)
    {
        return;
    }
    const float dt = frame.frameTime;
    switch (cloakState)
    {
    case SIM_CloakState::CLOAKING:
    {
        transitionTime += dt;
        float t = transitionTime / kTransitionTime;
        // The frame that passes 3000 ms is drawn with t held at 1, so visibility ends at exactly
        // the settled value. Halfway, at 1500 ms, it is 1 - 0.45 = 0.55.
        if (t > 1.0f)
        {
            cloakState = SIM_CloakState::CLOAKED;
            t = 1.0f;
        }
        visibility = 1.0f - 0.9f * t;
        shimmer = Shimmer(t);
        break;
    }
    case SIM_CloakState::CLOAKED:
        // Power drains in this state alone; the fades neither use nor restore it. A store of 100
        // at a rate of 0.01 per ms lasts 10000 ms.
        power -= dt * consumptionRate;
        if (power <= 0.0f)
        {
            cloakState = SIM_CloakState::DECLOAKING;
            transitionTime = 0.0f;
        }
        visibility = 0.1f;
        break;
    case SIM_CloakState::DECLOAKING:
    {
        transitionTime += dt;
        float t = transitionTime / kTransitionTime;
        if (t > 1.0f)
        {
            cloakState = SIM_CloakState::UNCLOAKED;
            t = 1.0f;
            if (ship != nullptr)
            {
                ship->ResumeModulesAfterCloak();
            }
        }
        visibility = 0.1f + 0.9f * t;
        shimmer = Shimmer(t);
        break;
    }
    case SIM_CloakState::UNCLOAKED:
        // Capping at maxPower lets the store reach exactly the value that SlowUpdate requires for
        // the next cloak.
        power = std::min(power + dt * rechargeRate, maxPower);
        visibility = 1.0f;
        break;
    }
}
