#pragma once

class SIM_CampaignEncounter;
struct SIM_CampaignPendingBattle;

// Fear after a big player win: the AI worlds around the battle arm up, less with every hop.
class SIM_CampaignArmsRace
{
public:
    static void OnBattleWon(const SIM_CampaignPendingBattle& battle, float multiplier, bool won);
    static void SpreadFear(float multiplier, float amount,
                           const SIM_CampaignEncounter& battleWorld);
};
