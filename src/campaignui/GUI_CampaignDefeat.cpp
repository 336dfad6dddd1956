#include "campaignui/GUI_CampaignDefeat.h"

#include "gui/GUI_WindowManager.h"

GUI_CampaignDefeat* GUI_CampaignDefeat::live_ = nullptr;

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
    live_ = this;
}

GUI_CampaignDefeat::~GUI_CampaignDefeat()
{
    if (live_ == this)
        live_ = nullptr;
}

GUI_CampaignDefeat* GUI_CampaignDefeat::Open(const SIM_CampaignState& campaign)
{
    GetWindowManager().DeletePendingWindows();
    Close();
    return GetWindowManager().Open<GUI_CampaignDefeat>(campaign);
}

void GUI_CampaignDefeat::Close()
{
    if (live_)
        GetWindowManager().DeleteWindow(live_);
}

void GUI_CampaignDefeat::OnContinue(intptr_t)
{
    Close();
    LeaveCampaign();
}
