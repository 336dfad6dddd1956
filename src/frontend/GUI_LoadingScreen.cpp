#include "frontend/GUI_LoadingScreen.h"

GUI_LoadingScreen& GetLoadingScreen()
{
    static GUI_LoadingScreen mode;
    return mode;
}
