/*
 * Builds and draws the modal dialog shown when a campaign is over, with texts, tune, button action
 * and statistics position taken from a Look. The constructor fixes the window's size and client
 * rectangle first, since the message box, the statistics and the button are all placed from it.
 * The button and Escape run the same callback.
 */
#include "campaignui/GUI_CampaignEnding.h"

#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignStats.h"
#include "campaignui/GUI_EncounterDetails.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_WindowManager.h"

GUI_CampaignEnding::GUI_CampaignEnding(const SIM_CampaignState& campaign, const Look& look)
    : GUI_Dialog(false), onContinue_(look.onContinue)
{
    SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
    CentreOnScreen();
    AddToWindowManager();
    // The border is set before the client rectangle is computed, so that room remains for the
    // button, which sits 12 to 32 pixels below the client area.
    bottomBorder = 44.0f;
    UpdateClientRect();
    // The box ends 80 pixels below the client top; a smaller statsTop would run the statistics
    // into it.
    messageBox = {clientRect.left + 5, clientRect.top + 5, clientRect.right - 5,
                  clientRect.top + 80};
    stats = MakeChildWindow<GUI_CampaignStats>(campaign.progress);
    stats->SetRect(static_cast<float>(clientRect.left),
                   static_cast<float>(clientRect.top + look.statsTop),
                   static_cast<float>(clientRect.right), static_cast<float>(clientRect.bottom));
    SetTitle(look.titleKey);
    message = GetString(look.messageKey);
    continueButton = MakeButton<GUI_ButtonText>(look.onContinue, look.buttonKey, 0);
    VLT_ASSERT(continueButton != nullptr);
    continueButton->SetRect(
        static_cast<float>(clientRect.left + 120), static_cast<float>(clientRect.bottom + 12),
        static_cast<float>(clientRect.right - 120), static_cast<float>(clientRect.bottom + 32));
    continueButton->SetTooltip(GetString(look.tooltipKey), 60);
    GetSoundManager().PlayTune(look.tune);
    MakeModal();
}

void GUI_CampaignEnding::LeaveCampaign()
{
    // The campaign is not saved: its last turn's save stays as it was.
    GetCampaignScreen().Quit();
}

bool GUI_CampaignEnding::CloseByEscape()
{
    // The 0 equals the user data the button was made with, so the callback cannot tell the two
    // apart. Without a callback nothing happens, yet the result is still true.
    if (onContinue_)
        onContinue_(0);
    return true;
}

void GUI_CampaignEnding::Draw()
{
    // Nothing stays open beside the ending.
    GUI_EncounterDetails::CloseLive();
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    DrawBoxTextured("textbox_darken.dds", 16.0f, 0.5f, messageBox.left, messageBox.top,
                    messageBox.right, messageBox.bottom);
    LibTextRenderer& text = GetTextRenderer();
    if (text.IsInitialised())
    {
        text.SetFont("zekton16.dds", 16.0f);
        text.DrawWrappedTextStr(message, static_cast<float>(messageBox.left + 10),
                                static_cast<float>(messageBox.top + 10),
                                static_cast<float>(messageBox.right - messageBox.left - 20),
                                0xFFFFFFFF);
        // Drawn now: the statistics type their texts out glyph by glyph from their own flush.
        text.Flush();
    }
    DrawChildWindows();
    // Sends out any text the child windows have queued since the flush above.
    if (text.IsInitialised())
        text.Flush();
}
