#pragma once
#include "campaignui/GUI_CampaignCounter.h"

class SIM_CampaignState;

// The player's crew, pushed by the model and the shipyard.
// The live counter is reachable while the top panel exists, null otherwise.
class GUI_CampaignCrew : public GUI_CampaignCounter
{
public:
    // Starts at the campaign's figure.
    explicit GUI_CampaignCrew(const SIM_CampaignState& campaign);
    ~GUI_CampaignCrew() override;

    static inline GUI_CampaignCrew* live = nullptr;
};
