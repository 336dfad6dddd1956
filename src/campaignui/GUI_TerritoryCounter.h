#pragma once
#include "campaignui/GUI_CampaignCounter.h"

class SIM_CampaignState;

// The share of the map's worlds the player holds, in per cent; drawn on its own plate,
// without a roll.
class GUI_TerritoryCounter : public GUI_CampaignCounter
{
public:
    // Reads the campaign's figure now and at every refresh.
    explicit GUI_TerritoryCounter(const SIM_CampaignState& campaign);

    void Draw() override;
    void RefreshValue() override;

private:
    const SIM_CampaignState& campaign_;
};
