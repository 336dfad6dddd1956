#pragma once
#include "app/GUI_GameModeBase.h"

// The online menu. Its screen arrives with its own subsystem; until then the mode exists
// so that the frame can switch to it.
class GUI_LoginScreen : public GUI_GameModeBase
{
};

GUI_LoginScreen& GetLoginScreen();
