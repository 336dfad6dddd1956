/*
 * Adds up hull damage per design and per module type for the shots of the player's fleet, then
 * picks the highest and lowest total of each list. Build is the entry point: it feeds Add once per
 * list for every counted event and runs PickExtremes after the last one. The accessors therefore
 * show the battle given to the latest Build.
 */
#include "battleui/StatsSummaryTotals.h"

#include "battle/SIM_Ship.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"

namespace
{
constexpr const char* kStatsSummarySource = "GUI_StatsSummary";
}

void StatsSummaryTotals::Build(const std::vector<SIM_DamageEvent>& events,
                               const SIM_Fleet* playerFleet)
{
    // Old results go first, so a second Build does not add to the first, and a null fleet leaves
    // empty lists and no extremes.
    designs_.clear();
    modules_.clear();
    designExtremes_ = {};
    moduleExtremes_ = {};
    ReportAssertFailure(playerFleet != nullptr, kStatsSummarySource, 182);
    if (playerFleet == nullptr)
    {
        return;
    }
    for (const SIM_DamageEvent& event : events)
    {
        const SIM_Ship* attacker = event.attackerShip;
        if (attacker == nullptr || attacker->fleet != playerFleet)
        {
            continue;
        }
        ReportAssertFailure(event.attackerModuleType != nullptr, kStatsSummarySource, 198);
        ReportAssertFailure(attacker->design != nullptr, kStatsSummarySource, 200);
        if (event.attackerModuleType == nullptr || attacker->design == nullptr)
        {
            continue;
        }
        Add(designs_, attacker->design->name, event.hullDamage);
        Add(modules_, event.attackerModuleType->name, event.hullDamage);
    }
    moduleExtremes_ = PickExtremes(modules_);
    designExtremes_ = PickExtremes(designs_);
}

// Entries are matched by name alone, so two designs with the same name share one total. New names
// go to the end, which gives PickExtremes its order for ties.
void StatsSummaryTotals::Add(std::vector<Total>& totals, const std::string& name, float damage)
{
    for (Total& entry : totals)
    {
        if (entry.name == name)
        {
            entry.total += damage;
            return;
        }
    }
    totals.push_back({name, damage});
}

StatsSummaryTotals::Extremes StatsSummaryTotals::PickExtremes(const std::vector<Total>& totals)
{
    Extremes extremes;
    // Totals of 0 still beat this start value. For totals 300, 0 and 300 the first entry is the
    // most and the second the least.
    float best = -1.0f;
    float least = 100000.0f;
    for (const Total& entry : totals)
    {
        if (entry.total > best)
        {
            best = entry.total;
            extremes.most = entry.name;
            extremes.mostFound = true;
        }
        if (entry.total < least)
        {
            least = entry.total;
            extremes.least = entry.name;
            extremes.leastFound = true;
        }
    }
    return extremes;
}
