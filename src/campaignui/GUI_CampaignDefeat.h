#pragma once
#include <cstdint>

#include "campaignui/GUI_CampaignEnding.h"
#include "gui/GUI_OneOpen.h"

// The campaign is lost: the message, the statistics, and the way back to the main menu.
class GUI_CampaignDefeat : public GUI_CampaignEnding, public GUI_OneOpen<GUI_CampaignDefeat>
{
public:
    static constexpr const char* kTune = "data/sounds/music/defeat.ogg";

    explicit GUI_CampaignDefeat(const SIM_CampaignState& campaign);
    ~GUI_CampaignDefeat() override;

    // The model has reported the ending already (with the turn's close).
    static GUI_CampaignDefeat* Open(const SIM_CampaignState& campaign);
    static void OnContinue(intptr_t userData);

private:
};
