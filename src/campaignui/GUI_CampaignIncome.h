#pragma once
#include "campaignui/GUI_CampaignCounter.h"

// The factories' cash per turn over the player's worlds.
class GUI_CampaignIncome : public GUI_CampaignCounter
{
public:
    GUI_CampaignIncome();
};
