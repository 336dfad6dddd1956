#include "campaignui/GUI_CampaignMaintenance.h"

#include "campaign/SIM_CampaignProgress.h"

GUI_CampaignMaintenance::GUI_CampaignMaintenance()
    : GUI_CampaignCounter("CAMPAIGN_MAINTENANCE", "CAMPAIGN_MAINTENANCE_TOOLTIP")
{
    SetValue(GetCampaignProgress().maintenance);
}
