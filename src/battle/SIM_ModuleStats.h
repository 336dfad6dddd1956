#pragma once
#include <array>
#include <cstdint>
#include <vector>

class SIM_ShipModule;

// One module's battle record, read by the module statistics window: what its shots did
// (event codes in the order they happened) and the damage it dealt to hulls, armour and
// shields. Only modules that shoot ever get entries.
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
};
