/*
 * Starts the counter at the campaign's pilots and registers it as the live one.
 */
#include "campaignui/GUI_CampaignPilots.h"

#include "campaign/SIM_CampaignState.h"

GUI_CampaignPilots::GUI_CampaignPilots(const SIM_CampaignState& campaign)
    : GUI_CampaignCounter("CAMPAIGN_PILOTS", "CAMPAIGN_PILOTS_TOOLTIP")
{
    live = this;
    SetValue(campaign.progress.pilots);
}

GUI_CampaignPilots::~GUI_CampaignPilots()
{
    // A newer counter may already have taken the pointer, and must keep it.
    if (live == this)
        live = nullptr;
}
