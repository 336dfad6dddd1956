#pragma once
#include <array>
#include <string>
#include <vector>

#include "battle/SIM_DamageEvent.h"
#include "battle/SIM_ShipCombatStats.h"

class SIM_Ship;

// What the ship details show of one ship, worked out from its counters and the battle's
// damage events: the ten attack and defence ratios, its type and fate, and its targets.
class ShipStatsFigures
{
public:
    static constexpr int kRatioCount = 10;
    static constexpr std::size_t kShownTargets = 10;

    // 0..4 of its own shots (hit, reflected by armour, reflected by shields, absorbed by
    // armour, absorbed by shields), 5..9 the same of the shots at it; 0 without shots.
    static std::array<float, kRatioCount> Ratios(const SIM_ShipCombatStats& stats);
    // "destroyed" only for a ship that was destroyed; a retreated ship reads damaged or
    // undamaged by its hull.
    static std::string FateKey(const SIM_Ship& ship);
    static std::string TypeKey(const SIM_Ship& ship);
    // The distinct ships it shot at, in the order of the first recorded shot at each.
    static std::vector<const SIM_Ship*> Targets(const SIM_Ship& ship,
                                                const std::vector<SIM_DamageEvent>& events);
    // The targets with the most maximum hit points, largest first, ties in shot order; at
    // most ten.
    static std::vector<const SIM_Ship*> TopTargets(std::vector<const SIM_Ship*> targets);
};
