#pragma once
#include <array>
#include <cstdint>
#include <vector>

class SIM_ShipModule;

// One module's battle record, read by the module statistics window: what its shots did
// (event codes in the order they happened) and the damage it dealt to hulls, armour and
// shields; and, for the tables of a headless tournament, what a module that does not shoot
// did. Plain counters: nothing in battle reads them back.
class SIM_ModuleStats
{
public:
    enum EventCode : std::int32_t
    {
        SHOT_FIRED = 0,
        HIT = 1,
        MISSED = 2,
    };
    enum DamageKind : int
    {
        HULL = 0,
        ARMOUR = 1,
        SHIELD = 2,
    };

    explicit SIM_ModuleStats(SIM_ShipModule* owner) : owner(owner) {}
    virtual ~SIM_ModuleStats() = default;

    std::int32_t CountEvents(std::int32_t code) const;

    std::vector<std::int32_t> eventCodes;
    SIM_ShipModule* owner = nullptr;
    // Damage dealt to hulls, armour and shields (DamageKind order).
    std::array<float, 3> damage{};
    // Damage kept off its side or hit points given back: hits its shield or armour took,
    // the warheads of missiles it destroyed or jammed (or a scanner kept point defence on
    // instead of a decoy), shots that struck its decoy, hull hits crew quarters soaked, the
    // points it mended or recharged.
    float prevented = 0.0f;
    // Damage dealt by the fighters this bay launched (booked to their weapons as well).
    float wingDamage = 0.0f;
    // Damage other weapons dealt thanks to this module's bonus, on average (a painter's
    // missiles that could not miss).
    float bonusDamage = 0.0f;
    // Effects that are not damage: ECM shocks landed or resisted, limpets stuck on
    // fighters, ships caught by a tractor, missile submunitions seen through.
    std::int32_t effects = 0;
};
