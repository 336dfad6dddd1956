#pragma once
#include "campaignui/GUI_CampaignCounter.h"

// The academies' crew per turn over the player's worlds.
class GUI_CampaignRecruitment : public GUI_CampaignCounter
{
public:
    GUI_CampaignRecruitment();
};
