/*
 * Supplies the shared ending screen with the defeat texts, tune and button handler. Open clears
 * pending windows before it reopens the screen.
 */
#include "campaignui/GUI_CampaignDefeat.h"

#include "gui/GUI_WindowManager.h"

namespace
{
const GUI_CampaignEnding::Look kDefeatLook = {
    "CAMPAIGN_DEFEAT_TITLE",        "CAMPAIGN_DEFEAT_MESSAGE",
    "CAMPAIGN_DEFEAT_CONTINUE",     "CAMPAIGN_VICTORY_DEFEATCONTINUE_TOOLTIP",
    GUI_CampaignDefeat::kTune,      90,
    GUI_CampaignDefeat::OnContinue,
};
} // namespace

GUI_CampaignDefeat::GUI_CampaignDefeat(const SIM_CampaignState& campaign)
    : GUI_CampaignEnding(campaign, kDefeatLook)
{
}

GUI_CampaignDefeat::~GUI_CampaignDefeat() = default;

GUI_CampaignDefeat* GUI_CampaignDefeat::Open(const SIM_CampaignState& campaign)
{
    GetWindowManager().DeletePendingWindows();
    return GUI_CampaignDefeat::Reopen(campaign);
}

void GUI_CampaignDefeat::OnContinue(intptr_t)
{
    // The handler is static and uses no member, so it can carry on after closing its own window.
    CloseLive();
    LeaveCampaign();
}
