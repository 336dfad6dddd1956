#pragma once
#include <string>
#include <vector>

#include "editors/GUI_EditorPanel.h"

class GUI_AnomalyStrip;
class SIM_Anomaly;
class SIM_Scenario;

// The scenario editor's anomaly panel: the scenario's anomalies, each with a remove button,
// and an add button that opens the anomaly picker.
class GUI_AnomalyEditor : public GUI_EditorPanel
{
public:
    explicit GUI_AnomalyEditor(SIM_Scenario* scenario);
    ~GUI_AnomalyEditor() override;

    void Layout();
    void Refresh();
    void RebuildStrips();
    void AddAnomaly(const SIM_Anomaly& anomaly);
    void RemoveAnomaly(SIM_Anomaly* anomaly);
    void Draw() override;

    static GUI_AnomalyEditor* instance;

    SIM_Scenario* scenario = nullptr;
    std::vector<GUI_AnomalyStrip*> rows;
};
