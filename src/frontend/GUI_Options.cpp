#include "frontend/GUI_Options.h"

GUI_Options& GetOptionsScreen()
{
    static GUI_Options mode;
    return mode;
}
