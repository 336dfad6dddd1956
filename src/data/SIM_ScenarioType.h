/*
 * Tells apart three kinds of battle; SIM_Scenario starts as SKIRMISH.
 */
#pragma once
#include <cstdint>

enum class SIM_ScenarioType : std::int32_t
{
    SKIRMISH = 0,
    SURVIVAL = 1,
    TUTORIAL = 2,
};
