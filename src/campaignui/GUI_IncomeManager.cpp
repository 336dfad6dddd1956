/*
 * Builds a campaign manager dialog whose rows are income strips for factories, and opens or closes
 * it through the one-open base.
 */
#include "campaignui/GUI_IncomeManager.h"

#include "campaign/SIM_CampaignFacilityType.h"
#include "campaignui/GUI_CampaignIncomeStrip.h"
#include "gui/GUI_WindowManager.h"

GUI_IncomeManager::GUI_IncomeManager(SIM_CampaignState& campaign)
    : GUI_CampaignManagerDialog(campaign, kElementName)
{
    BuildFacilityStrips(
        FACILITY_FACTORY,
        [this](SIM_CampaignFacility& facility)
        { return MakeChildWindow<GUI_CampaignIncomeStrip>(facility); },
        [](const GUI_CampaignStripBase& strip)
        { return static_cast<const GUI_CampaignIncomeStrip&>(strip).iconTexture; });
    Finish("CAMPAIGN_INCOME_MANAGER_TITLE", false);
}

GUI_IncomeManager::~GUI_IncomeManager() = default;

void GUI_IncomeManager::Toggle(SIM_CampaignState& campaign)
{
    // Null means the call closed the open manager, so there is nothing to place.
    if (GUI_IncomeManager* manager = GUI_OneOpen::Toggle(campaign))
        manager->PlaceOnOpening();
}
