#include "online/GUI_OnlineMessagesScreen.h"

#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_WindowManager.h"
#include "online/GUI_Inbox.h"
#include "platform/KeyCodes.h"

void GUI_OnlineMessagesScreen::Activate()
{
    LayoutMenuFrame();
    OpenInbox();
}

void GUI_OnlineMessagesScreen::Deactivate()
{
    CloseInbox();
}

void GUI_OnlineMessagesScreen::OnKey(int keyCode)
{
    if (keyboardFocus)
        keyboardFocus->OnKey(keyCode);
    if (keyCode == keycode::Escape)
        BackToMainMenu(0);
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
