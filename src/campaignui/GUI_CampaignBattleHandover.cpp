#include "campaignui/GUI_CampaignBattleHandover.h"

#include "campaignui/GUI_CampaignPostMortem.h"

bool GUI_CampaignBattleHandover::OpenPostMortem(SIM_Battle& battle)
{
    GUI_CampaignPostMortem::Open(battle);
    return true;
}

void GUI_CampaignBattleHandover::LeaveStatistics(SIM_Battle& battle)
{
    GUI_CampaignPostMortem::HandOverResult(battle);
}

void GUI_CampaignBattleHandover::Install()
{
    static GUI_CampaignBattleHandover hook;
    CampaignBattleHooks().Install(&hook);
}

void GUI_CampaignBattleHandover::Uninstall()
{
    CampaignBattleHooks().Install(nullptr);
}
