#pragma once
#include <cstdint>

// Where a module may go: a module slot or a turret slot (a "hardpoint" in the game's texts).
enum class SIM_SlotType : std::int32_t
{
    STANDARD = 0,
    TURRET = 1,
};
