/*
 * Shows the current design's name, hull and totals, and carries a press of the Save button through
 * to a file on disk. The design belongs to the designer, and each handler fetches it anew instead
 * of keeping a pointer, because a save replaces the object. Edits flow from the name entry and the
 * blueprint's slots into the design, then come back as the totals that Draw shows. Saving is a
 * chain of static callbacks, since each question returns at once and the answer arrives later:
 * empty slots, refit offer, file dialog, name check, overwrite question, write.
 */
#include "fleet/GUI_ShipDesignSummary.h"

#include "app/APP_UsageMetrics.h"
#include "app/SIM_Options.h"
#include "app/UserFolderService.h"
#include "app/UserFolderTable.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/Colours.h"
#include "engine/D3DEngine.h"
#include "engine/FileFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "fleet/DesignFileNames.h"
#include "fleet/DesignSummaryTotals.h"
#include "fleet/GUI_DesignLoader.h"
#include "fleet/GUI_DesignerCampaignHooks.h"
#include "fleet/GUI_HullPicker.h"
#include "fleet/GUI_ShipBlueprint.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_SaveFileDialog.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_WindowManager.h"

GUI_ShipDesignSummary::GUI_ShipDesignSummary(float left, float top) : GUI_Dialog(false)
{
    // The designer places the blueprint directly below using its own 584 by 206 constants, so both
    // sizes must change together.
    SetRect(left, top, left + 584.0f, top + 206.0f);
    SetTitle("SHIP_DESIGN_SUMMARY_TITLE");
    bottomBorder = 12.0f;
    // Every position below is taken from clientRect, so it is brought up to date after the
    // rectangle and the border are set.
    UpdateClientRect();
    boxTexture = "border_depth.dds";
    // The rows' boxes lie under the buttons: Draw draws them itself.
    drawButtons = false;
    const float cl = static_cast<float>(clientRect.left);
    const float ct = static_cast<float>(clientRect.top);
    const float cr = static_cast<float>(clientRect.right);
    const float mid = static_cast<float>(rect.left + rect.right) / 2.0f;
    // Half the space right of the middle, so that Load and Save sit side by side. With mid at 300
    // and cr at 580 each gets (575 - 310) / 2 = 132.5 pixels.
    const float w = ((cr - 5) - (mid + 10)) / 2;
    GUI_ButtonText* hullButton =
        MakeButton<GUI_ButtonText>(&OnChooseHull, "SHIP_DESIGN_CHANGEHULL", 0);
    hullButton->SetTooltip(GetString("SHIP_DESIGN_CHANGEHULL_TOOLTIP"), 60);
    hullButton->SetRect(cr - 100, ct + 30, cr - 10, ct + 48);
    nameEntry = MakeChildWindow<GUI_TextEditWindow>(std::string(), kMaxNameLength);
    nameEntry->SetRect(cl + 150, ct + 6, cr - 110, ct + 28);
    // A design name becomes a file name: no '?', and no leading '_'.
    nameEntry->noQuestionMark = true;
    nameEntry->noLeadingUnderscore = true;
    GUI_ButtonText* loadButton = MakeButton<GUI_ButtonText>(&OnLoadButton, "SHIP_DESIGN_LOAD", 0);
    loadButton->SetTooltip(GetString("SHIP_DESIGN_LOAD_TOOLTIP"), 60);
    loadButton->SetRect(mid + 10, ct + 118, mid + 10 + w, ct + 136);
    saveButton = MakeButton<GUI_ButtonText>(&OnSaveButton, "SHIP_DESIGN_SAVE", 0);
    saveButton->SetTooltip(GetString("SHIP_DESIGN_SAVE_TOOLTIP"), 60);
    saveButton->SetRect(mid + 10 + w, ct + 118, cr - 5, ct + 136);
    // The tutorial points at the summary by this name.
    SetName("SHIPDESIGN_SUMMARY");
}

