#pragma once

class SIM_Battle;
class SIM_Ship;
class SIM_ShipModule;

// Blast damage to every ship within a radius: the flak burst of a bullet weapon, and the
// explosion of a destroyed ship.
class SIM_AreaOfEffect
{
public:
    // A flak burst as its weapon gives it: the radius (aoe_radius) and the damage (aoe_scalar
    // x the weapon's damage), with the weapon's penetrations.
    struct Burst
    {
        float radius = 0.0f;
        float damage = 0.0f;
        float armourPenetration = 0.0f;
        float shieldPenetration = 0.0f;
    };

    // The full damage to every ship in battle within the radius of (x, y) but the excluded
    // one, bypassing shields.
    static void ApplyAreaDamage(SIM_Battle& battle, SIM_ShipModule* module, const Burst& burst,
                                const SIM_Ship* excluded, float x, float y);
    // The destroyed ship's power as damage to the ships within its hull's width, falling
    // with the squared distance; frigates take half, fighters nothing.
    static void ApplyShipExplosion(SIM_Ship& ship);
};
