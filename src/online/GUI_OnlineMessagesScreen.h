#pragma once
#include "frontend/GUI_MenuScreen.h"

// The online messages screen (mode 12): the inbox open on the menu backdrop.
class GUI_OnlineMessagesScreen : public GUI_MenuScreen
{
public:
    GUI_OnlineMessagesScreen();

    void Activate() override;
    void Deactivate() override;
    void WheelUp() override;
    void WheelDown() override;
};

GUI_OnlineMessagesScreen& GetOnlineMessagesScreen();
