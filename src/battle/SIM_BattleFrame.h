#pragma once
#include <vector>

#include "battle/SIM_BattleOrder.h"

// What one battle frame hands the simulation: the battle screen computes it (or a test or
// benchmark makes it), the step routine reads it. Nothing in the simulation reads a clock or
// the screen for these.
struct SIM_BattleFrame
{
    // Milliseconds of battle time in this frame: elapsed ms x battle speed x 0.4; 0 paused.
    float frameTime = 0.0f;
    // The battle clock after this frame's time was added.
    float clock = 0.0f;
    // frameTime / 12: per-frame motion is given per 12 ms of battle time.
    float frameFactor = 0.0f;
    bool paused = false;
    // Share of the last frame left before its pace (above 0 when the frame had time to spare).
    float spareTime = 0.0f;
    // Option flags the battle screen copies from the options.
    bool comms = true;
    bool repairBots = true;
    bool turrets = true;
    bool fancyBeams = true;
    // Side values of the score bars (current / total strength), refreshed by the step.
    float playerScore = 0.0f;
    float enemyScore = 0.0f;
    // Set when the battle screen hands in the values its score bars last drew (the
    // stalemate test reads those); else the step works them out itself.
    bool scoresFromBars = false;
    // The player's orders given since the last step: the step carries them out first, in
    // this order, and empties the list.
    std::vector<SIM_BattleOrder> orders;

    // The next frame after this one: elapsed real milliseconds at a battle speed.
    SIM_BattleFrame Next(float elapsedMs, float battleSpeed) const
    {
        SIM_BattleFrame next = *this;
        next.frameTime = paused ? 0.0f : elapsedMs * battleSpeed * 0.4f;
        next.clock = clock + next.frameTime;
        next.frameFactor = next.frameTime / 12.0f;
        return next;
    }
};
