#pragma once
#include "app/GUI_GameModeBase.h"

// The online messages screen. Its screen arrives with its own subsystem; until then the mode exists
// so that the frame can switch to it.
class GUI_OnlineMessagesScreen : public GUI_GameModeBase
{
};

GUI_OnlineMessagesScreen& GetOnlineMessagesScreen();
