#pragma once
#include <vector>

class SIM_CampaignEncounter;
class SIM_CampaignEnemyFleet;
class SIM_CampaignFleet;

enum SIM_CampaignBattleKind : int
{
    BATTLE_PLAYER_ATTACK = 0,
    BATTLE_AI_ATTACK = 1,
    BATTLE_UNOPPOSED_CONQUEST = 2,
};

// A battle waiting this turn at a world: who attacks, the player fleets taking part and,
// once it is set up, the AI fleet they meet.
struct SIM_CampaignPendingBattle
{
    SIM_CampaignEncounter* target = nullptr;
    SIM_CampaignBattleKind kind = BATTLE_PLAYER_ATTACK;
    SIM_CampaignEncounter* source = nullptr;
    std::vector<SIM_CampaignFleet*> fleets;
    SIM_CampaignEnemyFleet* aiFleet = nullptr;
    bool aiFleetStored = false;
};

// One battle fought this turn, for the end-of-turn report.
struct SIM_CampaignBattleReport
{
    SIM_CampaignEncounter* world = nullptr;
    int outcome = 0;
    SIM_CampaignBattleKind kind = BATTLE_PLAYER_ATTACK;
};
