/*
 * Builds the editor window from four panels on one scenario and carries out its save, load and
 * deploy buttons. Both ways of saving go through SaveCustomScenarioAs, which has the name checked
 * and then lets the live window gather its panels' values and write them. Loading goes through
 * LoadCustomScenario, which reopens the window on the scenario read. A window pointer taken before
 * a load must therefore be fetched again after it.
 */
#include "editors/GUI_ScenarioEditorWindow.h"

#include <filesystem>

#include "data/SIM_Scenario.h"
#include "editors/GUI_AnomalyEditor.h"
#include "editors/GUI_EditorOptions.h"
#include "editors/GUI_EditorsSupplyList.h"
#include "editors/GUI_MapPicker.h"
#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "frontend/GUI_OptionsSlider.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_CheckButton.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_OpenFileDialog.h"
#include "gui/GUI_SaveFileDialog.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

namespace
{
void OnSaveChosen(const std::string& fileName)
{
    // Said where it went, as the hull editor does; DEPLOY saves too but moves on at once.
    std::string path;
    std::string name;
    // PathFor runs a second time only to get the path for the message. A refused name or a failed
    // write has already shown a message of its own.
    if (SaveCustomScenarioAs(fileName) && CustomScenarioFiles::PathFor(fileName, path, name))
        ShowMessage(GetString("CUSTOM_SCENARIO_SAVED") + " " + NoBreakSpaces(path),
                    "GUI_SCENARIO_EDITOR_TITLE");
}

void OnLoadChosen(const std::string& path)
{
    LoadCustomScenario(path);
}

// A scenario read from (or written to) a file is saved again under that file's name; a new
// one is offered myscenario.txt.
std::string ProposedFileName()
{
    const GUI_ScenarioEditorWindow* window = GUI_ScenarioEditorWindow::Live();
    if (window == nullptr || window->scenario == nullptr || window->scenario->filePath.empty())
        return "myscenario.txt";
    // Only the last part of the path is offered, since the dialog is given the folder separately:
    // "custom_scenarios/duel.txt" becomes "duel.txt".
    return std::filesystem::path(window->scenario->filePath).filename().string();
}

void OnScenarioSaveClicked(intptr_t)
{
    GUI_SaveFileDialog* dialog =
        ShowSaveFileDialog(ProposedFileName(), CustomScenarioFiles::Folder() + "/", ".txt",
                           "CUSTOM_SCENARIO_SAVE", OnSaveChosen);
    // A name ending in ".txt" (the proposed one among them) is written as it is; asking
    // about name + ".txt" let an existing scenario be replaced without a question.
    if (dialog != nullptr)
        dialog->targetFor = [](const std::string& fileName)
        {
            std::string path;
            std::string name;
            // A refused name has no target file, so the answer is empty; SaveCustomScenarioAs
            // tells the user why once the name is chosen.
            return CustomScenarioFiles::PathFor(fileName, path, name) ? path : std::string();
        };
}

void OnScenarioLoadClicked(intptr_t)
{
    ShowOpenFileDialog(CustomScenarioFiles::Folder() + "/*.txt", "CUSTOM_SCENARIO_LOAD",
                       OnLoadChosen);
}

void OnScenarioDeployClicked(intptr_t)
{
    GUI_ScenarioEditorWindow* window = GUI_ScenarioEditorWindow::Live();
    if (window == nullptr || window->scenario == nullptr)
        return;
    // Deploying saves under the scenario's own name, not under the file it was loaded from as
    // ProposedFileName does: "Custom Map" goes to "Custom Map.txt". No question is asked first.
    const std::string fileName = window->scenario->name + ".txt";
    std::string path;
    std::string name;
    if (!CustomScenarioFiles::PathFor(fileName, path, name))
    {
        ShowMessage(GetString("CUSTOM_SCENARIO_BAD_NAME"), "GUI_SCENARIO_EDITOR_TITLE");
        return;
    }
    // The scenario is written and read back, so the one deployed is what the file holds. If either
    // step fails the editor stays on screen.
    if (!SaveCustomScenarioAs(fileName) || !LoadCustomScenario(path))
        return;
    // The load has reopened the window on the scenario just read, so the earlier window pointer
    // must not be used from here on.
    SIM_Scenario* deployed =
        GUI_ScenarioEditorWindow::Live() ? GUI_ScenarioEditorWindow::Live()->scenario : nullptr;
    VLT_ASSERT(deployed != nullptr);
    if (deployed == nullptr)
        return;
    GetTransition().Begin();
    GUI_DeploymentGUI& deployment = GetDeploymentGUI();
    deployment.SetScenario(deployed);
    Navigation().SetMode(MODE_DEPLOYMENT);
    deployment.SetReturnMode(MODE_CHOOSESCENARIO);
}

GUI_ButtonText* MakeBottomButton(GUI_ScenarioEditorWindow& window, GUI_Callback callback,
                                 const std::string& key, int left, int bottom)
{
    GUI_ButtonText* button = window.MakeButton<GUI_ButtonText>(callback, key, 0);
    // The tooltip's string key comes from the button's: "SCENARIO_EDITOR_SAVE" needs
    // "SCENARIO_EDITOR_SAVE_TOOLTIP" in the string table as well.
    button->SetTooltip(GetString(key + "_TOOLTIP"), GUI_Tooltip::kButtonDelay);
    // A strip 150 wide and 10 high, inside the window's 50 pixel bottom border. Callers step left
    // by 150, so the buttons stand edge to edge.
    button->SetRect(static_cast<float>(left), static_cast<float>(bottom - 25),
                    static_cast<float>(left + 150), static_cast<float>(bottom - 15));
    return button;
}
} // namespace

