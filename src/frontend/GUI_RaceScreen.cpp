/*
 * Keeps a race selector open for as long as this mode is active: Activate opens it, Deactivate
 * closes it, and wheel turns are passed on to whichever selector is live, or dropped if there is
 * none.
 */
#include "frontend/GUI_RaceScreen.h"

#include "frontend/GUI_RaceSelector.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameNavigation.h"

GUI_RaceScreen::GUI_RaceScreen()
    : GUI_MenuScreen("UNLOCKSHOP_MAIN_MENU", "UNLOCKSHOP_MAIN_MENU_TOOLTIP")
{
}

GUI_RaceScreen::~GUI_RaceScreen() = default;

void GUI_RaceScreen::Activate()
{
    returnMode = MODE_MAINMENU;
    LayoutMenuFrame();
    OpenRaceSelector(GUI_RaceSelector::RaceScreenForm);
}

void GUI_RaceScreen::Enter(int returnTo)
{
    Navigation().SetMode(MODE_RACESCREEN);
    // Activate has just sent the way back to the main menu.
    returnMode = returnTo;
}

void GUI_RaceScreen::Deactivate()
{
    GUI_RaceSelector::CloseLive();
}

void GUI_RaceScreen::WheelUp()
{
    if (GUI_RaceSelector::Live())
        GUI_RaceSelector::Live()->OnWheelUp();
}

void GUI_RaceScreen::WheelDown()
{
    if (GUI_RaceSelector::Live())
        GUI_RaceSelector::Live()->OnWheelDown();
}

GUI_RaceScreen& GetRaceScreen()
{
    // Built on the first call and kept until the program ends, so the pointer given to the hook
    // stays valid.
    static GUI_RaceScreen mode;
    return mode;
}

void InstallRaceScreenEntry()
{
    RaceScreenHook().Install(&GetRaceScreen());
}
