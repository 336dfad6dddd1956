#include "campaignui/GUI_CampaignPilots.h"

#include "campaign/SIM_CampaignProgress.h"

GUI_CampaignPilots::GUI_CampaignPilots()
    : GUI_CampaignCounter("CAMPAIGN_PILOTS", "CAMPAIGN_PILOTS_TOOLTIP")
{
    live = this;
    SetValue(GetCampaignProgress().pilots);
}

GUI_CampaignPilots::~GUI_CampaignPilots()
{
    if (live == this)
        live = nullptr;
}
