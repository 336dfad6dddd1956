#include "campaignui/GUI_CampaignBattleHandover.h"

#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignPostMortem.h"
#include "gui/GUI_WindowManager.h"

bool GUI_CampaignBattleHandover::OpenPostMortem(SIM_Battle& battle)
{
    GUI_CampaignPostMortem::Open(battle);
    return true;
}

void GUI_CampaignBattleHandover::LeaveStatistics(SIM_Battle& battle)
{
    // Left from over the post-battle dialog (Escape on the ended battle), the dialog goes too.
    if (GUI_CampaignPostMortem* dialog = GUI_CampaignPostMortem::Live())
    {
        GetWindowManager().DeleteWindow(dialog);
    }
    GUI_CampaignPostMortem::HandOverResult(battle);
}

bool GUI_CampaignBattleHandover::HasRetreatDestination()
{
    return GetCampaignState().battles.HasRetreatDestination();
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
