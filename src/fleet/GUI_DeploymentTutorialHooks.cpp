/*
 * Gives the tutorial the shared deployment map; the static instance keeps the installed pointer
 * valid after Install returns.
 */
#include "fleet/GUI_DeploymentTutorialHooks.h"

#include "fleet/GUI_DeploymentMap.h"

GUI_BaseElement* GUI_DeploymentTutorialHooks::DeploymentMap()
{
    return &GetDeploymentMap();
}

void GUI_DeploymentTutorialHooks::Install()
{
    static GUI_DeploymentTutorialHooks hooks;
    GUI_Tutorial::Deployment().Install(&hooks);
}
