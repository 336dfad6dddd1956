#pragma once
#include <cstdint>

// A ship's shield: down (from construction, and for good once its points are gone), up, or
// collapsed while its stability recovers.
enum class SIM_ShieldState : std::int32_t
{
    DOWN = 0,
    UP = 1,
    COLLAPSED = 2,
};
