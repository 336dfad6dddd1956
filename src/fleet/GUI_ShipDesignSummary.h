#pragma once
#include <cstdint>
#include <string>

#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

class GUI_ButtonText;

// The design summary above the blueprint: design and hull name, the totals with the power
// and crew bars, and the save button, enabled only for a design that may be saved.
class GUI_ShipDesignSummary : public GUI_WindowBase, public GUI_OneOpen<GUI_ShipDesignSummary>
{
public:
    GUI_ShipDesignSummary(float left, float top);

    void Draw() override;

    // Save path. The typed name must be a safe design name; the overwrite question names the
    // file that will really be written (the lower-cased name); a write failure is a message
    // and the designer stays open.
    static void OnChooseHull(intptr_t unused);
    static void OnLoadButton(intptr_t unused);
    static void OnSaveButton(intptr_t unused);
    static void OpenSaveDialog(intptr_t unused);
    static void OnSaveDialogSave(intptr_t unused);
    static void OnSaveDialogConfirmed(intptr_t unused);
    static void SaveDesignAs(const std::string& typedName);

    GUI_ButtonText* saveButton = nullptr;

private:
    GUI_Interlace interlace_;
};
