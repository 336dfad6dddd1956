#pragma once
#include "app/GUI_GameModeBase.h"

// The fleet deployment screen. Its screen arrives with its own subsystem; until then the mode
// exists so that the frame can switch to it.
class GUI_DeploymentGUI : public GUI_GameModeBase
{
};

GUI_DeploymentGUI& GetDeploymentGUI();
