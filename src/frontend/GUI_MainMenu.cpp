#include "frontend/GUI_MainMenu.h"

GUI_MainMenu& GetMainMenu()
{
    static GUI_MainMenu mode;
    return mode;
}
