/*
 * Sets a campaign counter to the maintenance figure once, when the counter is built.
 */
#include "campaignui/GUI_CampaignMaintenance.h"

#include "campaign/SIM_CampaignState.h"

GUI_CampaignMaintenance::GUI_CampaignMaintenance(const SIM_CampaignState& campaign)
    : GUI_CampaignCounter("CAMPAIGN_MAINTENANCE", "CAMPAIGN_MAINTENANCE_TOOLTIP")
{
    SetValue(campaign.progress.maintenance);
}
