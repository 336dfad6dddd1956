#pragma once
#include "campaignui/GUI_CampaignCounter.h"

class SIM_CampaignState;

// The academies' crew per turn over the player's worlds.
class GUI_CampaignRecruitment : public GUI_CampaignCounter
{
public:
    // Starts at the campaign's figure.
    explicit GUI_CampaignRecruitment(const SIM_CampaignState& campaign);
};
