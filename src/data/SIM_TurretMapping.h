#pragma once
#include <cstdint>
#include <string>

// How a race draws one generic turret key: sprite name, texture and frame of a 64-cell sheet.
struct SIM_TurretMapping
{
    std::string key;
    std::string sprite;
    std::string texture;
    std::int32_t frame = 0;
};
