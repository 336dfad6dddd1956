#pragma once
#include <cstdint>

// How a plasma torpedo looks: two layered spinning sprites, a particle cloud in a large halo,
// or one sprite of its own texture.
enum class SIM_PlasmaStyle : std::int32_t
{
    STANDARD = 0,
    FRAGMENTED = 1,
    CUSTOM = 2,
};
