#pragma once
#include <cstdint>

// What a ship's AI is doing. 1 is not used.
enum class SIM_AIState : std::int32_t
{
    FIGHT = 0,
    RETREAT = 2,
    TO_CARRIER = 3,
    DOCKED = 4,
    ORDERED_RETREAT = 5,
};
