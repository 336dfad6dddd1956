/*
 * Steps in when a design about to be saved has a name that a saved campaign uses. Open checks the
 * name and builds the dialog only if it is taken; the constructor picks the new mark name and
 * writes both names into the message. OnOk saves under that same name, so the player gets the one
 * the dialog showed, and then retires the dialog.
 */
#include "campaignui/GUI_CampaignRefit.h"

#include <set>

#include "campaign/SIM_CampaignDesignNames.h"
#include "campaign/SIM_CampaignProgress.h"
#include "data/SIM_ShipDesign.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_ShipDesignSummary.h"
#include "frontend/FrontendLayout.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_WindowManager.h"

bool GUI_CampaignRefit::IsDesignUsedInCampaigns(const std::string& designName)
{
    // The designer saves a typed name as its lower-cased design name: that is the one a save
    // would overwrite.
    const std::set<std::string> used =
        CollectCampaignDesignNames(SIM_CampaignProgress::CampaignsFolder());
    // The campaigns' names are compared as written: "Lancer" matches "Lancer" or "lancer" in a
    // save, but not "LANCER".
    return used.count(designName) > 0 || used.count(ToLowerCase(designName)) > 0;
}

// Marks are tried from 1 upwards until no design has the name. "Lancer_MK2" has the base "Lancer";
// if lancer_mk1 and lancer_mk2 exist, the result is lancer_mk3. A name without "_MK" is its own
// base.
std::string GUI_CampaignRefit::NewMarkName(const std::string& oldName)
{
    const std::string base = oldName.substr(0, oldName.find("_MK"));
    for (int mark = 1;; ++mark)
    {
        const std::string candidate = ToLowerCase(FormatText("%s_MK%d", base.c_str(), mark));
        if (SIM_ShipDesign::GetDesign(candidate) == nullptr)
            return candidate;
    }
}

bool GUI_CampaignRefit::Open(const std::string& designName)
{
    if (!IsDesignUsedInCampaigns(designName))
        return false;
    GUI_CampaignRefit::Reopen(designName);
    return true;
}

GUI_CampaignRefit::GUI_CampaignRefit(const std::string& name)
    : GUI_Dialog(false), oldName(name), newName(NewMarkName(name))
{
    SetSize(400.0f, 200.0f);
    CentreOnScreen();
    // Set before UpdateClientRect, because the button and the message are placed from the client
    // rectangle. The 20 high button sits inside this border, from 29 to 9 above the bottom edge.
    bottomBorder = 40.0f;
    UpdateClientRect();
    okButton = MakeButton<GUI_ButtonText>(&OnOk, "CAMPAIGN_REFIT_OK", 0);
    okButton->SetTooltip(GetString("CAMPAIGN_REFIT_OK_TOOLTIP"), 60);
    PlaceElement(*okButton, clientRect.left, rect.bottom - 29, clientRect.right, rect.bottom - 9);
    message = GetString("CAMPAIGN_REFIT_TEXT");
    ReplaceTextToken("<OLDNAME>", oldName, message);
    ReplaceTextToken("<NEWNAME>", newName, message);
    AddToWindowManager();
    MakeModal();
    SetTitle("CAMPAIGN_REFIT_TITLE");
    draggable = false;
}

GUI_CampaignRefit::~GUI_CampaignRefit() = default;

void GUI_CampaignRefit::OnOk(intptr_t)
{
    GUI_CampaignRefit* dialog = Live();
    if (dialog == nullptr)
        return;
    GUI_ShipDesignSummary::SaveDesignAs(dialog->newName);
    // Deleted after this frame's input: this is its own button's callback.
    GetWindowManager().QueueDelete(dialog);
    // The dialog still exists until the queued deletion, so the live pointer is dropped now and
    // Live stops returning it.
    ForgetLive();
}

void GUI_CampaignRefit::Draw()
{
    if (!visible)
        return;
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect, interlace);
    LibTextRenderer& text = GetTextRenderer();
    if (!text.IsInitialised())
        return;
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawWrappedTextStr(message, static_cast<float>(clientRect.left) + 10.0f,
                            static_cast<float>(clientRect.top) + 10.0f,
                            static_cast<float>(clientRect.right - clientRect.left) - 10.0f,
                            0xFFFFFFFFu);
    text.Flush();
}
