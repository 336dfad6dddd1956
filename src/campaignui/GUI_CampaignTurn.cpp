#include "campaignui/GUI_CampaignTurn.h"

#include "campaign/SIM_CampaignProgress.h"

GUI_CampaignTurn::GUI_CampaignTurn() : GUI_CampaignCounter("CAMPAIGN_TURN", "CAMPAIGN_TURN_TOOLTIP")
{
    SetValue(GetCampaignProgress().turn);
}
