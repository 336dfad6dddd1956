#include "editors/GUI_ScenarioEditor.h"

GUI_ScenarioEditor& GetScenarioEditor()
{
    static GUI_ScenarioEditor mode;
    return mode;
}
