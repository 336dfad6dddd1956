#pragma once
#include <cstdint>
#include <string>

// A module of a ship that has been in battle: its type, how much of it is left (1 whole,
// 0 wrecked) and the slot it sits in. Campaign ships carry these into the ship details.
struct DeployedModuleRecord
{
    std::string moduleTypeName;
    float condition = 1.0f;
    std::int32_t slotIndex = -1;
};
