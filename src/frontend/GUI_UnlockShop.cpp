#include "frontend/GUI_UnlockShop.h"

GUI_UnlockShop& GetUnlockShop()
{
    static GUI_UnlockShop mode;
    return mode;
}
