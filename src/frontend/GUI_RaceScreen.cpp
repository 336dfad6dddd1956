#include "frontend/GUI_RaceScreen.h"

#include "frontend/GUI_RaceSelector.h"
#include "gui/GUI_WindowManager.h"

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

void GUI_RaceScreen::Deactivate()
{
    if (GUI_RaceSelector::instance)
        GetWindowManager().DeleteWindow(GUI_RaceSelector::instance);
}

void GUI_RaceScreen::WheelUp()
{
    if (GUI_RaceSelector::instance)
        GUI_RaceSelector::instance->OnWheelUp();
}

void GUI_RaceScreen::WheelDown()
{
    if (GUI_RaceSelector::instance)
        GUI_RaceSelector::instance->OnWheelDown();
}

GUI_RaceScreen& GetRaceScreen()
{
    static GUI_RaceScreen mode;
    return mode;
}
