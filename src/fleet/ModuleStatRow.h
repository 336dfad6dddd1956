#pragma once
#include <string>

#include "data/SIM_ModuleDataItem.h"

class SIM_ShipModuleType;

// One module type's line in the module comparison: its figure for the compared statistic
// and that figure as a share of the largest one.
struct ModuleStatRow
{
    std::string name;
    float value = 0.0f;
    float fraction = 0.0f;
    std::string key;
    SIM_ModuleDataType dataType = SIM_ModuleDataType::INTEGER;
    float multiplier = 0.0f;
    const SIM_ShipModuleType* moduleType = nullptr;
};
