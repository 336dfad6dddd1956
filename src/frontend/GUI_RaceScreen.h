#pragma once
#include "fleet/GUI_RaceScreenHook.h"
#include "frontend/GUI_MenuScreen.h"
#include "gui/GameModeId.h"

// The race screen: the menu backdrop with the race selector open on it and a back button.
// Whoever switches here sets the return mode afterwards, since every Activate resets it to
// the main menu.
class GUI_RaceScreen : public GUI_MenuScreen, public GUI_RaceScreenHook
{
public:
    GUI_RaceScreen();
    ~GUI_RaceScreen() override;

    void Activate() override;
    void Deactivate() override;
    void WheelUp() override;
    void WheelDown() override;
    // Switches here, then points the way back at the mode given.
    void Enter(int returnTo) override;

    int returnMode = MODE_MAINMENU;

protected:
    int BackMode() const override { return returnMode; }
};

GUI_RaceScreen& GetRaceScreen();
// The deployment's design picker reaches the race screen through its hook.
void InstallRaceScreenEntry();
