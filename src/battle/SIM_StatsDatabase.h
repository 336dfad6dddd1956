#pragma once
#include <cstdint>
#include <vector>

#include "battle/SIM_DamageEvent.h"

class SIM_Ship;

// The battle's statistics as the statistics screens read them after the battle: every shot
// at a ship with what stopped it, in the order they were recorded, and both fleets' strength
// sampled over time. One per battle, cleared at each set-up.
class SIM_StatsDatabase
{
public:
    struct StrengthSample
    {
        std::int32_t player = 0;
        std::int32_t enemy = 0;
        float clock = 0.0f;
    };

    virtual ~SIM_StatsDatabase() = default;

    // Keeps a copy of the event stamped with the clock and marks the event recorded; an
    // event already recorded is not kept again.
    void AddDamageEvent(SIM_DamageEvent& event, float clock);
    // Strengths are kept as their whole parts.
    void AddStrengthSample(float player, float enemy, float clock);
    void Clear();
    // Appends the ship unless the list already holds it.
    static void AddShipOnce(std::vector<const SIM_Ship*>& ships, const SIM_Ship& ship);

    const std::vector<SIM_DamageEvent>& DamageEvents() const { return events_; }
    const std::vector<StrengthSample>& StrengthSamples() const { return samples_; }

private:
    std::vector<SIM_DamageEvent> events_;
    std::vector<StrengthSample> samples_;
};
