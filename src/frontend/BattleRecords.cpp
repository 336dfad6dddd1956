/*
 * Books a finished battle into the usage flags and the high scores. The result picks the path: a
 * victory marks the scenario beaten, and for a scenario that is not generated the gain over the
 * best honour is added to the player's points. Tutorials take a separate path when they are left,
 * whatever the outcome was.
 */
#include "frontend/BattleRecords.h"

#include "app/APP_UsageMetrics.h"
#include "battle/SIM_BattleOutcome.h"
#include "data/SIM_HighScores.h"
#include "data/SIM_Scenario.h"
#include "engine/MathFunctions.h"

std::int32_t BattleRecords::BookOutcome(const SIM_Scenario& scenario,
                                        const SIM_BattleOutcome& outcome, float playerFleetCost)
{
    if (outcome.result == SIM_BattleResult::DEFEAT)
    {
        GetUsageMetrics().SetFlag(scenario.name + "_lost", true);
        return 0;
    }
    if (outcome.result != SIM_BattleResult::VICTORY)
    {
        return 0; // a retreat books nothing
    }
    GetUsageMetrics().SetFlag(scenario.name + "_won", true);
    SIM_HighScores& records = GetHighScores();
    if (SIM_ScenarioProgress* progress = records.GetProgress(scenario))
    {
        // A reference into the progress record, so the assignment below changes the record itself;
        // a repeated win skips the save.
        bool& beaten = progress->Beaten(scenario.difficulty);
        if (!beaten)
        {
            beaten = true;
            records.SaveProgress();
        }
    }
    if (scenario.IsGenerated())
    {
        return 0;
    }
    const std::int32_t points = AwardHonour(scenario, playerFleetCost);
    // The best honour is already raised and saved by now; the points total is stored separately.
    records.SetPoints(records.GetPoints() + points);
    records.SaveUnlocks();
    return points;
}

std::int32_t BattleRecords::AwardHonour(const SIM_Scenario& scenario, float playerFleetCost)
{
    const std::int32_t honour = scenario.fleetcostlimit - TruncateToInt(playerFleetCost);
    SIM_ScenarioProgress* progress = GetHighScores().GetProgress(scenario);
    if (progress == nullptr)
    {
        return 0;
    }
    std::int32_t& best = progress->HighestHonour(scenario.difficulty);
    if (honour <= best)
    {
        return 0;
    }
    // Pays the improvement alone: with a limit of 10000, a fleet costing 7500.9 and a best of
    // 2000, honour is 2500 and 500 points are earned.
    const std::int32_t points = honour - best;
    best = honour;
    GetHighScores().SaveProgress();
    return points;
}

void BattleRecords::BookLeft(const SIM_Scenario& scenario, const SIM_BattleOutcome& outcome)
{
    if (scenario.GetType() != SIM_ScenarioType::TUTORIAL)
    {
        return;
    }
    if (SIM_ScenarioProgress* progress = GetHighScores().GetProgress(scenario))
    {
        progress->Beaten(scenario.difficulty) = true;
        GetHighScores().SaveProgress();
    }
}

void InstallBattleRecords()
{
    // Static, so the pointer given to the hook stays valid after this call.
    static BattleRecords records;
    BattleRecordsHook().Install(&records);
}
