/*
 * Runs the dialog that gives a fleet a new name. Open closes a dialog already on show before
 * making another. The random button only fills the text field, Cancel closes without a change, and
 * OK goes through Confirm, which writes the name and has the other views refreshed. The fleet
 * reference can become null while the dialog is open, so each use tests it first.
 */
#include "campaignui/GUI_FleetRename.h"

#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignFleetNames.h"
#include "campaign/SIM_CampaignScreens.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_PlayerFleetIcon.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_WindowManager.h"

GUI_FleetRename::GUI_FleetRename(SIM_CampaignFleet* renamed) : GUI_Dialog(false), fleet(renamed)
{
    VLT_ASSERT(fleet != nullptr);
    topBorder = 35.0f;
    // The buttons sit under the client area; the bottom border makes room for them inside
    // the frame.
    bottomBorder = 36.0f;
    // The borders and the rectangle must be settled before UpdateClientRect, because the field and
    // the buttons are placed from clientRect.
    SetRect(0.0f, 0.0f, kWidth, kHeight);
    CentreOnScreen();
    UpdateClientRect();
    const float l = static_cast<float>(clientRect.left);
    const float t = static_cast<float>(clientRect.top);
    const float r = static_cast<float>(clientRect.right);
    const float b = static_cast<float>(clientRect.bottom);
    textEdit = MakeChildWindow<GUI_TextEditWindow>(fleet != nullptr ? fleet->displayName : "",
                                                   kMaximumLength);
    textEdit->SetRect(l + 10.0f, t + 10.0f, r - 10.0f, t + 30.0f);
    // Whole-number division: a client width of 380 gives three buttons of 126 and leaves 2 pixels
    // free at the right.
    const int w = (clientRect.right - clientRect.left) / 3;
    // Only the dialog on show answers its buttons.
    auto add = [&](void (*action)(GUI_FleetRename&), const char* key, const char* tooltipKey, int k)
    {
        GUI_ButtonText* button = MakeButton<GUI_ButtonText>(
            [this, action](intptr_t)
            {
                if (Live() == this)
                    action(*this);
            },
            key, 0);
        const float x = l + static_cast<float>(k * w);
        button->SetRect(x, b + 10.0f, x + static_cast<float>(w), b + 30.0f);
        button->SetTooltip(GetString(tooltipKey), 60);
        button->parentWindow = this;
        return button;
    };
    // A refused name keeps the dialog open. Closing comes last because the dialog must not be
    // touched once it is gone.
    okButton = add(
        [](GUI_FleetRename& dialog)
        {
            if (dialog.Confirm())
                ForgetAndCloseLive();
        },
        "CAMPAIGN_OK", "CAMPAIGN_FLEET_RENAME_OK_TOOLTIP", 0);
    randomButton = add([](GUI_FleetRename& dialog) { dialog.PickRandomName(); },
                       "CAMPAIGN_CHOOSE_RANDOM", "CAMPAIGN_CHOOSE_RANDOM_FLEETNAME_TOOLTIP", 1);
    cancelButton = add([](GUI_FleetRename&) { ForgetAndCloseLive(); }, "CAMPAIGN_FLEETNAME_CANCEL",
                       "CAMPAIGN_FLEETNAME_CANCEL_TOOLTIP", 2);
    SetTitle("CAMPAIGN_FLEET_RENAME");
}

GUI_FleetRename::~GUI_FleetRename() = default;

GUI_FleetRename* GUI_FleetRename::Open(SIM_CampaignFleet* renamed)
{
    ForgetAndCloseLive();
    return GetWindowManager().Open<GUI_FleetRename>(renamed);
}

bool GUI_FleetRename::Confirm()
{
    const std::string name = textEdit != nullptr ? textEdit->GetText() : std::string();
    if (name.empty() || fleet == nullptr)
        return false;
    fleet->displayName = name;
    // A typed name is taken out as well as a random one, so that the pool does not offer it for
    // another fleet.
    fleet->Owner().fleetNames.RemoveName(name);
    // These follow the assignment, since a view refreshed earlier would still read the old name.
    CampaignScreensHook()->RefreshFleetDetails();
    CampaignScreensHook()->RefreshFleetManager();
    GUI_PlayerFleetIcon::InvalidateAll();
    return true;
}

// Changes only the text field; the fleet keeps its name until Confirm.
void GUI_FleetRename::PickRandomName()
{
    // The name comes from the pool of the fleet's campaign.
    if (textEdit != nullptr && fleet != nullptr)
        textEdit->SetText(fleet->Owner().fleetNames.GetNextName());
}

void GUI_FleetRename::Draw()
{
    // Worked out on each draw, before the buttons are drawn, so OK follows the field as it is
    // typed in or cleared.
    if (okButton != nullptr)
        okButton->enabled = textEdit != nullptr && !textEdit->GetText().empty();
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    GetTextRenderer().SetFont("zekton16.dds", 16.0f);
    DrawChildWindows();
    DrawButtons();
    GetTextRenderer().Flush();
}
