#pragma once
#include "campaignui/GUI_FacilityOutputStrip.h"

// A factory in the income manager: the cash it yields a turn.
class GUI_CampaignIncomeStrip : public GUI_FacilityOutputStrip
{
public:
    explicit GUI_CampaignIncomeStrip(SIM_CampaignFacility& facility);
};
