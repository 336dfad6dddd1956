#pragma once
#include "campaignui/GUI_CampaignCounter.h"

class SIM_CampaignState;

// The player's cash, pushed by the model whenever it is earned or spent.
// The live counter is reachable while the top panel exists, null otherwise.
class GUI_CampaignCash : public GUI_CampaignCounter
{
public:
    // Starts at the campaign's figure.
    explicit GUI_CampaignCash(const SIM_CampaignState& campaign);
    ~GUI_CampaignCash() override;

    static inline GUI_CampaignCash* live = nullptr;
};
