#pragma once
#include <cstdint>

#include "engine/GHook.h"

class SIM_Scenario;
struct SIM_BattleOutcome;

// The player's files a finished battle writes to (progress, honour, unlocks, usage flags).
// The battle only decides; the front end installs the side that writes, and the null answer
// writes nothing, so a battle runs headless without touching a record.
class SIM_BattleRecords
{
public:
    virtual ~SIM_BattleRecords() = default;

    // The battle ended with this outcome (its points not yet known); returns the honour
    // points the result earned. playerFleetCost is the player's deployed fleet's cost.
    virtual std::int32_t BookOutcome(const SIM_Scenario& scenario, const SIM_BattleOutcome& outcome,
                                     float playerFleetCost) = 0;
    // The battle screen was left, whatever the result.
    virtual void BookLeft(const SIM_Scenario& scenario, const SIM_BattleOutcome& outcome) = 0;
};

GHook<SIM_BattleRecords>& BattleRecordsHook();
