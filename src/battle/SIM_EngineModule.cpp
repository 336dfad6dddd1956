/*
 * Keeps two figures: baseThrust, which bonuses and stacking change for good, and thrust, which is
 * derived from it by health.
 */
#include "battle/SIM_EngineModule.h"

#include "battle/SIM_Ship.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"

SIM_EngineModule::SIM_EngineModule(SIM_ShipModuleType& type)
    : SIM_ShipModule(type), baseThrust(GetConfigValue("thrust")), thrust(baseThrust)
{
}

void SIM_EngineModule::ApplyHullBonus()
{
    SIM_ShipModule::ApplyHullBonus();
    const SIM_ShipHull* hull = ship && ship->design ? ship->design->hull : nullptr;
    if (hull != nullptr)
    {
        // Compounds with each call: 100 with a bonus of 0.2 becomes 120, and a second call would
        // make it 144.
        baseThrust += baseThrust * hull->GetBonusTotal(SIM_HullBonusKind::SPEEDBOOST);
    }
    thrust = baseThrust;
}

void SIM_EngineModule::SetStackEffectiveness(float factor)
{
    SIM_ShipModule::SetStackEffectiveness(factor);
    // Also lasting, so a repeated call scales the already scaled value.
    baseThrust *= stackFactor;
    thrust = baseThrust;
}

void SIM_EngineModule::SlowUpdate(float dt)
{
    // At half health the factor is 0.625, so a base of 100 gives 62.5. dt plays no part, which
    // lets Damage pass 0.
    thrust = baseThrust * (0.25f + 0.75f * healthRatio);
}

void SIM_EngineModule::Damage(float amount)
{
    SIM_ShipModule::Damage(amount);
    // At once, so the ship's next recomputation sees the lowered thrust.
    SlowUpdate(0.0f);
}
