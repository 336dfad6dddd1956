/*
 * Opens the unlock window and launches its tutorial when the screen is activated, closes the
 * window on deactivation and passes wheel turns to the window manager.
 */
#include "frontend/GUI_UnlockShop.h"

#include "app/APP_UsageMetrics.h"
#include "frontend/GUI_UnlockWindow.h"
#include "gui/GUI_WindowManager.h"
#include "tutorial/GUI_Tutorial.h"

GUI_UnlockShop::GUI_UnlockShop()
    : GUI_MenuScreen("UNLOCKSHOP_MAIN_MENU", "UNLOCKSHOP_MAIN_MENU_TOOLTIP")
{
    // Set when GetUnlockShop first builds the screen, not on each visit.
    GetUsageMetrics().SetFlag("shop", true);
}

GUI_UnlockShop::~GUI_UnlockShop() = default;

void GUI_UnlockShop::Activate()
{
    LayoutMenuFrame();
    OpenUnlockWindow();
    GetTutorial().LaunchTutorial("UNLOCK_SHOP");
}

void GUI_UnlockShop::Deactivate()
{
    GUI_UnlockWindow::CloseLive();
}

void GUI_UnlockShop::WheelUp()
{
    GetWindowManager().OnWheelUp();
}

void GUI_UnlockShop::WheelDown()
{
    GetWindowManager().OnWheelDown();
}

GUI_UnlockShop& GetUnlockShop()
{
    static GUI_UnlockShop mode;
    return mode;
}
