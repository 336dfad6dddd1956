#pragma once
#include "fleet/GUI_SupplyLimitsHook.h"

// The supply-limit dialog in its deployment form, as the deployment screen's Supplies button
// opens it.
class GUI_DeploymentSupplyLimits final : public GUI_SupplyLimitsHook
{
public:
    void Open(SIM_Scenario& scenario, const SIM_DeployedFleet& fleet) override;
    void Refresh() override;
    void Close() override;

    // Installs the one instance.
    static void Install();
};
