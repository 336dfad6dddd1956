#pragma once
#include "app/GUI_GameModeBase.h"

// The loading screen shown while a battle is set up. Its screen arrives with its own subsystem;
// until then the mode exists so that the frame can switch to it.
class GUI_LoadingScreen : public GUI_GameModeBase
{
};

GUI_LoadingScreen& GetLoadingScreen();
