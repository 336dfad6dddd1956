#include "campaignui/GUI_ShipyardManager.h"

#include "campaign/SIM_CampaignFacilityType.h"
#include "campaignui/GUI_ShipyardStrip.h"
#include "gui/GUI_WindowManager.h"

GUI_ShipyardManager* GUI_ShipyardManager::instance = nullptr;

GUI_ShipyardManager::GUI_ShipyardManager(SIM_CampaignState& campaign)
    : GUI_CampaignManagerDialog(campaign, kElementName)
{
    instance = this;
    BuildFacilityStrips(
        FACILITY_SHIPYARD,
        [this](SIM_CampaignFacility& facility)
        { return MakeChildWindow<GUI_ShipyardStrip>(facility); },
        nullptr);
    Finish("CAMPAIGN_SHIPYARD_MANAGER_TITLE", false);
}

GUI_ShipyardManager::~GUI_ShipyardManager()
{
    if (instance == this)
        instance = nullptr;
}

void GUI_ShipyardManager::Toggle(SIM_CampaignState& campaign)
{
    if (instance != nullptr)
    {
        GetWindowManager().DeleteWindow(instance);
        return;
    }
    GUI_ShipyardManager* manager = GetWindowManager().Open<GUI_ShipyardManager>(campaign);
    manager->PlaceOnOpening();
}
