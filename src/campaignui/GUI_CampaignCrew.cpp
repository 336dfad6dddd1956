/*
 * Publishes itself as the live crew counter; the destructor leaves live alone if a newer counter
 * holds it.
 */
#include "campaignui/GUI_CampaignCrew.h"

#include "campaign/SIM_CampaignState.h"

GUI_CampaignCrew::GUI_CampaignCrew(const SIM_CampaignState& campaign)
    : GUI_CampaignCounter("CAMPAIGN_CREW", "CAMPAIGN_CREW_TOOLTIP")
{
    live = this;
    SetValue(campaign.progress.crew);
}

GUI_CampaignCrew::~GUI_CampaignCrew()
{
    if (live == this)
        live = nullptr;
}
