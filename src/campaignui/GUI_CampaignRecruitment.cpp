/*
 * Sets the counter once, when it is built, to the crew due next turn.
 */
#include "campaignui/GUI_CampaignRecruitment.h"

#include "campaign/SIM_CampaignState.h"

GUI_CampaignRecruitment::GUI_CampaignRecruitment(const SIM_CampaignState& campaign)
    : GUI_CampaignCounter("CAMPAIGN_RECRUITMENT", "CAMPAIGN_RECRUITMENT_TOOLTIP")
{
    SetValue(campaign.progress.CrewNextTurn());
}
