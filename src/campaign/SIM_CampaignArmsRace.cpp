/*
 * Converts a player victory won with more force than the target called for into fearBoost on the
 * worlds around it. OnBattleWon measures the excess and SpreadFear distributes it by hop count;
 * UpdateFleetSize of each world later turns the boost into a larger fleet.
 */
#include "campaign/SIM_CampaignArmsRace.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_CampaignState.h"
#include "engine/TextFunctions.h"

#include <algorithm>
#include <cmath>

void SIM_CampaignArmsRace::OnBattleWon(SIM_CampaignState& state,
                                       const SIM_CampaignPendingBattle& battle, float multiplier,
                                       bool won)
{
    if (!won || !battle.target)
    {
        return;
    }
    float sum = 0.0f;
    for (const SIM_CampaignFleet* fleet : battle.fleets)
    {
        sum += fleet->totalCost;
    }
    const int level = state.difficulty.level;
    // Level 0 lowers the bar for causing fear and level 2 raises it. For an enemy fleet cost of
    // 4000 the bar is 3000, 4000 or 5000, so player fleets worth 4500 leave an excess of 1500, 500
    // or none.
    const float factor = level == 0 ? 0.75f : (level == 2 ? 1.25f : 1.0f);
    const int base = static_cast<int>(static_cast<float>(battle.target->enemyFleetCost) * factor);
    const float excess = sum - static_cast<float>(base);
    if (excess > 0.0f)
    {
        SpreadFear(state, multiplier, excess, *battle.target);
    }
}

void SIM_CampaignArmsRace::SpreadFear(SIM_CampaignState& state, float multiplier, float amount,
                                      const SIM_CampaignEncounter& battleWorld)
{
    if (state.difficulty.current < 0.55f)
    {
        state.debugLog.Log("Spread of fear ignored because we are way behind schedule");
        return;
    }
    state.debugLog.Log(
        FormatText("Spreading Fear: %.2f from %s", amount, battleWorld.DisplayName().c_str()));
    for (SIM_CampaignEncounter* world : state.Worlds())
    {
        const int hops = world->GetHopCount(&battleWorld);
        if (hops >= 1000)
        {
            continue;
        }
        // The battle world takes the full amount and each hop multiplies it once more: 2000 at a
        // multiplier of 0.5 gives 1000 one hop away and 500 at two. Shares add to fear already
        // there.
        const float share =
            hops <= 0 ? amount : amount * std::pow(multiplier, static_cast<float>(hops));
        world->aiManager->fearBoost = std::max(world->aiManager->fearBoost + share, 0.0f);
    }
}
