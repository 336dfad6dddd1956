#pragma once
#include <string>
#include <vector>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_Interlace.h"

class SIM_Scenario;

// The scenario's limits and anomalies, opened from the summary bar.
class GUI_MissionSummary : public GUI_Dialog
{
public:
    explicit GUI_MissionSummary(const SIM_Scenario& scenario);
    void Draw() override;

    std::string pilotCaption;
    std::string pilotValue;
    std::string costCaption;
    std::string costValue;
    std::vector<std::string> anomalyTexts;
    GUI_Interlace interlace;
};

void OpenMissionSummary();
