#pragma once
#include <cstdint>

enum class SIM_BattleState : std::int32_t
{
    FIGHTING = 0,
    ENDED = 1,      // the end-of-battle screen is shown
    STATISTICS = 2, // the player moved on to the statistics screens
};

enum class SIM_BattleResult : std::int32_t
{
    VICTORY = 0,
    DEFEAT = 1,
    RETREAT = 2,
};

// Which rule ended a battle, for the screens that say why it was won or lost.
enum class SIM_BattleEndReason : std::int32_t
{
    NONE = 0,         // still fighting, or ended from outside (left early, a survival wave)
    FLEET_BROKEN = 1, // a fleet fell below a tenth of its strength
    LULL = 2,         // a minute without a kill, one side below half the other's strength
    NO_CAPITALS = 3,  // one side had no capital ship left
};
