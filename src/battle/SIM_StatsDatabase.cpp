/*
 * Appends damage events and strength samples to two growing lists, refusing a repeated event or
 * ship.
 */
#include "battle/SIM_StatsDatabase.h"

#include <algorithm>

#include "engine/MathFunctions.h"

void SIM_StatsDatabase::AddDamageEvent(SIM_DamageEvent& event, float clock)
{
    if (event.recorded)
    {
        return;
    }
    // Both fields are set before the copy is taken, so the stored event carries its time and flag
    // too.
    event.time = clock;
    event.recorded = true;
    events_.push_back(event);
}

void SIM_StatsDatabase::AddStrengthSample(float player, float enemy, float clock)
{
    samples_.push_back(StrengthSample{TruncateToInt(player), TruncateToInt(enemy), clock});
}

void SIM_StatsDatabase::Clear()
{
    events_.clear();
    samples_.clear();
}

void SIM_StatsDatabase::AddShipOnce(std::vector<const SIM_Ship*>& ships, const SIM_Ship& ship)
{
    if (std::find(ships.begin(), ships.end(), &ship) == ships.end())
    {
        ships.push_back(&ship);
    }
}
