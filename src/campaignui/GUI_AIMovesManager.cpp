#include "campaignui/GUI_AIMovesManager.h"

#include "campaign/SIM_CampaignScreens.h"
#include "campaign/SIM_CampaignTurnDriver.h"

GUI_AIMovesManager& GetAIMovesManager()
{
    static GUI_AIMovesManager manager;
    return manager;
}

void GUI_AIMovesManager::BeginTurn()
{
    SIM_CampaignTurnDriver driver;
    driver.EndTurn();
    CampaignScreensHook()->RefreshCounters();
    CampaignScreensHook()->InvalidateFleetIcons();
    CampaignScreensHook()->RefreshBattleIcons();
}

void GUI_AIMovesManager::EndStep()
{
    battle = nullptr;
    state = 3;
    CampaignScreensHook()->RefreshBattleIcons();
}
