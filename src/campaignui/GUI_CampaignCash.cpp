/*
 * Publishes itself as the live cash counter; the destructor clears live only if no newer counter
 * has replaced it.
 */
#include "campaignui/GUI_CampaignCash.h"

#include "campaign/SIM_CampaignState.h"

GUI_CampaignCash::GUI_CampaignCash(const SIM_CampaignState& campaign)
    : GUI_CampaignCounter("CAMPAIGN_CASH", "CAMPAIGN_CASH_TOOLTIP")
{
    live = this;
    SetValue(campaign.progress.cash);
}

GUI_CampaignCash::~GUI_CampaignCash()
{
    if (live == this)
        live = nullptr;
}
