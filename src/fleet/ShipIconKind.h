#pragma once
#include <cstdint>

// What a picker icon stands for.
enum class ShipIconKind : std::int32_t
{
    ChangeRace = 0,
    Design = 1,
    NewDesign = 2,
};
