/*
 * Links each anomaly kind name to its index and to a display text that is looked up once and then
 * kept. The name tables serve both directions: an index picks a name, and a linear search turns a
 * name back into an index. InitAnomalyTypes must run before GetAnomalyDisplayName gives any text,
 * and ReleaseAnomalyTypes returns everything to the unfilled state.
 */
#include "data/AnomalyTypes.h"

#include "engine/StringTable.h"

#include <array>

namespace
{
// Position is the enum value, so the order must follow SIM_AnomalyMultiplier.
constexpr const char* kMultiplierNames[kAnomalyMultiplierCount] = {
    "SHIELD_STRENGTH_MULTIPLIER", "ENGINE_SPEED_MULTIPLIER", "WEAPON_RANGE_MULTIPLIER"};
constexpr const char* kFlagNames[kAnomalyFlagCount] = {
    "ENGINES_REQUIRED", "SHIELDS_INOPERABLE", "FIGHTERS_INOPERABLE", "CRUISERS_INOPERABLE",
    "CLOAK_INOPERABLE", "TRACTOR_INOPERABLE", "REPAIR_INOPERABLE"};

struct AnomalyTexts
{
    bool filled = false;
    std::array<std::string, kAnomalyMultiplierCount> multipliers;
    std::array<std::string, kAnomalyFlagCount> flags;
};

// One shared cache, built on the first call.
AnomalyTexts& Texts()
{
    static AnomalyTexts texts;
    return texts;
}
} // namespace

const char* GetAnomalyMultiplierName(int index)
{
    return index >= 0 && index < kAnomalyMultiplierCount ? kMultiplierNames[index] : "";
}

const char* GetAnomalyFlagName(int index)
{
    return index >= 0 && index < kAnomalyFlagCount ? kFlagNames[index] : "";
}

int FindAnomalyMultiplier(const std::string& name)
{
    for (int i = 0; i < kAnomalyMultiplierCount; ++i)
    {
        if (name == kMultiplierNames[i])
        {
            return i;
        }
    }
    return -1;
}

int FindAnomalyFlag(const std::string& name)
{
    for (int i = 0; i < kAnomalyFlagCount; ++i)
    {
        if (name == kFlagNames[i])
        {
            return i;
        }
    }
    return -1;
}

void InitAnomalyTypes()
{
    AnomalyTexts& texts = Texts();
    if (texts.filled)
    {
        return;
    }
    for (int i = 0; i < kAnomalyMultiplierCount; ++i)
    {
        texts.multipliers[i] = GetString(std::string("UI_") + kMultiplierNames[i]);
    }
    for (int i = 0; i < kAnomalyFlagCount; ++i)
    {
        texts.flags[i] = GetString(std::string("UI_") + kFlagNames[i]);
    }
    // Set last, once both tables are complete.
    texts.filled = true;
}

std::string GetAnomalyDisplayName(const std::string& kindName)
{
    // A known kind still reads as empty here until InitAnomalyTypes has run.
    const AnomalyTexts& texts = Texts();
    int flag = FindAnomalyFlag(kindName);
    if (flag >= 0)
    {
        return texts.flags[flag];
    }
    int multiplier = FindAnomalyMultiplier(kindName);
    if (multiplier >= 0)
    {
        return texts.multipliers[multiplier];
    }
    return {};
}

void ReleaseAnomalyTypes()
{
    // The fresh struct also resets the filled flag, without which the next InitAnomalyTypes would
    // return early.
    Texts() = AnomalyTexts{};
}
