#include "frontend/GUI_DeploymentSupplyLimits.h"

#include "frontend/GUI_SupplyLimits.h"
#include "gui/GUI_WindowManager.h"

void GUI_DeploymentSupplyLimits::Open(SIM_Scenario& scenario, const SIM_DeployedFleet& fleet)
{
    OpenSupplyLimits(&scenario, GUI_SupplyLimits::kDeploymentForm, &fleet);
}

void GUI_DeploymentSupplyLimits::Refresh()
{
    GUI_SupplyLimits::RefreshStrips();
}

void GUI_DeploymentSupplyLimits::Close()
{
    if (GUI_SupplyLimits::instance != nullptr)
    {
        GetWindowManager().DeleteWindow(GUI_SupplyLimits::instance);
    }
}

bool GUI_DeploymentSupplyLimits::IsOpen()
{
    return GUI_SupplyLimits::instance != nullptr;
}

void GUI_DeploymentSupplyLimits::Install()
{
    static GUI_DeploymentSupplyLimits hook;
    SupplyLimitsHook().Install(&hook);
}
