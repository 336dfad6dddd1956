#include "campaignui/GUI_ConquestDetails.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "campaignui/GUI_AIMovesManager.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_WindowManager.h"

GUI_ConquestDetails* GUI_ConquestDetails::live_ = nullptr;

GUI_ConquestDetails::GUI_ConquestDetails(SIM_CampaignPendingBattle& taken)
    : GUI_Dialog(false), battle(&taken)
{
    live_ = this;
    SetSize(400.0f, 140.0f);
    CentreOnScreen();
    if (taken.target)
    {
        SetTitleText(taken.target->DisplayName());
    }
    auto* button = MakeButton<GUI_ButtonText>(OnContinue, "CAMPAIGN_CONQUEST_CONTINUE", 0);
    button->SetRect(static_cast<float>(rect.left + 20), static_cast<float>(rect.bottom - 40),
                    static_cast<float>(rect.right - 20), static_cast<float>(rect.bottom - 20));
    MakeModal();
}

GUI_ConquestDetails::~GUI_ConquestDetails()
{
    if (live_ == this)
    {
        live_ = nullptr;
    }
}

GUI_ConquestDetails* GUI_ConquestDetails::Open(SIM_CampaignPendingBattle& battle)
{
    GUI_WindowManager& windows = GetWindowManager();
    if (live_)
    {
        windows.DeleteWindow(live_);
    }
    return windows.Open<GUI_ConquestDetails>(battle);
}

void GUI_ConquestDetails::OnContinue(intptr_t)
{
    if (!live_)
    {
        return;
    }
    SIM_CampaignPendingBattle* battle = live_->battle;
    GetWindowManager().DeleteWindow(live_);
    if (battle)
    {
        SIM_CampaignTurnDriver::ConcludeConquest(*battle);
    }
    GetAIMovesManager().EndStep();
}
