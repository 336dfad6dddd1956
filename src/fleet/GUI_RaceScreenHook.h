#pragma once
#include "engine/GHook.h"

// The front end's race screen, which installs itself here: the design picker's change-race
// button goes there and has the way back lead to the deployment. The null only switches the
// mode, so the race screen's way back stays its own (the main menu).
class GUI_RaceScreenHook
{
public:
    virtual ~GUI_RaceScreenHook() = default;
    // Switches to the race screen; its back button and Escape then lead to the mode given.
    virtual void Enter(int returnMode) = 0;
};

GHook<GUI_RaceScreenHook>& RaceScreenHook();
