#pragma once
#include <cstdint>
#include <string>

#include "fleet/DesignSummaryTotals.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;
class GUI_TextEditWindow;

// The design summary above the blueprint: the design's name in an entry field, the hull's
// name, the totals with the power and crew bars, and the save button, enabled only for a
// design that may be saved. The entry is where the design's name comes from: every refresh
// and every step of the save path first copies its text into the design.
class GUI_ShipDesignSummary : public GUI_Dialog, public GUI_OneOpen<GUI_ShipDesignSummary>
{
public:
    static constexpr uint32_t kMaxNameLength = 999;

    GUI_ShipDesignSummary(float left, float top);

    void Draw() override;
    // One of the designer's panels, not a box that Escape closes.
    bool IsDialog() override { return false; }

    // The designer's current design into the dialog: its totals, its name into the entry and
    // the save button's state.
    void ShowTotals();
    // The design's guiname and name become the entry's text.
    void ApplyNameEntry();
    // After a change on the blueprint: the typed name and the blueprint's modules go into the
    // design, its totals are recomputed and shown.
    void Refresh();

    // Save path. The typed name must be a safe design name; the overwrite question names the
    // file that will really be written (the lower-cased name); a write failure is a message
    // and the designer stays open.
    static void OnChooseHull(intptr_t unused);
    static void OnLoadButton(intptr_t unused);
    static void OnSaveButton(intptr_t unused);
    static void SaveDesign(intptr_t unused);
    static void OpenSaveDialog(intptr_t unused);
    static void OnSaveDialogSave(intptr_t unused);
    static void OnSaveDialogConfirmed(intptr_t unused);
    static void SaveDesignAs(const std::string& typedName);

    GUI_TextEditWindow* nameEntry = nullptr;
    GUI_ButtonText* saveButton = nullptr;

private:
    GUI_Interlace interlace_;
    DesignSummaryTotals totals_;
};
