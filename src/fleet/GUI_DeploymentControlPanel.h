#pragma once
#include <string>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;

// The small panel at the top of the deployment column with the save and load buttons.
class GUI_DeploymentControlPanel : public GUI_Dialog, public GUI_OneOpen<GUI_DeploymentControlPanel>
{
public:
    GUI_DeploymentControlPanel();

    void Draw() override;
    // A panel of the screen, not a question: Escape and the order keys pass it by.
    bool IsDialog() override { return false; }

    // The name typed in the save dialog: refused with a message when it is not a safe name.
    static void SaveAs(const std::string& name);
    // A file picked in the load dialog: only files of the scenario's own folder are read.
    static void LoadFrom(const std::string& path);

    GUI_ButtonText* saveButton = nullptr;
    GUI_ButtonText* loadButton = nullptr;
};

void OpenDeploymentControlPanel();
void CloseDeploymentControlPanel();
