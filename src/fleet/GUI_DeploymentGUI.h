#pragma once
#include "app/GUI_GameModeBase.h"
#include "app/GameModeId.h"

class SIM_Scenario;

// The fleet deployment screen. Its screen arrives with its own subsystem; until then the mode
// exists so that the frame can switch to it. Callers set the scenario and the return mode
// before they switch to it.
class GUI_DeploymentGUI : public GUI_GameModeBase
{
public:
    void SetScenario(SIM_Scenario* scenario) { scenario_ = scenario; }
    SIM_Scenario* GetScenario() const { return scenario_; }
    void SetReturnMode(int mode) { returnMode_ = mode; }
    int GetReturnMode() const { return returnMode_; }

private:
    SIM_Scenario* scenario_ = nullptr;
    int returnMode_ = MODE_CHOOSESCENARIO;
};

GUI_DeploymentGUI& GetDeploymentGUI();
