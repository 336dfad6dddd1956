#pragma once
#include <cstdint>

// A ship's combat counters, read by the statistics screens: what its own shots did and what
// became of the shots at it.
struct SIM_ShipCombatStats
{
    std::int32_t shotsFired = 0;
    std::int32_t misses = 0;
    std::int32_t hits = 0;
    std::int32_t shotsAtThisShip = 0;
    std::int32_t shotsStoppedByEnemyShieldResistance = 0;
    std::int32_t shotsDeflectedByEnemyArmour = 0;
    std::int32_t shotsAbsorbedByEnemyShields = 0;
    std::int32_t shotsAbsorbedByEnemyArmour = 0;
    std::int32_t hitsTaken = 0;
    std::int32_t hitsStoppedByOwnShieldResistance = 0;
    std::int32_t hitsDeflectedByOwnArmour = 0;
    std::int32_t hitsAbsorbedByOwnShields = 0;
    std::int32_t hitsAbsorbedByOwnArmour = 0;
};
