#pragma once
#include <string>
#include <vector>

#include "editors/GUI_EditorPanel.h"
#include "gui/GUI_OneOpen.h"

class GUI_AnomalyStrip;
class SIM_Anomaly;
class SIM_Scenario;

// The scenario editor's anomaly panel: the scenario's anomalies, each with a remove button,
// and an add button that opens the anomaly picker.
class GUI_AnomalyEditor : public GUI_EditorPanel, public GUI_OneOpen<GUI_AnomalyEditor>
{
public:
    explicit GUI_AnomalyEditor(SIM_Scenario* scenario);

    void Layout();
    void Refresh();
    void RebuildStrips();
    // Appends a copy of the anomaly and shows it; one that changes nothing is refused.
    void AddAnomaly(const SIM_Anomaly& anomaly);
    // False for a multiplier at 100%, which leaves the battle as it is.
    static bool ChangesSomething(const SIM_Anomaly& anomaly);
    void RemoveAnomaly(SIM_Anomaly* anomaly);
    void Draw() override;

    // The rows end this far above the panel's bottom, over the Add button.
    static constexpr int kRowsBottomRoom = 35;

    SIM_Scenario* scenario = nullptr;
    std::vector<GUI_AnomalyStrip*> rows;
};
