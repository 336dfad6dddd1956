#pragma once
#include "campaignui/GUI_CampaignCounter.h"

// The fleets' maintenance bill per turn.
class GUI_CampaignMaintenance : public GUI_CampaignCounter
{
public:
    GUI_CampaignMaintenance();
};
