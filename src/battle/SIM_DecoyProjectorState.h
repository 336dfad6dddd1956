/*
 * Names the two phases that a decoy projector's charge cycle alternates between.
 */
#pragma once
#include <cstdint>

enum class SIM_DecoyProjectorState : std::int32_t
{
    CHARGING = 0,
    DEPLOYED = 1,
};