GUI_ScenarioEditorWindow::GUI_ScenarioEditorWindow(SIM_Scenario* edited)
    : GUI_Dialog(false), scenario(edited)
{
    // Set ahead of UpdateClientRect, so that the client area leaves this strip free for the
    // buttons.
    bottomBorder = 50.0f;
    SetRect(0, 0, 900, 630);
    CentreOnScreen();
    SetTitle("GUI_SCENARIO_EDITOR_TITLE");
    UpdateClientRect();
    // Taken only after the window is sized and centred, because the panels below are placed in
    // these coordinates.
    const GUIRect c = clientRect;
    mapPicker = MakeChildWindow<GUI_MapPicker>(scenario);
    // The picker is placed first: the options and the supply list take their left, top or right
    // edge from its rectangle, and the anomalies also need the options' bottom. Each panel gets
    // its rectangle before its Layout call.
    mapPicker->SetRect(static_cast<float>(c.left + 10), static_cast<float>(c.top + 10),
                       static_cast<float>(c.left + 400), static_cast<float>(c.top + 210));
    mapPicker->Layout();
    options = MakeChildWindow<GUI_EditorOptions>(scenario);
    options->SetRect(static_cast<float>(mapPicker->rect.right + 10), static_cast<float>(c.top + 10),
                     static_cast<float>(c.right - 10), static_cast<float>(c.top + 270));
    options->Layout();
    supplyList = MakeChildWindow<GUI_EditorsSupplyList>(scenario);
    supplyList->SetRect(
        static_cast<float>(c.left + 10), static_cast<float>(mapPicker->rect.bottom + 10),
        static_cast<float>(mapPicker->rect.right), static_cast<float>(c.bottom - 10));
    supplyList->Layout();
    anomalies = MakeChildWindow<GUI_AnomalyEditor>(scenario);
    anomalies->SetRect(static_cast<float>(mapPicker->rect.right + 10),
                       static_cast<float>(options->rect.bottom + 10),
                       static_cast<float>(c.right - 10), static_cast<float>(c.bottom - 10));
    anomalies->Layout();
    saveButton =
        MakeBottomButton(*this, OnScenarioSaveClicked, "SCENARIO_EDITOR_SAVE", c.left, rect.bottom);
    loadButton = MakeBottomButton(*this, OnScenarioLoadClicked, "SCENARIO_EDITOR_LOAD",
                                  c.left + 150, rect.bottom);
    deployButton = MakeBottomButton(*this, OnScenarioDeployClicked, "SCENARIO_EDITOR_DEPLOY",
                                    c.left + 300, rect.bottom);
}

GUI_ScenarioEditorWindow* GUI_ScenarioEditorWindow::Open(SIM_Scenario* scenario)
{
    return GUI_ScenarioEditorWindow::Reopen(scenario);
}

void GUI_ScenarioEditorWindow::Draw()
{
    GUI_Dialog::Draw();
    // Drawn from back to front: the client panel would cover the child windows if it came after
    // them.
    DrawClientPanel(clientRect);
    DrawChildWindows();
    DrawButtons();
    GetTextRenderer().Flush();
}

CustomScenarioFiles::Values GUI_ScenarioEditorWindow::PanelValues() const
{
    CustomScenarioFiles::Values values;
    values.backdrop = mapPicker->GetSelectedBackdrop();
    // Brings the option fields up to date before they are read below. The starfield tick is read
    // from its check box directly. Supply limits and anomalies are not part of these values.
    options->UpdateValues();
    values.mapSize = options->mapSize;
    values.fleetCostLimit = options->fleetCostLimit;
    values.pilotLimit = options->pilotLimit;
    values.starfield = options->stars->ticked;
    return values;
}

bool GUI_ScenarioEditorWindow::WriteScenario(const std::string& path, const std::string& name)
{
    if (scenario == nullptr)
        return false;
    // The write gets the scenario as well as the panel values; on failure the message names the
    // path that could not be written.
    if (!CustomScenarioFiles::Write(*scenario, path, name, PanelValues()))
    {
        ShowMessage(GetString("CUSTOM_SCENARIO_NOT_SAVED") + " " + NoBreakSpaces(path),
                    "GUI_SCENARIO_EDITOR_TITLE");
        return false;
    }
    return true;
}

bool SaveCustomScenarioAs(std::string fileName)
{
    std::string path;
    std::string name;
    // The name is checked before the window is touched, so a refused one writes no file.
    if (!CustomScenarioFiles::PathFor(fileName, path, name))
    {
        GetDebugLog().WriteLine("Custom scenario name refused: " + fileName);
        ShowMessage(GetString("CUSTOM_SCENARIO_BAD_NAME"), "GUI_SCENARIO_EDITOR_TITLE");
        return false;
    }
    GUI_ScenarioEditorWindow* window = GUI_ScenarioEditorWindow::Live();
    // With no editor window open nothing is saved, and the answer is false without a message.
    return window != nullptr && window->WriteScenario(path, name);
}

bool LoadCustomScenario(std::string path)
{
    std::string error;
    SIM_Scenario* scenario = CustomScenarioFiles::Load(path, error);
    // An unreadable file leaves the open window and its scenario as they were; the reader's error
    // text is added to the message.
    if (scenario == nullptr)
    {
        ShowMessage(GetString("CUSTOM_SCENARIO_UNREADABLE") + " " + error,
                    "GUI_SCENARIO_EDITOR_TITLE");
        return false;
    }
    GUI_ScenarioEditorWindow::Open(scenario);
    return true;
}
