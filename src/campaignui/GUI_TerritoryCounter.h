#pragma once
#include "campaignui/GUI_CampaignCounter.h"

// The share of the map's worlds the player holds, in per cent; drawn on its own plate,
// without a roll.
class GUI_TerritoryCounter : public GUI_CampaignCounter
{
public:
    GUI_TerritoryCounter();

    void Draw() override;
    void RefreshValue() override;
};
