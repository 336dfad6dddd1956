/*
 * Fills a manager dialog with one strip type for academy facilities, handing its base one callback
 * that makes a strip and another that reads the strip's icon.
 */
#include "campaignui/GUI_RecruitmentManager.h"

#include "campaign/SIM_CampaignFacilityType.h"
#include "campaignui/GUI_CampaignRecruitStrip.h"
#include "gui/GUI_WindowManager.h"

GUI_RecruitmentManager::GUI_RecruitmentManager(SIM_CampaignState& campaign)
    : GUI_CampaignManagerDialog(campaign, kElementName)
{
    BuildFacilityStrips(
        FACILITY_ACADEMY,
        [this](SIM_CampaignFacility& facility)
        { return MakeChildWindow<GUI_CampaignRecruitStrip>(facility); },
        [](const GUI_CampaignStripBase& strip)
        { return static_cast<const GUI_CampaignRecruitStrip&>(strip).iconTexture; });
    Finish("CAMPAIGN_RECRUITMENT_MANAGER_TITLE", true);
}

GUI_RecruitmentManager::~GUI_RecruitmentManager() = default;

void GUI_RecruitmentManager::Toggle(SIM_CampaignState& campaign)
{
    // Null means there is no window to place, as when the open one was just closed.
    if (GUI_RecruitmentManager* manager = GUI_OneOpen::Toggle(campaign))
        manager->PlaceOnOpening();
}
