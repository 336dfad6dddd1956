#pragma once
#include <cstdint>
#include <string>

// A module type name with a count: a scenario's limit on that module, or a fleet's use of it.
struct SIM_SupplyLimit
{
    SIM_SupplyLimit() = default;
    SIM_SupplyLimit(std::string moduleName, std::int32_t n) : name(std::move(moduleName)), count(n)
    {
    }

    std::string name;
    std::int32_t count = 0;
};
