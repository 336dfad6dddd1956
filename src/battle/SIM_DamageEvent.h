#pragma once
#include <cstdint>

class SIM_Ship;
class SIM_ShipModuleType;

// One shot at a ship as the statistics keep it: what it was worth and where it was stopped.
// Made per hit by the ship's damage handling (and per miss by the weapons); the amounts are
// filled by the shield, the armour and the hull as the shot passes them.
struct SIM_DamageEvent
{
    const SIM_ShipModuleType* attackerModuleType = nullptr;
    const SIM_Ship* targetShip = nullptr;
    const SIM_Ship* attackerShip = nullptr;
    float damage = 0.0f;
    // Stopped because the shield's resistance beat the shot's shield penetration.
    float shieldDeflected = 0.0f;
    float shieldAbsorbed = 0.0f;
    // Stopped because the armour beat the shot's armour penetration.
    float armourDeflected = 0.0f;
    float armourAbsorbed = 0.0f;
    float hullDamage = 0.0f;
    // 1 for a hit, 0 for a missed shot.
    std::int32_t hit = 1;
    float time = 0.0f;
    bool recorded = false;
};
