#pragma once
#include <cstdint>
#include <string>

// The ten kinds of spatial anomaly: three multipliers and seven flags, with their display
// texts from the string table.

enum class SIM_AnomalyMultiplier : std::int32_t
{
    SHIELD_STRENGTH_MULTIPLIER = 0,
    ENGINE_SPEED_MULTIPLIER = 1,
    WEAPON_RANGE_MULTIPLIER = 2,
};
inline constexpr int kAnomalyMultiplierCount = 3;

enum class SIM_AnomalyFlag : std::int32_t
{
    ENGINES_REQUIRED = 0,
    SHIELDS_INOPERABLE = 1,
    FIGHTERS_INOPERABLE = 2,
    CRUISERS_INOPERABLE = 3,
    CLOAK_INOPERABLE = 4,
    TRACTOR_INOPERABLE = 5,
    REPAIR_INOPERABLE = 6,
};
inline constexpr int kAnomalyFlagCount = 7;

// Kind names in enum order.
const char* GetAnomalyMultiplierName(int index);
const char* GetAnomalyFlagName(int index);
// -1 when the name is not a multiplier (flag) kind; exact comparison.
int FindAnomalyMultiplier(const std::string& name);
int FindAnomalyFlag(const std::string& name);

// Looks the display texts up once ("UI_" + kind name); later calls do nothing.
void InitAnomalyTypes();
// The display text of a kind, empty for any other name.
std::string GetAnomalyDisplayName(const std::string& kindName);
// Forgets the display texts (at shutdown, with the string table), so the next
// InitAnomalyTypes looks them up again.
void ReleaseAnomalyTypes();
