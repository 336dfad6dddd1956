#pragma once
#include <cstdint>

// Where a limpet mine is in its life: in its launcher's rack, flying out, drifting around its
// own ship, chasing a fighter, or stuck to one.
enum class SIM_LimpetState : std::int32_t
{
    FREE = 0,
    LAUNCHING = 1,
    DRIFTING = 2,
    SEEKING = 3,
    ATTACHED = 4,
};
