/*
 * Sets the counter at construction to the cash the campaign's progress reports for next turn.
 */
#include "campaignui/GUI_CampaignIncome.h"

#include "campaign/SIM_CampaignState.h"

GUI_CampaignIncome::GUI_CampaignIncome(const SIM_CampaignState& campaign)
    : GUI_CampaignCounter("CAMPAIGN_INCOME", "CAMPAIGN_INCOME_TOOLTIP")
{
    SetValue(campaign.progress.CashNextTurn());
}
