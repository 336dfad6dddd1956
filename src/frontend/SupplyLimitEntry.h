#pragma once
#include <cstdint>

class SIM_ShipModuleType;

// The supply-limit editor's working copy of one module type's limit: -1 for none, else 0 to
// 100. The scenario only takes the copies on SAVE.
struct SupplyLimitEntry
{
    SIM_ShipModuleType* moduleType = nullptr;
    std::int32_t limit = -1;
};
