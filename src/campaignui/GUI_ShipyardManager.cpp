#include "campaignui/GUI_ShipyardManager.h"

#include "campaign/SIM_CampaignFacilityType.h"
#include "campaignui/GUI_ShipyardStrip.h"
#include "gui/GUI_WindowManager.h"

GUI_ShipyardManager::GUI_ShipyardManager(SIM_CampaignState& campaign)
    : GUI_CampaignManagerDialog(campaign, kElementName)
{
    BuildFacilityStrips(
        FACILITY_SHIPYARD,
        [this](SIM_CampaignFacility& facility)
        { return MakeChildWindow<GUI_ShipyardStrip>(facility); },
        nullptr);
    Finish("CAMPAIGN_SHIPYARD_MANAGER_TITLE", false);
}

GUI_ShipyardManager::~GUI_ShipyardManager() = default;

void GUI_ShipyardManager::Toggle(SIM_CampaignState& campaign)
{
    if (GUI_ShipyardManager* manager = GUI_OneOpen::Toggle(campaign))
        manager->PlaceOnOpening();
}
