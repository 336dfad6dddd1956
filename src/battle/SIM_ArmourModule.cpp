/*
 * Keeps the plating's remaining and maximum armour in step: hull bonuses and stacking change the
 * maximum and refill it, while hits and repairs move the remainder and set the health from the
 * two.
 */
#include "battle/SIM_ArmourModule.h"

#include <algorithm>

#include "battle/SIM_Ship.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"

SIM_ArmourModule::SIM_ArmourModule(SIM_ShipModuleType& type)
    : SIM_ShipModule(type), armour(GetConfigValue("maxdamageabsorbable")), maxArmour(armour)
{
}

void SIM_ArmourModule::Initialise()
{
    repairableFromZero = ship != nullptr && ship->GetHullClass() == SIM_ShipClass::FIGHTER;
}

void SIM_ArmourModule::ApplyHullBonus()
{
    SIM_ShipModule::ApplyHullBonus();
    const SIM_ShipHull* hull = ship && ship->design ? ship->design->hull : nullptr;
    if (hull != nullptr)
    {
        maxArmour += maxArmour * hull->GetBonusTotal(SIM_HullBonusKind::ARMOURBOOST);
    }
    armour = maxArmour;
}

void SIM_ArmourModule::SetStackEffectiveness(float factor)
{
    SIM_ShipModule::SetStackEffectiveness(factor);
    maxArmour *= stackFactor;
    armour = maxArmour;
}

void SIM_ArmourModule::Damage(float amount)
{
    SIM_ShipModule::Damage(amount);
    armour -= amount;
    if (armour < 0.0f)
    {
        armour = 0.0f;
        beingRepaired = false;
    }
    // Set after the base call so that the armour fraction stands: 30 off a full 40 leaves 10 and a
    // health of 0.25.
    healthRatio = maxArmour > 0.0f ? armour / maxArmour : 0.0f;
}

void SIM_ArmourModule::Repair(float amount)
{
    // Armour at zero is refused unless Initialise found a fighter, so Initialise has to run once
    // the ship is set.
    if (armour > 0.0f || repairableFromZero)
    {
        armour = std::min(armour + amount, maxArmour);
        SIM_ShipModule::Repair(amount);
    }
    healthRatio = maxArmour > 0.0f ? armour / maxArmour : 0.0f;
}
