#pragma once
#include "campaignui/GUI_CampaignCounter.h"

// The number of the turn in play.
class GUI_CampaignTurn : public GUI_CampaignCounter
{
public:
    GUI_CampaignTurn();
};
