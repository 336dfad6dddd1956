#pragma once
#include <string>
#include <vector>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class SIM_Scenario;

// The spatial anomalies of a scenario, one described line each, in a modal dialog.
class GUI_Scenario_Anomalies : public GUI_Dialog, public GUI_OneOpen<GUI_Scenario_Anomalies>
{
public:
    explicit GUI_Scenario_Anomalies(const SIM_Scenario& scenario);

    void Draw() override;
    // The width each description wraps to inside the box.
    float WrapWidth() const;

    std::vector<std::string> lines;
};

// Replaces the open anomalies dialog with one for the scenario.
GUI_Scenario_Anomalies* OpenScenarioAnomalies(const SIM_Scenario& scenario);
