#include "render/GUI_Starfield.h"

GUI_Starfield& GetStarfield()
{
    static GUI_Starfield starfield;
    return starfield;
}
