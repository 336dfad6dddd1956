#pragma once
#include <cstdint>
#include <vector>

#include "engine/GSlotPool.h"

class SIM_Ship;

// One order the player gives a ship of the player's fleet in battle (with direct control),
// or one of the few things the screen decides that change the battle (STOP_BULLET).
// It reaches the simulation as an input of a battle frame: the battle carries it out at the
// start of that frame's step and keeps it in its list of orders given, so a battle with
// orders replays exactly from its seed and that list. Ships are named by their battle
// handles, which a replay of the same seed hands out the same way.
struct SIM_BattleOrder
{
    enum class Kind
    {
        // Every weapon of the ship that takes manual targets fires at the target only.
        FIRE,
        // The listed weapons fire at the target only; without a target they choose their own
        // again.
        FIRE_WEAPONS,
        // The ship flies to the point (x, y).
        MOVE,
        // Every weapon of the ship drops its fire order.
        CANCEL_FIRE,
        // The ship drops its move order.
        CANCEL_MOVE,
        // The crew reports an order cancelled.
        REPORT_CANCELLED,
        // Not the player's: a bullet that was to miss met an asteroid the screen shows (the
        // drawn battle's spare-time test) and ends without a miss record. The bullet is slot
        // weapons[1] of the pool of the ship's targeted module weapons[0]; the ship may be
        // on either side. Kept with the orders so a drawn battle replays exactly.
        STOP_BULLET,
    };

    Kind kind = Kind::MOVE;
    GSlotPool<SIM_Ship>::Handle ship{};
    GSlotPool<SIM_Ship>::Handle target{};
    float x = 0.0f;
    float y = 0.0f;
    // FIRE_WEAPONS: indexes into the ship's targeted modules.
    std::vector<std::int32_t> weapons;

    friend bool operator==(const SIM_BattleOrder&, const SIM_BattleOrder&) = default;
};

// An order as the battle carried it out: in the step numbered frame (the first step after the
// set-up is 0).
struct SIM_GivenOrder
{
    std::uint64_t frame = 0;
    SIM_BattleOrder order;

    friend bool operator==(const SIM_GivenOrder&, const SIM_GivenOrder&) = default;
};
