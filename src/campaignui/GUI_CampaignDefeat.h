#pragma once
#include <cstdint>

#include "campaignui/GUI_CampaignEnding.h"

// The campaign is lost: the message, the statistics, and the way back to the main menu.
class GUI_CampaignDefeat : public GUI_CampaignEnding
{
public:
    static constexpr const char* kTune = "data/sounds/music/defeat.ogg";

    explicit GUI_CampaignDefeat(const SIM_CampaignState& campaign);
    ~GUI_CampaignDefeat() override;

    // The model has reported the ending already (with the turn's close).
    static GUI_CampaignDefeat* Open(const SIM_CampaignState& campaign);
    static void Close();
    static GUI_CampaignDefeat* Live() { return live_; }
    static void OnContinue(intptr_t userData);

private:
    static GUI_CampaignDefeat* live_;
};
