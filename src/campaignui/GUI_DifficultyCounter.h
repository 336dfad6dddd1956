#pragma once
#include "campaignui/GUI_CampaignCounter.h"

class SIM_CampaignState;

// The campaign's difficulty as a word; drawn on its own plate, without a roll.
class GUI_DifficultyCounter : public GUI_CampaignCounter
{
public:
    // Reads the campaign's figure now and at every refresh.
    explicit GUI_DifficultyCounter(const SIM_CampaignState& campaign);

    void Draw() override;
    // Easy, medium or hard for the levels 0, 1 and 2; any other level keeps the old word.
    void RefreshValue() override;

private:
    const SIM_CampaignState& campaign_;
};
