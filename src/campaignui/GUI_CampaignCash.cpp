#include "campaignui/GUI_CampaignCash.h"

#include "campaign/SIM_CampaignProgress.h"

GUI_CampaignCash::GUI_CampaignCash() : GUI_CampaignCounter("CAMPAIGN_CASH", "CAMPAIGN_CASH_TOOLTIP")
{
    live = this;
    SetValue(GetCampaignProgress().cash);
}

GUI_CampaignCash::~GUI_CampaignCash()
{
    if (live == this)
        live = nullptr;
}
