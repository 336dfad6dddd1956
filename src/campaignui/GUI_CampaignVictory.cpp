/*
 * Fills the shared ending window with the victory texts and tune, and supplies its opening and
 * continue steps.
 */
#include "campaignui/GUI_CampaignVictory.h"

#include "gui/GUI_WindowManager.h"

namespace
{
const GUI_CampaignEnding::Look kVictoryLook = {
    "CAMPAIGN_VICTORY_TITLE",        "CAMPAIGN_VICTORY_MESSAGE",
    "CAMPAIGN_VICTORY_CONTINUE",     "CAMPAIGN_VICTORY_CONTINUE_TOOLTIP",
    GUI_CampaignVictory::kTune,      80,
    GUI_CampaignVictory::OnContinue,
};
} // namespace

GUI_CampaignVictory::GUI_CampaignVictory(const SIM_CampaignState& campaign)
    : GUI_CampaignEnding(campaign, kVictoryLook)
{
}

GUI_CampaignVictory::~GUI_CampaignVictory() = default;

GUI_CampaignVictory* GUI_CampaignVictory::Open(const SIM_CampaignState& campaign)
{
    GetWindowManager().DeletePendingWindows();
    return GUI_CampaignVictory::Reopen(campaign);
}

void GUI_CampaignVictory::OnContinue(intptr_t)
{
    // The window was built from the campaign's state, so it closes before the campaign is left.
    CloseLive();
    LeaveCampaign();
}
