#pragma once
#include "campaignui/GUI_CampaignCounter.h"

class SIM_CampaignState;

// The player's pilots, pushed by the model and the shipyard.
// The live counter is reachable while the top panel exists, null otherwise.
class GUI_CampaignPilots : public GUI_CampaignCounter
{
public:
    // Starts at the campaign's figure.
    explicit GUI_CampaignPilots(const SIM_CampaignState& campaign);
    ~GUI_CampaignPilots() override;

    static inline GUI_CampaignPilots* live = nullptr;
};
