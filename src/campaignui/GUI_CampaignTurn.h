#pragma once
#include "campaignui/GUI_CampaignCounter.h"

class SIM_CampaignState;

// The number of the turn in play.
class GUI_CampaignTurn : public GUI_CampaignCounter
{
public:
    // Starts at the campaign's figure.
    explicit GUI_CampaignTurn(const SIM_CampaignState& campaign);
};