// Overwrites the entry with the design's guiname, so typed text that has not been applied is lost.
// The totals are a snapshot: Draw does not recompute them, and a changed design needs this call
// before the panel shows it.
void GUI_ShipDesignSummary::ShowTotals()
{
    const SIM_ShipDesign* design = GetShipDesignGUI().CurrentDesign();
    if (design == nullptr)
    {
        return;
    }
    totals_ = DesignSummaryTotals::Of(*design);
    nameEntry->SetText(design->guiname);
    saveButton->enabled = totals_.canSave;
}

void GUI_ShipDesignSummary::ApplyNameEntry()
{
    SIM_ShipDesign* design = GetShipDesignGUI().CurrentDesign();
    if (design == nullptr)
    {
        return;
    }
    // Both names take the same text: ShowTotals reads guiname back, while the refit offer and the
    // save dialog use name.
    design->SetGuiName(nameEntry->GetText());
    design->name = nameEntry->GetText();
}

void GUI_ShipDesignSummary::Refresh()
{
    // Must come first: ShowTotals at the end writes guiname back into the entry and would
    // otherwise undo what the player typed.
    ApplyNameEntry();
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    SIM_ShipDesign* design = designer.CurrentDesign();
    if (design == nullptr)
    {
        return;
    }
    if (designer.Blueprint() != nullptr)
    {
        designer.Blueprint()->Slots().WriteInto(*design);
    }
    else
    {
        // Without a blueprint there are no slots to copy, so the stats are recomputed from what
        // the design already holds.
        design->CalculateStats();
    }
    ShowTotals();
}

void GUI_ShipDesignSummary::Draw()
{
    const SIM_ShipDesign* design = GetShipDesignGUI().CurrentDesign();
    if (design == nullptr)
    {
        return;
    }
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect, interlace_);
    const int cl = clientRect.left, ct = clientRect.top, cr = clientRect.right;
    const int mid = (rect.left + rect.right) / 2;
    const DesignSummaryTotals& totals = totals_;
    struct Row
    {
        const char* key;
        const std::string* value;
        const DesignSummaryTotals::Bar* bar;
        int left, top, right;
        int box;
    };
    const int lit = GUI_BattleTextures::kHighlight;
    const int dark = GUI_BattleTextures::kHighlightBlack;
    // Boxes are 18 pixels high at steps of 20, and their shade alternates from line to line. Speed
    // has no neighbour because Load and Save take up the right half there. The value pointers
    // refer to totals_, which does not change during the call.
    const Row rows[] = {
        {"SHIP_DESIGN_TOTALCOST", &totals.cost, nullptr, cl + 5, ct + 53, mid + 5, lit},
        {"SHIP_DESIGN_TOTALWEIGHT", &totals.weight, nullptr, mid + 10, ct + 53, cr - 5, lit},
        {"SHIP_DESIGN_POWERPRODUCED", &totals.powerProduced, &totals.powerProducedBar, cl + 5,
         ct + 73, mid + 5, dark},
        {"SHIP_DESIGN_POWERCONSUMED", &totals.powerConsumed, &totals.powerConsumedBar, mid + 10,
         ct + 73, cr - 5, dark},
        {"SHIP_DESIGN_CREWSUPPLIED", &totals.crewSupplied, &totals.crewSuppliedBar, cl + 5, ct + 93,
         mid + 5, lit},
        {"SHIP_DESIGN_CREWUSED", &totals.crewUsed, &totals.crewUsedBar, mid + 10, ct + 93, cr - 5,
         lit},
        {"SHIP_DESIGN_MAXIMUMSPEED", &totals.speed, nullptr, cl + 5, ct + 113, mid + 5, dark},
    };
    D3DEngine& engine = GetD3DEngine();
    for (const Row& row : rows)
    {
        DrawBox(row.box, 8, 0.2f, true, row.left, row.top, row.right, row.top + 18);
        if (row.bar != nullptr)
        {
            // The bar starts 150 pixels in, and a fraction of 1 reaches the row's right edge. A
            // row from 100 to 400 at 0.5 ends at 100 + 150 + 75 = 325.
            const int barRight =
                row.left + 150 + static_cast<int>((row.right - row.left - 150) * row.bar->fraction);
            engine.DrawFilledRect(DesignSummaryTotals::BarColour(*row.bar),
                                  GRect{row.left + 150, row.top, barRight, row.top + 18});
        }
    }
    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    DrawButtons();
    // A second pass, so that no row's box or bar covers a label or value.
    for (const Row& row : rows)
    {
        text.DrawText(0, GetString(row.key), static_cast<float>(row.left + 10),
                      static_cast<float>(row.top - 3), kWhite);
        text.DrawText(0, *row.value, static_cast<float>(row.left + 160),
                      static_cast<float>(row.top - 3), kWhite);
    }
    text.DrawText(0, GetString("SHIP_DESIGN_DESIGNNAME"), static_cast<float>(cl + 10),
                  static_cast<float>(ct + 6), kWhite);
    text.DrawText(0, GetString("SHIP_DESIGN_HULLNAME"), static_cast<float>(cl + 10),
                  static_cast<float>(ct + 26), kWhite);
    if (design->hull != nullptr)
    {
        text.DrawText(0, design->hull->GetGuiName(), static_cast<float>(cl + 160),
                      static_cast<float>(ct + 26), kWhite);
    }
    text.Flush();
    // The name entry is a child window and comes last, over the panel's boxes.
    DrawChildWindows();
}

