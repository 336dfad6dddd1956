#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/SIM_Anomaly.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_AnomalyPickerStrip;
class GUI_ScrollingWindow;
class SIM_Scenario;

// The modal list of the anomaly kinds a scenario does not have yet: the three with an
// amount first, then the seven on/off kinds.
class GUI_AnomalyPicker : public GUI_Dialog, public GUI_OneOpen<GUI_AnomalyPicker>
{
public:
    explicit GUI_AnomalyPicker(SIM_Scenario* scenario);
    ~GUI_AnomalyPicker() override;

    void Build();
    void PositionStrips();
    bool HasAnomaly(const std::string& kind) const;
    void Draw() override;

    SIM_Scenario* scenario = nullptr;
    GUI_ScrollingWindow* scroll = nullptr;
    std::vector<GUI_AnomalyPickerStrip*> rows;
    std::vector<std::unique_ptr<SIM_Anomaly>> prototypes;
};

// Replaces an open picker with a new one on the scenario.
GUI_AnomalyPicker* OpenAnomalyPicker(SIM_Scenario* scenario);
