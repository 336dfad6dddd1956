#include "campaignui/GUI_IncomeManager.h"

#include "campaign/SIM_CampaignFacilityType.h"
#include "campaignui/GUI_CampaignIncomeStrip.h"
#include "gui/GUI_WindowManager.h"

GUI_IncomeManager* GUI_IncomeManager::instance = nullptr;

GUI_IncomeManager::GUI_IncomeManager(SIM_CampaignState& campaign)
    : GUI_CampaignManagerDialog(campaign, kElementName)
{
    instance = this;
    BuildFacilityStrips(
        FACILITY_FACTORY,
        [this](SIM_CampaignFacility& facility)
        { return MakeChildWindow<GUI_CampaignIncomeStrip>(facility); },
        [](const GUI_CampaignStripBase& strip)
        { return static_cast<const GUI_CampaignIncomeStrip&>(strip).iconTexture; });
    Finish("CAMPAIGN_INCOME_MANAGER_TITLE", false);
}

GUI_IncomeManager::~GUI_IncomeManager()
{
    if (instance == this)
        instance = nullptr;
}

void GUI_IncomeManager::Toggle(SIM_CampaignState& campaign)
{
    if (instance != nullptr)
    {
        GetWindowManager().DeleteWindow(instance);
        return;
    }
    GUI_IncomeManager* manager = GetWindowManager().Open<GUI_IncomeManager>(campaign);
    manager->PlaceOnOpening();
}
