#pragma once
#include "online/GUI_OnlineMenuScreen.h"

// The online messages screen (mode 12): the inbox open on the menu backdrop.
class GUI_OnlineMessagesScreen : public GUI_OnlineMenuScreen
{
public:
    void OnKey(int keyCode) override;
    void Activate() override;
    void Deactivate() override;
    void WheelUp() override;
    void WheelDown() override;
};

GUI_OnlineMessagesScreen& GetOnlineMessagesScreen();
