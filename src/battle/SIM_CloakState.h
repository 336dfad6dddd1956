#pragma once
#include <cstdint>

// Where a cloak is in its cycle; the transitions each take 3000 ms of battle time.
enum class SIM_CloakState : std::int32_t
{
    CLOAKING = 0,
    CLOAKED = 1,
    DECLOAKING = 2,
    UNCLOAKED = 3,
};
