/*
 * Provides the fallback for campaign battles, which leaves the statistics by switching straight to
 * campaign mode, and the hook that starts with it.
 */
#include "battleui/GUI_CampaignBattleHooks.h"

#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

void GUI_NullCampaignBattleHooks::LeaveStatistics(SIM_Battle&)
{
    Navigation().SetMode(MODE_CAMPAIGN);
}

GHook<GUI_CampaignBattleHooks>& CampaignBattleHooks()
{
    static GUI_NullCampaignBattleHooks null;
    static GHook<GUI_CampaignBattleHooks> hook("CampaignBattleHooks", null);
    return hook;
}
