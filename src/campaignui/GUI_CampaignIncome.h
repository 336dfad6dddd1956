#pragma once
#include "campaignui/GUI_CampaignCounter.h"

class SIM_CampaignState;

// The factories' cash per turn over the player's worlds.
class GUI_CampaignIncome : public GUI_CampaignCounter
{
public:
    // Starts at the campaign's figure.
    explicit GUI_CampaignIncome(const SIM_CampaignState& campaign);
};
