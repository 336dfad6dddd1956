#include "campaignui/GUI_EndTurn.h"

#include "campaign/SIM_CampaignTurnDriver.h"
#include "campaignui/GUI_CampaignUIMemory.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_WindowManager.h"

GUI_EndTurn* GUI_EndTurn::live_ = nullptr;

GUI_EndTurn::GUI_EndTurn() : GUI_Dialog(false)
{
    live_ = this;
    SetSize(400.0f, 140.0f);
    CentreOnScreen();
    SetTitle("CAMPAIGN_ENDTURN_TITLE");
    auto* button = MakeButton<GUI_ButtonText>(OnContinue, "CAMPAIGN_ENDTURN_CONTINUE", 0);
    button->SetRect(static_cast<float>(rect.left + 20), static_cast<float>(rect.bottom - 40),
                    static_cast<float>(rect.right - 20), static_cast<float>(rect.bottom - 20));
    MakeModal();
}

GUI_EndTurn::~GUI_EndTurn()
{
    if (live_ == this)
    {
        live_ = nullptr;
    }
}

GUI_EndTurn* GUI_EndTurn::Open()
{
    GUI_WindowManager& windows = GetWindowManager();
    if (live_)
    {
        windows.DeleteWindow(live_);
    }
    return windows.Open<GUI_EndTurn>();
}

void GUI_EndTurn::OnContinue(intptr_t)
{
    if (live_)
    {
        GetWindowManager().DeleteWindow(live_);
    }
    SIM_CampaignTurnDriver driver;
    SIM_CampaignTurnDriver::TurnSummary summary;
    driver.FinishTurn(summary);
    GetCampaignUIMemory().Load();
}
