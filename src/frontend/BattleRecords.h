#pragma once
#include <cstdint>

#include "battle/SIM_BattleRecords.h"

// The player's files a finished battle writes: the usage flag of the result; on a victory the
// scenario beaten at its difficulty and, outside generated scenarios, the honour earned and
// the unlocks file; a tutorial counts as beaten once it is left.
class BattleRecords final : public SIM_BattleRecords
{
public:
    std::int32_t BookOutcome(const SIM_Scenario& scenario, const SIM_BattleOutcome& outcome,
                             float playerFleetCost) override;
    void BookLeft(const SIM_Scenario& scenario, const SIM_BattleOutcome& outcome) override;

    // The points a victory with a fleet of that cost earns over the best honour at the
    // scenario's difficulty (which it raises and saves); 0 when it is not better.
    static std::int32_t AwardHonour(const SIM_Scenario& scenario, float playerFleetCost);
};

// Installs the records for the rest of the run (the game does this at start-up).
void InstallBattleRecords();
