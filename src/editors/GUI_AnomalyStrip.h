#pragma once
#include <string>

#include "gui/GUI_WindowBase.h"

class GUI_ButtonText;
class SIM_Anomaly;

// One anomaly of the scenario in the anomaly panel: its description and a remove button.
class GUI_AnomalyStrip : public GUI_WindowBase
{
public:
    explicit GUI_AnomalyStrip(SIM_Anomaly* anomaly);
    void Draw() override;

    std::string description;
    SIM_Anomaly* anomaly = nullptr; // the scenario's record
    GUI_ButtonText* deleteButton = nullptr;
};
