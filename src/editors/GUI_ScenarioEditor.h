#pragma once
#include "app/GUI_GameModeBase.h"

// The scenario editor. Its screen arrives with its own subsystem; until then the mode exists
// so that the frame can switch to it.
class GUI_ScenarioEditor : public GUI_GameModeBase
{
};

GUI_ScenarioEditor& GetScenarioEditor();
