#pragma once
#include "campaignui/GUI_CampaignCounter.h"

// The player's cash, pushed by the model whenever it is earned or spent.
// The live counter is reachable while the top panel exists, null otherwise.
class GUI_CampaignCash : public GUI_CampaignCounter
{
public:
    GUI_CampaignCash();
    ~GUI_CampaignCash() override;

    static inline GUI_CampaignCash* live = nullptr;
};