void GUI_ShipDesignSummary::OnLoadButton(intptr_t)
{
    // The second pattern covers the folder SaveDesignAs writes to, so the player's own designs are
    // offered beside the samples.
    OpenDesignLoader(
        {"data/sampleships/*.txt", UserFolders().GetDirectory(USERFOLDER_SHIPS) + "/*.txt"});
}

void GUI_ShipDesignSummary::OnChooseHull(intptr_t)
{
    // From the main menu every available race is offered, elsewhere only the player's.
    OpenHullPicker(GetShipDesignGUI().enteredFrom == DesignerEntry::MainMenu);
}

void GUI_ShipDesignSummary::OnSaveButton(intptr_t)
{
    const GUI_ShipBlueprint* blueprint = GetShipDesignGUI().Blueprint();
    if (blueprint != nullptr && blueprint->Slots().HasEmptySlot())
    {
        // SaveDesign continues the chain if the player accepts; until then nothing has been copied
        // or written.
        ShowConfirmDialog("EMPTY_SLOTS_CONFIRM_TITLE", "EMPTY_SLOTS_CONFIRM_TEXT", &SaveDesign,
                          false);
        return;
    }
    SaveDesign(0);
}

void GUI_ShipDesignSummary::SaveDesign(intptr_t)
{
    const SIM_ShipDesign* design = GetShipDesignGUI().CurrentDesign();
    if (design == nullptr)
    {
        return;
    }
    GetUsageMetrics().SetFlag("savedesign", true);
    if (GUI_ShipDesignSummary* summary = Live())
    {
        // The refit offer looks at design->name, so the typed name has to be in the design before
        // it is asked.
        summary->ApplyNameEntry();
    }
    // Ships of a saved campaign use this design by name: it is saved under a new mark instead.
    if (DesignerCampaignHooks()->OfferRefit(design->name))
    {
        return;
    }
    OpenSaveDialog(0);
}

