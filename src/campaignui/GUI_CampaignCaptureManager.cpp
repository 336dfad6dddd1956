/*
 * Shows the captured ships in a modal dialog and, on OK or Escape, adds them to the fleet and lets
 * the turn continue. The constructor does all the setup: it sizes the dialog from the ship count,
 * then builds the strips and places them. Relayout runs again from Draw whenever the scroll bar
 * has changed. Both ways out meet in OnOk, which books the ships before CloseAndResume closes the
 * dialog and ends the turn's current step.
 */
#include "campaignui/GUI_CampaignCaptureManager.h"

#include <algorithm>

#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_AIMovesManager.h"
#include "campaignui/GUI_CampaignBackdrop.h"
#include "campaignui/GUI_CampaignCaptureStrip.h"
#include "campaignui/GUI_CampaignUIMemory.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "tutorial/GUI_Tutorial.h"

int GUI_CampaignCaptureManager::DialogHeight(int shipCount)
{
    // The count is held between 0 and kMaxRows: 3 ships give 96 plus three strip heights, while 12
    // give the same height as 8 and the rest are reached by scrolling.
    return 46 + 50 + std::min(std::max(shipCount, 0), kMaxRows) * GUI_CampaignCaptureStrip::kHeight;
}

GUI_CampaignCaptureManager::GUI_CampaignCaptureManager(SIM_CampaignState& campaign)
    : GUI_Dialog(false), campaign_(campaign)
{
    // Border, size and position are settled before UpdateClientRect, since the scroll bar and the
    // strips are placed from clientRect.
    bottomBorder = 50.0f;
    const int count = static_cast<int>(campaign.captures.captured.size());
    SetSize(static_cast<float>(kWidth), static_cast<float>(DialogHeight(count)));
    CentreOnScreen();
    UpdateClientRect();
    MakeModal();
    // Created even when there are no ships: Relayout and Draw use it without a null test.
    scroller = MakeChildWindow<GUI_ScrollingWindow>();
    scroller->SetRect(
        static_cast<float>(clientRect.right - 20), static_cast<float>(clientRect.top + 5),
        static_cast<float>(clientRect.right - 5), static_cast<float>(clientRect.bottom - 5));
    okButton = MakeButton<GUI_ButtonText>(OnOk, "CAMPAIGN_CAPTURE_OK", 0);
    const float cx = static_cast<float>(rect.left + rect.right) * 0.5f;
    okButton->SetRect(cx - 100.0f, static_cast<float>(rect.bottom - 30), cx + 100.0f,
                      static_cast<float>(rect.bottom - 10));
    BuildStrips();
    Relayout();
    SetTitle("CAMPAIGN_CAPTURE_MANAGER_TITLE");
    GetTutorial().LaunchTutorial("CAMPAIGN_CAPTURE");
}

GUI_CampaignCaptureManager::~GUI_CampaignCaptureManager() = default;

GUI_CampaignCaptureManager* GUI_CampaignCaptureManager::Open(SIM_CampaignState& campaign)
{
    return GUI_CampaignCaptureManager::Reopen(campaign);
}

void GUI_CampaignCaptureManager::BuildStrips()
{
    // One strip per ship in captured order, which is also the order Relayout counts scroll lines
    // in.
    for (SIM_CampaignShip* ship : campaign_.captures.captured)
        strips.push_back(MakeChildWindow<GUI_CampaignCaptureStrip>(ship));
}

void GUI_CampaignCaptureManager::Relayout()
{
    int y = clientRect.top;
    const int first = std::max(scroller->firstLine, 0);
    shownStrips = 0;
    for (int i = 0; i < static_cast<int>(strips.size()); ++i)
    {
        GUI_CampaignCaptureStrip* strip = strips[static_cast<std::size_t>(i)];
        strip->visible = false;
        // A strip may end exactly on the client bottom. y moves on only past shown strips, so with
        // a first line of 2 the third strip sits at the top, and once one strip fails to fit all
        // later ones fail too.
        if (i < first || y > clientRect.bottom - GUI_CampaignCaptureStrip::kHeight)
            continue;
        strip->SetRect(static_cast<float>(clientRect.left), static_cast<float>(y),
                       static_cast<float>(clientRect.right - 25),
                       static_cast<float>(y + GUI_CampaignCaptureStrip::kHeight));
        strip->visible = true;
        ++shownStrips;
        y += GUI_CampaignCaptureStrip::kHeight;
    }
    scroller->SetLines(static_cast<float>(strips.size()), static_cast<float>(shownStrips));
}

void GUI_CampaignCaptureManager::OnOk(intptr_t)
{
    // A static callback, so it finds the dialog through Live; with none open nothing is booked.
    if (!Live())
        return;
    // Taken as a reference to the campaign itself, so it stays usable after the dialog that held
    // it is closed.
    SIM_CampaignState& campaign = Live()->campaign_;
    campaign.captures.AddCapturedShipsToFleet();
    CloseAndResume(campaign);
}

void GUI_CampaignCaptureManager::CloseAndResume(SIM_CampaignState& campaign)
{
    GetTransition().Begin();
    // The dialog goes before the step ends, so it is no longer the live one when the turn moves
    // on. Only the campaign passed in is used from here.
    CloseLive();
    // The sequence takes its next battle, or ends the turn, on its next frame.
    GetAIMovesManager().EndStep();
    GetCampaignUIMemory().LoadZoom(campaign);
}

bool GUI_CampaignCaptureManager::CloseByEscape()
{
    // The ships are the player's all the same: Escape is OK.
    OnOk(0);
    return true;
}

void GUI_CampaignCaptureManager::Draw()
{
    // The strips are moved before anything is painted, so the frame matches the scroll bar.
    if (scroller->changed)
    {
        Relayout();
        scroller->changed = false;
    }
    // Painted back to front: backdrop, dialog frame, client panel, strips, and the transition last
    // so that it covers them all.
    GetCampaignBackdrop().Draw();
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect, interlace);
    LibTextRenderer& text = GetTextRenderer();
    if (text.IsInitialised())
        text.SetFont("zekton16.dds", 16.0f);
    DrawChildWindows();
    if (text.IsInitialised())
        text.Flush();
    GetTransition().Draw();
}
