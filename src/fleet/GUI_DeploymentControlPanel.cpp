/*
 * Runs the small panel that saves the current deployment to a file and loads one back. The buttons
 * only open file dialogs, which are given the static SaveAs and LoadFrom to call with the player's
 * choice; both therefore look up the deployment screen and test its scenario again. Files are kept
 * in a folder per scenario, and a name or path that does not fit it brings up a message instead of
 * being used.
 */
#include "fleet/GUI_DeploymentControlPanel.h"

#include "data/DataTextFunctions.h"
#include "data/SIM_Scenario.h"
#include "engine/StringTable.h"
#include "fleet/DeploymentFiles.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "fleet/GUI_DeploymentTools.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_OpenFileDialog.h"
#include "gui/GUI_SaveFileDialog.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "tutorial/GUI_Tutorial.h"
#include "tutorial/GUI_TutorialWindow.h"

namespace
{
void OnSave(intptr_t)
{
    const SIM_Scenario* scenario = GetDeploymentGUI().scenario;
    if (scenario == nullptr)
    {
        return;
    }
    // Made before the save dialog is pointed at it, since a scenario that was never saved may have
    // no folder yet. Loading does not create one.
    DeploymentFiles::MakeScenarioFolder(scenario->name);
    const std::string folder = DeploymentFiles::ScenarioFolder(scenario->name);
    CloseTutorialWindows();
    GetTutorial().blocking = false;
    ShowSaveFileDialog(DeploymentFiles::kDeployedName, folder + "/", ".txt",
                       "DEPLOYMENT_SAVE_TITLE", &GUI_DeploymentControlPanel::SaveAs);
}

void OnLoad(intptr_t)
{
    const SIM_Scenario* scenario = GetDeploymentGUI().scenario;
    if (scenario == nullptr)
    {
        return;
    }
    const std::string folder = DeploymentFiles::ScenarioFolder(scenario->name);
    ShowOpenFileDialog(folder + "/*.txt", "DEPLOYMENT_LOAD_TITLE",
                       &GUI_DeploymentControlPanel::LoadFrom);
}
} // namespace

GUI_DeploymentControlPanel::GUI_DeploymentControlPanel() : GUI_Dialog(false)
{
    const float left = static_cast<float>(GetDeploymentGUI().layout.left);
    SetRect(left, 0, left + 220, 76);
    topBorder = 0;
    // Run after the top border is changed, so that the client area is worked out from the new
    // value.
    UpdateClientRect();
    draggable = false;
    saveButton = MakeButton<GUI_ButtonText>(&OnSave, "DEPLOYMENT_SAVE", 0);
    saveButton->SetTooltip(GetString("DEPLOYMENT_TOOLTIP_SAVE"), 60);
    saveButton->SetName("savedeployment");
    // Button positions include the panel's left edge, with a margin of 12 on both sides: for a
    // panel starting at 100 they run from 112 to 308.
    saveButton->SetRect(left + 12, 12, left + 220 - 12, 36);
    loadButton = MakeButton<GUI_ButtonText>(&OnLoad, "DEPLOYMENT_LOAD", 0);
    loadButton->SetTooltip(GetString("DEPLOYMENT_TOOLTIP_LOAD"), 60);
    loadButton->SetRect(left + 12, 38, left + 220 - 12, 62);
}

void GUI_DeploymentControlPanel::Draw()
{
    DrawBox(GUI_BattleTextures::kBorderDepth, 32, 1.0f, true, rect.left, rect.top, rect.right,
            rect.bottom);
    DrawButtons();
}

void GUI_DeploymentControlPanel::SaveAs(const std::string& name)
{
    GUI_DeploymentGUI& screen = GetDeploymentGUI();
    if (screen.scenario == nullptr)
    {
        return;
    }
    const std::string path = DeploymentFiles::FilePath(screen.scenario->name, name);
    // An empty path means the name was not accepted, so nothing is written.
    if (path.empty())
    {
        ShowMessage(GetString("DEPLOYMENT_BAD_NAME_TEXT"), "DEPLOYMENT_SAVE_FAILED_TITLE");
        return;
    }
    // A failed save returns before deploymentChanged is cleared, so the changes still count as
    // unsaved and the tutorial does not move on.
    if (!screen.SaveDeployment(path))
    {
        return;
    }
    GetDeploymentTools().deploymentChanged = false;
    if (Navigation().GetModeId() == MODE_DEPLOYMENT)
    {
        screen.RefreshAfterChange();
    }
    GUI_Tutorial& tutorial = GetTutorial();
    if (tutorial.IsWaitingFor("FIGHTBATTLE"))
    {
        tutorial.LaunchTutorial("FIGHTBATTLE");
    }
}

void GUI_DeploymentControlPanel::LoadFrom(const std::string& path)
{
    GUI_DeploymentGUI& screen = GetDeploymentGUI();
    if (screen.scenario == nullptr)
    {
        return;
    }
    const std::string folder = DeploymentFiles::ScenarioFolder(screen.scenario->name);
    // The path comes from outside this function, so it is loaded only if it lies within the
    // scenario's folder. An empty folder name is refused first, as there would be nothing to
    // compare with.
    if (folder.empty() || !IsPathInsideFolder(folder, path))
    {
        ShowMessage(GetString("DEPLOYMENT_BAD_NAME_TEXT"), "DEPLOYMENT_SAVE_FAILED_TITLE");
        return;
    }
    screen.LoadDeployment(path);
    // Follows the load, so that the selection is made among the icons of the loaded deployment.
    GUI_DeploymentIcon::SelectFirst();
}

void OpenDeploymentControlPanel()
{
    // Closing first keeps to one panel at a time. It has to come before Open, because forgetting
    // the live panel afterwards would lose track of the new one.
    CloseDeploymentControlPanel();
    GetWindowManager().Open<GUI_DeploymentControlPanel>();
}

void CloseDeploymentControlPanel()
{
    GUI_DeploymentControlPanel::CloseLive();
    GUI_DeploymentControlPanel::ForgetLive();
}
