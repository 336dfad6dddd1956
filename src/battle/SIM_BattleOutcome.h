#pragma once
#include <cstdint>
#include <vector>

#include "battle/SIM_BattleState.h"
#include "battle/SIM_ShipOutcome.h"

// What a battle session hands back when its battle ends, read before anything is released:
// the result, the honour points the victory earned, the battle clock and every ship's line
// (player side first, each side in creation order; decoys are not ships of a fleet).
struct SIM_BattleOutcome
{
    bool ended = false;
    SIM_BattleResult result = SIM_BattleResult::DEFEAT;
    std::int32_t points = 0;
    float clock = 0.0f;
    std::vector<SIM_ShipOutcome> ships;

    bool operator==(const SIM_BattleOutcome&) const = default;
};
