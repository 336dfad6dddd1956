#pragma once
#include <cstdint>

// Size class of hulls and module types.
enum class SIM_ShipClass : std::int32_t
{
    CRUISER = 0,
    FRIGATE = 1,
    FIGHTER = 2,
};
