#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "data/SIM_SlotType.h"

// A place on a hull where one module goes, with the points where its turrets are drawn.
struct SIM_HullSlot
{
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t index = 0;
    std::vector<std::pair<float, float>> turretPoints;
    SIM_SlotType type = SIM_SlotType::STANDARD;
};
