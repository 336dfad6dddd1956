#pragma once
#include "campaignui/GUI_CampaignCounter.h"

// The player's crew, pushed by the model and the shipyard.
// The live counter is reachable while the top panel exists, null otherwise.
class GUI_CampaignCrew : public GUI_CampaignCounter
{
public:
    GUI_CampaignCrew();
    ~GUI_CampaignCrew() override;

    static inline GUI_CampaignCrew* live = nullptr;
};
