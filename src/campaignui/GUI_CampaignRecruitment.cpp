#include "campaignui/GUI_CampaignRecruitment.h"

#include "campaignui/GUI_Campaign.h"

GUI_CampaignRecruitment::GUI_CampaignRecruitment()
    : GUI_CampaignCounter("CAMPAIGN_RECRUITMENT", "CAMPAIGN_RECRUITMENT_TOOLTIP")
{
    SetValue(GetPlayerCrewPerTurn());
}
