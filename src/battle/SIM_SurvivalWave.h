#pragma once
#include <cstdint>
#include <string>

// One wave of a survival scenario: its fleet file and the strength that calls it in.
struct SIM_SurvivalWave
{
    std::int32_t index = 0;
    float strength = 0.0f;
    std::string deploymentName;
};
