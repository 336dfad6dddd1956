/*
 * Runs the AI's turn decisions for one world, using the strength of the worlds linked to it.
 * CheckForAttacks turns the balance of forces into a threat, the threat into an attack chance, and
 * a successful roll into a battle queued through PickAttackSource. UpdateFleetSize moves
 * currentFleet towards a target made of the base size, fearBoost and proximityBoost. The two meet
 * in currentFleet, which neighbouring worlds read as enemy strength. Both need a world whose
 * campaign has an owner, as they use it without a null test.
 */
#include "campaign/SIM_CampaignAIManager.h"

#include "campaign/SIM_CampaignBattleManager.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignOptions.h"
#include "campaign/SIM_CampaignScreens.h"
#include "campaign/SIM_CampaignState.h"
#include "engine/ErrorFunctions.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"

#include <algorithm>

void SIM_CampaignAIManager::CheckForAttacks()
{
    SIM_CampaignOptions& options = GetCampaignOptions();
    SIM_CampaignState& state = *world->Owner();
    state.debugLog.Log("---\nChecking For Attacks at " + world->DisplayName());
    state.debugLog.Log(FormatText("Threat level is %.2f", threat.value));
    int friends = 0, enemies = 0;
    float friendStrength = 0.0f, enemyStrength = 0.0f;
    for (const SIM_CampaignEncounter* link : world->links)
    {
        if (link->territory == TERRITORY_PLAYER)
        {
            ++friends;
            friendStrength += link->GetPlayerFleetStrength();
        }
        else
        {
            ++enemies;
            enemyStrength += link->aiManager->currentFleet;
        }
    }
    state.debugLog.Log(FormatText("connected friends: %d connect enemies: %d enemy strength: %.2f",
                                  friends, enemies, enemyStrength));
    const float local = world->GetPlayerFleetStrength();
    // Friendly neighbours count only in part, scaled by the option, while the world's own fleets
    // count in full.
    const float combined = local + options.GetFloat("connected_fleet_multiplier") * friendStrength;
    state.debugLog.Log(FormatText("local strength: %.2f combined strength: %.2f", local, combined));
    // Without enemy strength there is no ratio to form, and the threat is left as it is by this
    // step.
    if (enemyStrength > 0.0f)
    {
        const float ratio = combined / enemyStrength;
        if (ratio > 1.0f)
        {
            // The change grows with the superiority and is capped at double strength. With 6000
            // against 4000 the ratio is 1.5, so the threat falls by half of threat_fall_per_turn;
            // from 2.0 on it falls by the whole amount. Equal forces change nothing.
            const float x = std::clamp(ratio - 1.0f, 0.0f, 1.0f);
            AddThreatChange({-(options.GetFloat("threat_fall_per_turn") * x),
                             GetString("THREAT_REASON_SUPERIORFORCE"), true});
        }
        else if (ratio < 1.0f)
        {
            const float x = std::clamp(1.0f - ratio, 0.0f, 1.0f);
            AddThreatChange({options.GetFloat("threat_rise_per_turn") * x,
                             GetString("THREAT_REASON_INFERIORFORCE"), false});
        }
    }
    // A world with no enemy neighbour cannot be threatened. The value is set directly instead of
    // through AddThreatChange, so the screen has to be refreshed here.
    if (enemies == 0)
    {
        threat.value = 0.0f;
        CampaignScreensHook()->RefreshWorld(*world);
    }
    state.debugLog.Log(FormatText("Threat level is now %.2f", threat.value));
    SIM_CampaignDifficulty& difficulty = state.difficulty;
    // This freeze holds for the whole campaign and skips the roll, but the world's own
    // attackFreeze below still counts down.
    if (difficulty.absoluteAttackFreeze > 0)
    {
        state.debugLog.Log("AI Attacks currently frozen...");
    }
    else
    {
        // All factors multiply, so any one of them at 0 rules an attack out of the chance. A
        // multiplier of 0.5 and a threat of 0.6 give 0.3 before the fade-in and the difficulty are
        // applied.
        float chance = options.GetFloat("enemy_attack_chance_multiplier") * threat.value;
        const int turn = state.progress.turn;
        chance *= world->homeWorld == 1 ? difficulty.GetHomeworldFadeIn(turn)
                                        : difficulty.GetNoAttackFadeIn(turn);
        chance *= difficulty.current;
        // Late in the campaign a player who lags behind is attacked half as often: a conquered
        // share of 0.3 at a time progress of 0.5 gives 0.6, below 0.75. Testing timeProgress first
        // keeps the division from dividing by 0.
        if (difficulty.timeProgress > 0.0f && turn > 100 &&
            difficulty.conqueredShare / difficulty.timeProgress < 0.75f)
        {
            state.debugLog.Log(FormatText("Relative progress is %.2f turn is %d reducing attacks",
                                          difficulty.conqueredShare / difficulty.timeProgress,
                                          turn));
            chance *= 0.5f;
        }
        state.debugLog.Log(
            FormatText("Attack chance is %.2f freezeturns is %d", chance, attackFreeze));
        if (attackFreeze <= 0)
        {
            const float roll = state.random.Next();
            if (chance > roll)
            {
                if (SIM_CampaignEncounter* source = PickAttackSource())
                {
                    state.battles.AddAIAttack(world, source);
                }
            }
        }
    }
    // Counted down after the check, so a freeze of 2 blocks exactly two calls and the third may
    // attack again.
    if (attackFreeze > 0)
    {
        --attackFreeze;
    }
}

