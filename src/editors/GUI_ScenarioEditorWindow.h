#pragma once
#include <string>

#include "editors/CustomScenarioFiles.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_AnomalyEditor;
class GUI_ButtonText;
class GUI_EditorOptions;
class GUI_EditorsSupplyList;
class GUI_MapPicker;
class SIM_Scenario;

// The scenario editor's one window: backdrop, options, supply limits and anomalies of the
// edited scenario, with SAVE, LOAD and DEPLOY. It counts as no dialog, so Escape never
// closes it.
class GUI_ScenarioEditorWindow : public GUI_Dialog, public GUI_OneOpen<GUI_ScenarioEditorWindow>
{
public:
    explicit GUI_ScenarioEditorWindow(SIM_Scenario* scenario);

    bool IsDialog() override { return false; }
    void Draw() override;

    // What the panels hold now.
    CustomScenarioFiles::Values PanelValues() const;
    // Fills the scenario from the panels and writes it; false (with a message) on failure.
    bool WriteScenario(const std::string& path, const std::string& name);

    static GUI_ScenarioEditorWindow* Open(SIM_Scenario* scenario);

    GUI_MapPicker* mapPicker = nullptr;
    GUI_EditorsSupplyList* supplyList = nullptr;
    GUI_EditorOptions* options = nullptr;
    GUI_AnomalyEditor* anomalies = nullptr;
    GUI_ButtonText* saveButton = nullptr;
    GUI_ButtonText* loadButton = nullptr;
    GUI_ButtonText* deployButton = nullptr;
    SIM_Scenario* scenario = nullptr;
};

// The save dialog's callback: a plain name is written to custom_scenarios; true when saved.
bool SaveCustomScenarioAs(std::string fileName);
// The open dialog's callback: the scenario is read and the window reopened on it; true
// when it could be used.
bool LoadCustomScenario(std::string path);
