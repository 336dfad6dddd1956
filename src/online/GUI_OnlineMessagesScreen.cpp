/*
 * Ties the inbox to the time the screen is active: Activate lays out the frame before opening it,
 * Deactivate closes it, and wheel turns are passed on to the floating windows.
 */
#include "online/GUI_OnlineMessagesScreen.h"

#include "gui/GUI_WindowManager.h"
#include "online/GUI_Inbox.h"

GUI_OnlineMessagesScreen::GUI_OnlineMessagesScreen()
    : GUI_MenuScreen("INTERNET_MAIN_MENU", "INTERNET_MAIN_MENU_TOOLTIP")
{
}

void GUI_OnlineMessagesScreen::Activate()
{
    LayoutMenuFrame();
    OpenInbox();
}

void GUI_OnlineMessagesScreen::Deactivate()
{
    CloseInbox();
}

void GUI_OnlineMessagesScreen::WheelUp()
{
    ForwardWheelUpToWindows();
}

void GUI_OnlineMessagesScreen::WheelDown()
{
    ForwardWheelDownToWindows();
}

GUI_OnlineMessagesScreen& GetOnlineMessagesScreen()
{
    static GUI_OnlineMessagesScreen mode;
    return mode;
}
