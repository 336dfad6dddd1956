#pragma once
#include <string>
#include <vector>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_ScrollingWindow;
class GUI_SupplyLimitStrip;
class SIM_DeployedFleet;
class SIM_Scenario;

// A scenario's supply limits, one strip per limited module type. The details form (from the
// scenario chooser) is modal and centred; the deployment form stands at the right edge,
// shows the fleet's use of each module and lets a click pick out the ships that carry it.
class GUI_SupplyLimits : public GUI_Dialog, public GUI_OneOpen<GUI_SupplyLimits>
{
public:
    static constexpr int kDetailsForm = 0;
    static constexpr int kDeploymentForm = 1;
    static constexpr int kRowPitch = 40;

    // The fleet is counted in the deployment form only.
    GUI_SupplyLimits(SIM_Scenario& scenario, int form, const SIM_DeployedFleet* fleet);

    void Draw() override;

    void BuildStrips();
    void LayoutStrips();
    // Every strip counts the fleet again; the deployment screen calls it after each change.
    static void RefreshStrips();

    std::vector<GUI_SupplyLimitStrip*> strips;
    SIM_Scenario* scenario = nullptr;
    GUI_ScrollingWindow* scroller = nullptr;
    int form = kDetailsForm;
    int columns = 1;
    const SIM_DeployedFleet* fleet = nullptr;
};

// Replaces the open supply-limits dialog with one for the scenario in that form.
GUI_SupplyLimits* OpenSupplyLimits(SIM_Scenario* scenario, int form,
                                   const SIM_DeployedFleet* fleet = nullptr);
