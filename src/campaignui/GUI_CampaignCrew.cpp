#include "campaignui/GUI_CampaignCrew.h"

#include "campaign/SIM_CampaignProgress.h"

GUI_CampaignCrew::GUI_CampaignCrew() : GUI_CampaignCounter("CAMPAIGN_CREW", "CAMPAIGN_CREW_TOOLTIP")
{
    live = this;
    SetValue(GetCampaignProgress().crew);
}

GUI_CampaignCrew::~GUI_CampaignCrew()
{
    if (live == this)
        live = nullptr;
}
