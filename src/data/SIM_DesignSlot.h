#pragma once
#include <cstdint>
#include <utility>
#include <vector>

class SIM_ShipModuleType;

// A module placed in one slot of a design; position and turret points come from the hull.
struct SIM_DesignSlot
{
    SIM_ShipModuleType* moduleType = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t slotIndex = 0;
    std::vector<std::pair<float, float>> turretPoints;
};
