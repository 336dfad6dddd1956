#pragma once
#include <cstdint>

enum class SIM_HullBonusKind : std::int32_t
{
    ARMOURBOOST = 0,
    SHIELDBOOST = 1,
    SPEEDBOOST = 2,
    INTEGRITYBOOST = 3,
    POWERBOOST = 4,
    COSTBOOST = 5,
};

inline constexpr int kHullBonusKindCount = 6;

// A percentage bonus of a hull as a fraction: 0.1 is 10 %.
struct SIM_HullBonus
{
    SIM_HullBonusKind kind = SIM_HullBonusKind::ARMOURBOOST;
    float value = 0.0f;
};
