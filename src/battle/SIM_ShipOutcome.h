#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "battle/SIM_ModuleDamage.h"

// How one ship left a battle.
enum class SIM_ShipFate : std::int32_t
{
    ALIVE = 0,
    DESTROYED = 1,
    RETREATED = 2,
    CAPTURED = 3,
};

// One ship's line of a battle's outcome: which side, its shipid (every fighter of a squadron
// shares its record's shipid), its fate, hull integrity, each module's health by slot, and
// the damage its modules dealt to hulls, armour and shields (a campaign ship's log keeps it).
struct SIM_ShipOutcome
{
    bool playerSide = true;
    std::int32_t shipid = -1;
    SIM_ShipFate fate = SIM_ShipFate::ALIVE;
    float integrity = 1.0f;
    std::vector<SIM_ModuleDamage> modules;
    std::array<float, 3> damageDealt{};

    bool operator==(const SIM_ShipOutcome&) const = default;
};
