#include "campaignui/GUI_CampaignVictory.h"

#include "gui/GUI_WindowManager.h"

GUI_CampaignVictory* GUI_CampaignVictory::live_ = nullptr;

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
    live_ = this;
}

GUI_CampaignVictory::~GUI_CampaignVictory()
{
    if (live_ == this)
        live_ = nullptr;
}

GUI_CampaignVictory* GUI_CampaignVictory::Open(const SIM_CampaignState& campaign)
{
    GetWindowManager().DeletePendingWindows();
    Close();
    return GetWindowManager().Open<GUI_CampaignVictory>(campaign);
}

void GUI_CampaignVictory::Close()
{
    if (live_)
        GetWindowManager().DeleteWindow(live_);
}

void GUI_CampaignVictory::OnContinue(intptr_t)
{
    Close();
    LeaveCampaign();
}
