#include "online/GUI_OnlineMessagesScreen.h"

GUI_OnlineMessagesScreen& GetOnlineMessagesScreen()
{
    static GUI_OnlineMessagesScreen mode;
    return mode;
}