void GUI_ShipDesignSummary::OpenSaveDialog(intptr_t)
{
    const SIM_ShipDesign* design = GetShipDesignGUI().CurrentDesign();
    if (design == nullptr)
    {
        return;
    }
    if (GUI_ShipDesignSummary* summary = Live())
    {
        // Repeated because this public callback can also be started without SaveDesign, and the
        // dialog's suggested name comes from design->name.
        summary->ApplyNameEntry();
    }
    GUI_SaveFileDialog* dialog =
        ShowSaveFileDialog(design->name, UserFolders().GetDirectory(USERFOLDER_SHIPS) + "/", ".txt",
                           "SHIPDESIGN_SAVEDESIGN", &SaveDesignAs);
    if (dialog == nullptr)
    {
        return;
    }
    if (dialog->nameField != nullptr)
    {
        dialog->nameField->noLeadingUnderscore = true;
    }
    // The designer checks names and the overwrite itself: the file written is the
    // lower-cased name, which the dialog's own check would not see.
    if (dialog->saveButton != nullptr)
    {
        // The button now reaches SaveDesignAs by way of OnSaveDialogSave and
        // OnSaveDialogConfirmed.
        dialog->saveButton->callback = &OnSaveDialogSave;
    }
}

namespace
{
// Gives an empty string when the dialog or its field is gone; both callers put the result through
// IsSafeDesignName before using it.
std::string TypedSaveName()
{
    const GUI_SaveFileDialog* dialog = GUI_SaveFileDialog::Live();
    return dialog != nullptr && dialog->nameField != nullptr ? dialog->nameField->GetText()
                                                             : std::string();
}
} // namespace

void GUI_ShipDesignSummary::OnSaveDialogSave(intptr_t)
{
    const std::string name = TypedSaveName();
    if (!DesignFileNames::IsSafeDesignName(name))
    {
        GetSoundManager().PlayGuiSound(kGuiSoundError);
        ShowMessage(GetString("FILESAVE_BAD_NAME_TEXT"), "FILESAVE_BAD_NAME_TITLE");
        // The dialog is left open, so the player can correct the name.
        return;
    }
    const std::string path =
        DesignFileNames::SavePath(UserFolders().GetDirectory(USERFOLDER_SHIPS), name);
    if (FileExists(path))
    {
        ShowConfirmDialog("OVERWRITE_CONFIRM_TITLE", "OVERWRITE_CONFIRM_TEXT",
                          &OnSaveDialogConfirmed, false);
        return;
    }
    OnSaveDialogConfirmed(0);
}

// Runs straight from the save button or after the overwrite question. The dialog may have closed
// while that question was up, in which case nothing is saved.
void GUI_ShipDesignSummary::OnSaveDialogConfirmed(intptr_t)
{
    GUI_SaveFileDialog* dialog = GUI_SaveFileDialog::Live();
    if (dialog == nullptr)
    {
        return;
    }
    // Read and checked again, since the field may have changed since the first check, and copied
    // before the dialog that owns the field is deleted.
    const std::string name = TypedSaveName();
    if (!DesignFileNames::IsSafeDesignName(name))
    {
        return;
    }
    GetWindowManager().DeleteWindow(dialog);
    SaveDesignAs(name);
}

void GUI_ShipDesignSummary::SaveDesignAs(const std::string& typedName)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    SIM_ShipDesign* design = designer.CurrentDesign();
    if (design == nullptr)
    {
        return;
    }
    const std::string folder = UserFolders().GetDirectory(USERFOLDER_SHIPS);
    switch (DesignFileNames::SaveAs(*design, folder, typedName))
    {
    case DesignFileNames::SaveOutcome::UnsafeName:
        ShowMessage(GetString("FILESAVE_BAD_NAME_TEXT"), "FILESAVE_BAD_NAME_TITLE");
        return;
    case DesignFileNames::SaveOutcome::WriteFailed:
        // The designer still holds the edited design, so the player can try again with Save.
        GetSoundManager().PlayGuiSound(kGuiSoundError);
        ShowMessage(GetString("DESIGN_NOTSAVED_TEXT"), "DESIGN_NOTSAVED_TITLE");
        return;
    case DesignFileNames::SaveOutcome::Saved:
        break;
    }
    // Has to be the last step: the reload destroys the copy that design points to. The path is
    // passed by reference out of that copy, which works because ReloadDesignsAndShow copies it
    // before releasing anything.
    designer.ReloadDesignsAndShow(design->filePath);
}
