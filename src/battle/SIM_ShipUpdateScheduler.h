#pragma once
#include <array>

#include "battle/SIM_UpdateBucket.h"

class SIM_Battle;
class SIM_Ship;
struct SIM_BattleFrame;

// Gives every ship in battle its per-frame update and spreads the slow updates (every 200 ms
// of battle time) over ten groups whose phases are 20 ms apart, so a frame pays for about a
// tenth of the fleet's slow work. Destroyed ships leave the battle's lists here, at the end
// of the update, so no list changes while it is walked.
class SIM_ShipUpdateScheduler
{
public:
    static constexpr int kBucketCount = 10;
    static constexpr float kSlowInterval = 200.0f;

    explicit SIM_ShipUpdateScheduler(SIM_Battle& battle);

    void Update(const SIM_BattleFrame& frame);
    void UpdateBucket(int index, float dt);
    void AddShip(SIM_Ship& ship);
    void Rebuild();
    // Takes the ship out of its bucket (the ship is being deleted).
    void Forget(const SIM_Ship& ship);
    // Accumulators back to their starting phases (a new battle).
    void ResetPhases();

    std::array<SIM_UpdateBucket, kBucketCount> buckets;
    int nextBucket = 0;

private:
    SIM_Battle& battle_;
};
