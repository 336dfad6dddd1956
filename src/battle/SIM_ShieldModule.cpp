/*
 * Keeps one generator's points, maximum and online flag. The setup passes scale the maximum by
 * hull bonus, scenario anomalies and stacking, and each ends with the points equal to the new
 * maximum, so they belong before the module's first hit. In battle SlowUpdate adds points and
 * Drain removes them, and both then have the ship's shield recalculate.
 */
#include "battle/SIM_ShieldModule.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_Shield.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/ErrorFunctions.h"

SIM_ShieldModule::SIM_ShieldModule(SIM_ShipModuleType& type)
    : SIM_ShipModule(type), maxShieldPoints(GetConfigValue("shieldpoints")),
      shieldPoints(maxShieldPoints), resistance(GetConfigValue("resistance")),
      rechargeRate(GetConfigValue("recharge_rate"))
{
}

void SIM_ShieldModule::ApplyHullBonus()
{
    SIM_ShipModule::ApplyHullBonus();
    const SIM_ShipHull* hull = ship && ship->design ? ship->design->hull : nullptr;
    if (hull != nullptr)
    {
        // The bonus is a fraction added on top: 200 points with a total of 0.25 become 250.
        maxShieldPoints += maxShieldPoints * hull->GetBonusTotal(SIM_HullBonusKind::SHIELDBOOST);
    }
    shieldPoints = maxShieldPoints;
}

void SIM_ShieldModule::ApplyAnomalies()
{
    if (IsDisabledByScenario(SIM_AnomalyFlag::SHIELDS_INOPERABLE))
    {
        online = false;
        maxShieldPoints = 0.0f;
        shieldPoints = 0.0f;
        return;
    }
    const SIM_Scenario* scenario = ship ? ship->GetBattle().GetScenario() : nullptr;
    VLT_ASSERT(scenario != nullptr);
    if (scenario != nullptr)
    {
        maxShieldPoints *=
            scenario->GetMultiplier(SIM_AnomalyMultiplier::SHIELD_STRENGTH_MULTIPLIER);
    }
    shieldPoints = maxShieldPoints;
}

void SIM_ShieldModule::SetStackEffectiveness(float factor)
{
    SIM_ShipModule::SetStackEffectiveness(factor);
    // Scales the current maximum, not the configured one: a stackFactor of 0.5 turns 100 points
    // into 50, and a second call would leave 25.
    maxShieldPoints *= stackFactor;
    shieldPoints = maxShieldPoints;
}

void SIM_ShieldModule::SlowUpdate(float dt)
{
    if (!online)
    {
        return;
    }
    if (shieldPoints < maxShieldPoints)
    {
        shieldPoints = std::min(shieldPoints + rechargeRate * dt, maxShieldPoints);
    }
    if (ship != nullptr && ship->shield)
    {
        ship->shield->Recalculate();
    }
}

void SIM_ShieldModule::Drain(float amount)
{
    shieldPoints -= amount;
    if (shieldPoints <= 0.0f)
    {
        shieldPoints = 0.0f;
        // Offline is what makes the loss last: SlowUpdate returns early from now on and adds
        // nothing.
        online = false;
    }
    if (ship != nullptr && ship->shield)
    {
        ship->shield->Recalculate();
    }
}

float SIM_ShieldModule::GetStrengthRatio() const
{
    if (maxShieldPoints <= 0.0f)
    {
        return 0.0f;
    }
    return std::clamp(shieldPoints / maxShieldPoints, 0.0f, 1.0f);
}
