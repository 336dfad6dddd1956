#pragma once
#include <cstdint>

// Where a ship is in its life in battle.
enum class SIM_ShipState : std::int32_t
{
    WARPING = 0, // warping in or out
    ACTIVE = 1,
    DYING = 2,
    RETREATED = 3,
    DESTROYED = 4,
};
