/*
 * Works out the figures shown for one ship, without keeping any state. Ratios reads the ship's
 * combat counters, while FateKey and TypeKey pick string table keys from its state, hull and
 * integrity. Targets gathers the ships it fired at from the damage events, and its result can be
 * handed to TopTargets for ranking and shortening.
 */
#include "battleui/ShipStatsFigures.h"

#include <algorithm>

#include "battle/SIM_Ship.h"
#include "battle/SIM_StatsDatabase.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"

std::array<float, ShipStatsFigures::kRatioCount>
ShipStatsFigures::Ratios(const SIM_ShipCombatStats& stats)
{
    std::array<float, kRatioCount> ratios{};
    // Without shots the division is skipped and the ratios keep their initial 0. With 40 shots
    // fired and 30 hits the first ratio is 0.75.
    if (stats.shotsFired > 0)
    {
        const auto fired = static_cast<float>(stats.shotsFired);
        ratios[0] = static_cast<float>(stats.hits) / fired;
        ratios[1] = static_cast<float>(stats.shotsDeflectedByEnemyArmour) / fired;
        ratios[2] = static_cast<float>(stats.shotsStoppedByEnemyShieldResistance) / fired;
        ratios[3] = static_cast<float>(stats.shotsAbsorbedByEnemyArmour) / fired;
        ratios[4] = static_cast<float>(stats.shotsAbsorbedByEnemyShields) / fired;
    }
    if (stats.shotsAtThisShip > 0)
    {
        const auto taken = static_cast<float>(stats.shotsAtThisShip);
        ratios[5] = static_cast<float>(stats.hitsTaken) / taken;
        ratios[6] = static_cast<float>(stats.hitsDeflectedByOwnArmour) / taken;
        ratios[7] = static_cast<float>(stats.hitsStoppedByOwnShieldResistance) / taken;
        ratios[8] = static_cast<float>(stats.hitsAbsorbedByOwnArmour) / taken;
        ratios[9] = static_cast<float>(stats.hitsAbsorbedByOwnShields) / taken;
    }
    return ratios;
}

std::string ShipStatsFigures::FateKey(const SIM_Ship& ship)
{
    // A ship that is still DYING already counts as destroyed. Other states are judged by integrity
    // alone, so a retreated ship at 0.6 reads as damaged.
    if (ship.state == SIM_ShipState::DESTROYED || ship.state == SIM_ShipState::DYING)
    {
        return "SHIPSTATS_FATE_DESTROYED";
    }
    return ship.integrity < 1.0f ? "SHIPSTATS_FATE_DAMAGED" : "SHIPSTATS_FATE_UNDAMAGED";
}

std::string ShipStatsFigures::TypeKey(const SIM_Ship& ship)
{
    const SIM_ShipHull* hull = ship.design != nullptr ? ship.design->hull : nullptr;
    // A ship without a design or hull is treated as a cruiser, the same answer as the default case
    // below.
    const SIM_ShipClass sizeClass = hull != nullptr ? hull->GetClass() : SIM_ShipClass::CRUISER;
    switch (sizeClass)
    {
    case SIM_ShipClass::FRIGATE:
        return "SHIPSTATS_FRIGATE";
    case SIM_ShipClass::FIGHTER:
        return "SHIPSTATS_FIGHTER";
    default:
        return "SHIPSTATS_CRUISER";
    }
}

std::vector<const SIM_Ship*> ShipStatsFigures::Targets(const SIM_Ship& ship,
                                                       const std::vector<SIM_DamageEvent>& events)
{
    std::vector<const SIM_Ship*> targets;
    for (const SIM_DamageEvent& event : events)
    {
        // Ships are matched by address. The hit flag is not looked at, so a ship that was only
        // missed is a target too.
        if (event.attackerShip == &ship && event.targetShip != nullptr)
        {
            SIM_StatsDatabase::AddShipOnce(targets, *event.targetShip);
        }
    }
    return targets;
}

std::vector<const SIM_Ship*> ShipStatsFigures::TopTargets(std::vector<const SIM_Ship*> targets)
{
    // The stable sort is what keeps ships of equal strength in the order they came in. The list is
    // taken by value, so the caller's own copy keeps its order.
    std::stable_sort(targets.begin(), targets.end(),
                     [](const SIM_Ship* a, const SIM_Ship* b)
                     { return a->strength > b->strength; });
    // Shrinks only: resizing a shorter list would pad it with null pointers, which GUI_TargetStats
    // would then dereference.
    if (targets.size() > kShownTargets)
    {
        targets.resize(kShownTargets);
    }
    return targets;
}
