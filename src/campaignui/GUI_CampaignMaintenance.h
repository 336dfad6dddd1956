#pragma once
#include "campaignui/GUI_CampaignCounter.h"

class SIM_CampaignState;

// The fleets' maintenance bill per turn.
class GUI_CampaignMaintenance : public GUI_CampaignCounter
{
public:
    // Starts at the campaign's figure.
    explicit GUI_CampaignMaintenance(const SIM_CampaignState& campaign);
};
