#include "frontend/GUI_ChooseScenario.h"

GUI_ChooseScenario& GetChooseScenario()
{
    static GUI_ChooseScenario mode;
    return mode;
}
