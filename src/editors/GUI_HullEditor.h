#pragma once
#include "app/GUI_GameModeBase.h"

// The hull editor. Its screen arrives with its own subsystem; until then the mode exists
// so that the frame can switch to it.
class GUI_HullEditor : public GUI_GameModeBase
{
};

GUI_HullEditor& GetHullEditor();
