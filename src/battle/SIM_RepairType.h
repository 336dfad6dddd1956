#pragma once
#include <cstdint>

// What a repair module mends: any module of its ship, or only the armour.
enum class SIM_RepairType : std::int32_t
{
    ANY = 0,
    ARMOR = 1,
};
