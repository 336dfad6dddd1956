#include "online/GUI_LoginScreen.h"

GUI_LoginScreen& GetLoginScreen()
{
    static GUI_LoginScreen mode;
    return mode;
}
