#include "frontend/GUI_RaceScreen.h"

GUI_RaceScreen& GetRaceScreen()
{
    static GUI_RaceScreen mode;
    return mode;
}
