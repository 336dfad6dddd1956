/*
 * The values index the per-difficulty arrays of SIM_ScenarioProgress, which hold three elements.
 */
#pragma once
#include <cstdint>

enum class SIM_ScenarioDifficulty : std::int32_t
{
    EASY = 0,
    MEDIUM = 1,
    HARD = 2,
};
