#pragma once
#include "engine/GHook.h"

class SIM_DeployedFleet;
class SIM_Scenario;

// The deployment screen's supply-limit dialog, which the front end builds and installs: it
// opens in its deployment form beside the map, counts the fleet again after each change and
// goes with the screen. The null has no dialog: nothing opens and nothing is open.
class GUI_SupplyLimitsHook
{
public:
    virtual ~GUI_SupplyLimitsHook() = default;
    // Replaces an open dialog with one for the scenario, counting the fleet.
    virtual void Open(SIM_Scenario& scenario, const SIM_DeployedFleet& fleet) = 0;
    // Each strip counts the fleet again (nothing when no dialog is open).
    virtual void Refresh() = 0;
    virtual void Close() = 0;
};

GHook<GUI_SupplyLimitsHook>& SupplyLimitsHook();
