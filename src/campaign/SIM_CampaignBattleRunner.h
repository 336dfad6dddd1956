#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "campaign/SIM_CampaignBattleOutcome.h"

struct SIM_BattleOutcome;
class SIM_CampaignEnemyFleet;
class SIM_CampaignFleet;
class SIM_DeployedFleet;
class SIM_Scenario;

// Everything one campaign battle needs: the world as its scenario, both deployed fleets
// (the player's with campaign ship ids), the seed, and the campaign damage to carry in.
struct SIM_CampaignBattleRequest
{
    SIM_Scenario* scenario = nullptr;
    SIM_DeployedFleet* player = nullptr;
    SIM_DeployedFleet* enemy = nullptr;
    std::uint32_t seed = 0;
    // The attacker's ships warp in: the player's unless the AI attacks.
    bool playerAttacks = true;
    std::vector<SIM_CampaignFleet*> fleets;
    const SIM_CampaignEnemyFleet* aiFleet = nullptr;
};

// The one place the campaign fights a battle: through a headless battle session of the
// campaign kind, to its end (or the time limit, which counts as a defeat), replaying exactly
// from the seed. The damage both sides carry goes in on copies of the deployed fleets.
SIM_CampaignBattleOutcome FightCampaignBattle(const SIM_CampaignBattleRequest& request);

// The campaign's reading of a battle's outcome, the fought battle's or the played one's: names
// and designs come from the fleets the two sides deployed.
SIM_CampaignBattleOutcome MakeCampaignOutcome(const SIM_BattleOutcome& fought,
                                              const SIM_DeployedFleet& player,
                                              const SIM_DeployedFleet& enemy, float enemyTotalCost);

using SIM_CampaignBattleFn =
    std::function<SIM_CampaignBattleOutcome(const SIM_CampaignBattleRequest&)>;
