#pragma once

class SIM_CampaignEncounter;
class SIM_CampaignState;
struct SIM_CampaignPendingBattle;

// Fear after a big player win: the AI worlds of the campaign around the battle arm up, less
// with every hop.
class SIM_CampaignArmsRace
{
public:
    static void OnBattleWon(SIM_CampaignState& state, const SIM_CampaignPendingBattle& battle,
                            float multiplier, bool won);
    static void SpreadFear(SIM_CampaignState& state, float multiplier, float amount,
                           const SIM_CampaignEncounter& battleWorld);
};
