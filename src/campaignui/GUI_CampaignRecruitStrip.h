#pragma once
#include "campaignui/GUI_FacilityOutputStrip.h"

// An academy in the recruitment manager: the crew it trains a turn.
class GUI_CampaignRecruitStrip : public GUI_FacilityOutputStrip
{
public:
    explicit GUI_CampaignRecruitStrip(SIM_CampaignFacility& facility);
};
