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