// Candidates are chosen with equal weight, whatever their fleet size. The empty case returns
// before an index is drawn.
SIM_CampaignEncounter* SIM_CampaignAIManager::PickAttackSource() const
{
    std::vector<SIM_CampaignEncounter*> candidates;
    for (SIM_CampaignEncounter* link : world->links)
    {
        if (link->territory != TERRITORY_PLAYER && world->CanAttackFrom(link))
        {
            candidates.push_back(link);
        }
    }
    if (candidates.empty())
    {
        return nullptr;
    }
    return candidates[world->Owner()->random.Index(candidates.size())];
}

void SIM_CampaignAIManager::BanishFear()
{
    if (fearBoost > 0.0f)
    {
        if (SIM_CampaignState* state = world->Owner())
        {
            state->debugLog.Log("Banishing Fear from player controlled world");
        }
        // Halves the fear but removes at least 100, so it reaches 0 instead of shrinking forever:
        // 500 becomes 250, 150 becomes 50 and 80 becomes 0.
        const float d = std::max(fearBoost * 0.5f, 100.0f);
        fearBoost = std::max(fearBoost - d, 0.0f);
    }
}

void SIM_CampaignAIManager::FreezeAttacks(int turns)
{
    if (SIM_CampaignState* state = world->Owner())
    {
        state->debugLog.Log(
            FormatText("Freezing turns at encounter %d for %d", world->encounterId, turns));
    }
    // Replaces a running freeze and does not add to it, so a shorter new freeze also shortens the
    // old one. Negative turns are not allowed.
    attackFreeze = turns;
    VLT_ASSERT(turns >= 0);
}

void SIM_CampaignAIManager::AddThreatChange(const SIM_CampaignValueChange& change)
{
    threat.AddChange(change);
    CampaignScreensHook()->RefreshWorld(*world);
}

// Only the strongest player neighbour counts, not the sum of them. A lead of more than 10 percent
// sets the boost: a fleet of 2000 beside one of 3000 gets 1000 times the option. With a smaller
// lead the boost keeps its last value, and without a lead it is 0.
void SIM_CampaignAIManager::UpdateProximityBoost()
{
    float biggest = 0.0f;
    for (const SIM_CampaignEncounter* link : world->links)
    {
        if (link->territory == TERRITORY_PLAYER)
        {
            biggest = std::max(biggest, link->GetPlayerFleetStrength());
        }
    }
    if (currentFleet < biggest)
    {
        // A world without any fleet counts any neighbouring force as far bigger.
        const float ratio = currentFleet > 0.0f ? biggest / currentFleet : 2.0f;
        if (ratio > 1.1f)
        {
            proximityBoost = (biggest - currentFleet) *
                             GetCampaignOptions().GetFloat("proximity_boost_multiplier");
        }
    }
    else
    {
        proximityBoost = 0.0f;
    }
    proximityBoost = std::max(proximityBoost, 0.0f);
}

void SIM_CampaignAIManager::UpdateFleetSize()
{
    SIM_CampaignOptions& options = GetCampaignOptions();
    SIM_CampaignState& state = *world->Owner();
    const float difficulty = state.difficulty.current;
    SIM_CampaignDebugLog& debugLog = state.debugLog;
    debugLog.Log("Updating Fleet Size for " + world->DisplayName());
    if (fearBoost > 0.0f)
    {
        float d = fearBoost * options.GetFloat("ai_armsrace_fear_degrade");
        // A drop below 400 is replaced by 500, so small amounts of fear vanish in one turn.
        if (d < 400.0f)
        {
            d = 500.0f;
        }
        debugLog.Log(FormatText("Degrading BattleFearBoost (%.2f) by %.2f", fearBoost, d));
        fearBoost = std::max(fearBoost - d, 0.0f);
    }
    // The desired size below uses both boosts, so the fear has to fade and the proximity boost be
    // renewed before it is computed.
    UpdateProximityBoost();
    const float desired =
        static_cast<float>(world->GetBaseFleetSize()) + fearBoost + proximityBoost;
    debugLog.Log(
        FormatText("desired (%.2f) BFB (%.2f) Prox(%.2f)", desired, fearBoost, proximityBoost));
    if (currentFleet == desired)
    {
        return;
    }
    if (currentFleet < desired)
    {
        // Growth is a share of the desired size, not of the present one, so a world with no fleet
        // can still build up. With 4000 present, 10000 desired, a rate of 0.1 and difficulty 1, it
        // reaches 5000, unless max_fleet_growth allows less.
        float growth = options.GetFloat("ai_armsrace_fleet_growth") * difficulty * desired;
        const float most = options.GetFloat("max_fleet_growth") * difficulty;
        debugLog.Log(FormatText("max_fleet_growth  %.2f", most));
        growth = std::min(growth, most);
        debugLog.Log(FormatText("boosting  %.2f by increment(%.2f)", currentFleet, growth));
        currentFleet = std::min(currentFleet + growth, desired);
        return;
    }
    // Shrinking takes a share of the present fleet and stops at the desired size: at a rate of
    // 0.2, 10000 would fall to 8000 but ends at 9000 if that is desired.
    const float cut = currentFleet * options.GetFloat("ai_fleetsize_reduction");
    debugLog.Log(FormatText("cutting  %.2f by increment(%.2f)", currentFleet, cut));
    currentFleet = std::max(currentFleet - cut, desired);
}
