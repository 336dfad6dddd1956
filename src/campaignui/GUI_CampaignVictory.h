#pragma once
#include <cstdint>

#include "campaignui/GUI_CampaignEnding.h"

// The campaign is won: the message, the statistics, and the way back to the main menu.
class GUI_CampaignVictory : public GUI_CampaignEnding
{
public:
    static constexpr const char* kTune = "data/sounds/music/victory.ogg";

    explicit GUI_CampaignVictory(const SIM_CampaignState& campaign);
    ~GUI_CampaignVictory() override;

    // The model has reported the ending already (with the turn's close).
    static GUI_CampaignVictory* Open(const SIM_CampaignState& campaign);
    static void Close();
    static GUI_CampaignVictory* Live() { return live_; }
    static void OnContinue(intptr_t userData);

private:
    static GUI_CampaignVictory* live_;
};
