#include "fleet/GUI_DeploymentGUI.h"

GUI_DeploymentGUI& GetDeploymentGUI()
{
    static GUI_DeploymentGUI mode;
    return mode;
}
