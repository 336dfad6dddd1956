#pragma once
#include <vector>

#include "campaign/SIM_CampaignRef.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_WindowBase.h"

class GUI_CampaignModuleIcon;
class GUI_CampaignShipSummary;
class GUI_DeploymentBlueprint;
class SIM_CampaignShip;
class SIM_ShipDesign;

// One design to build, or one campaign ship with its damage: the hull blueprint, the
// summary rows and a grid of module icons five to a row.
class GUI_CampaignDesignDetails : public GUI_WindowBase
{
public:
    static constexpr int kColumns = 5;
    static constexpr int kDesignCells = 20;

    GUI_CampaignDesignDetails();
    ~GUI_CampaignDesignDetails() override;

    void Draw() override;
    // Places the blueprint and summary once the panel has its rectangle.
    void Layout();
    void SetShipOrDesign(SIM_CampaignShip* ship, SIM_ShipDesign* design);
    void RebuildModuleIcons();
    // Grid cells for a ship whose design has that many modules (whole rows); a design shows
    // kDesignCells, or more when it has more modules.
    static int ShipCells(int modules);
    // The side of a grid cell in a panel that wide.
    static int CellSize(int panelWidth) { return (panelWidth - 10) / kColumns; }

    GUI_Interlace interlace;
    // Null once the ship is gone.
    SIM_CampaignShipRef ship;
    SIM_ShipDesign* design = nullptr;
    GUI_DeploymentBlueprint* blueprint = nullptr;
    GUI_CampaignShipSummary* summary = nullptr;
    std::vector<GUI_CampaignModuleIcon*> moduleIcons;
    bool laidOut = false;
};
