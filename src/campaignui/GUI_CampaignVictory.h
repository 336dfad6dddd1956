#pragma once
#include <cstdint>

#include "campaignui/GUI_CampaignEnding.h"
#include "gui/GUI_OneOpen.h"

// The campaign is won: the message, the statistics, and the way back to the main menu.
class GUI_CampaignVictory : public GUI_CampaignEnding, public GUI_OneOpen<GUI_CampaignVictory>
{
public:
    static constexpr const char* kTune = "data/sounds/music/victory.ogg";

    explicit GUI_CampaignVictory(const SIM_CampaignState& campaign);
    ~GUI_CampaignVictory() override;

    // The model has reported the ending already (with the turn's close).
    static GUI_CampaignVictory* Open(const SIM_CampaignState& campaign);
    static void OnContinue(intptr_t userData);

private:
};
