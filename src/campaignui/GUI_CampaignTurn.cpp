/*
 * Shows the campaign's turn in a captioned counter, read once at construction.
 */
#include "campaignui/GUI_CampaignTurn.h"

#include "campaign/SIM_CampaignState.h"

GUI_CampaignTurn::GUI_CampaignTurn(const SIM_CampaignState& campaign)
    : GUI_CampaignCounter("CAMPAIGN_TURN", "CAMPAIGN_TURN_TOOLTIP")
{
    SetValue(campaign.progress.turn);
}
