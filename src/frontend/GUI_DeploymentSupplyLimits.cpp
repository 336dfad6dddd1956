/*
 * Connects the supply limits hook to the shared supply limits window, which it opens in its
 * deployment form with the scenario and the deployed fleet.
 */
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
    GUI_SupplyLimits::CloseLive();
}

void GUI_DeploymentSupplyLimits::Install()
{
    // Static, so the installed pointer outlives this call.
    static GUI_DeploymentSupplyLimits hook;
    SupplyLimitsHook().Install(&hook);
}
