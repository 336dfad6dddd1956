#pragma once
#include <cstdint>
#include <string>

enum class SIM_ModuleDataType : std::int32_t
{
    INTEGER = 0,
    STRING = 1,
    DECIMAL = 2,
    BOOL = 3,
    DECIMAL_MULT = 4,
};

// One stat shown to the player for a module type; its value is the `config` value of the
// same name.
struct SIM_ModuleDataItem
{
    std::string name;
    SIM_ModuleDataType type = SIM_ModuleDataType::INTEGER;
    float multiplier = 0.0f;
};
