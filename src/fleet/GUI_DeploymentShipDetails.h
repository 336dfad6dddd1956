#pragma once
#include <vector>

#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

class GUI_DeployedShipModuleIcon;
class GUI_DeploymentBlueprint;
class SIM_ShipDesign;

// The design of the selected ship (or of a design icon): the hull picture and one icon per
// module, five to a row.
class GUI_DeploymentShipDetails : public GUI_WindowBase,
                                  public GUI_OneOpen<GUI_DeploymentShipDetails>
{
public:
    explicit GUI_DeploymentShipDetails(SIM_ShipDesign* shown);

    void Draw() override;

    SIM_ShipDesign* design = nullptr;
    std::vector<GUI_DeployedShipModuleIcon*> moduleIcons;
    GUI_Interlace interlace;
    GUI_DeploymentBlueprint* blueprint = nullptr;
};

void OpenDeploymentShipDetails(SIM_ShipDesign* design);
void CloseDeploymentShipDetails();
