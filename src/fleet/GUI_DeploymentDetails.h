#pragma once
#include <optional>
#include <vector>

#include "engine/GUI_BaseElement.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_TitleBar.h"
#include "gui/GUI_WindowBase.h"

class GUI_BehaviourStrip;
class GUI_DeploymentIcon;
class GUI_ScrollingWindow;
class SIM_DeployedShip;

// The column beside the map showing the selected ship: its name, its orders as strips with
// gauges (the first strip adds an order), and below them the ship details window.
class GUI_DeploymentDetails : public GUI_WindowBase, public GUI_OneOpen<GUI_DeploymentDetails>
{
public:
    GUI_DeploymentDetails(SIM_DeployedShip* record, GUI_DeploymentIcon* owningIcon);

    void Draw() override;

    // Rebuilds the strips and the ship details after the ship's orders changed.
    void Refresh();
    void LayoutStrips();

    std::vector<GUI_BehaviourStrip*> strips;
    SIM_DeployedShip* ship = nullptr;
    GUI_DeploymentIcon* icon = nullptr;
    GUIRect stripArea;
    GUI_ScrollingWindow* scroll = nullptr;
    GUI_BaseElement behavioursArea;
    GUI_TitleBar titleBar;
    std::string titleText;
    GUIRect clientRect;
    GUI_Interlace interlace;
    int laidOutFirstLine = -1;

    // The campaign deployment dialog while it is open (it sets and clears this): the details
    // and the ship details then stand in its left column, beside its picker, instead of the
    // deployment screen's column at the screen's edge.
    static std::optional<GUIRect> campaignDialog;
};

void OpenDeploymentDetails(SIM_DeployedShip* record, GUI_DeploymentIcon* icon);
void CloseDeploymentDetails();
// Rebuilds the open details' strips from the shown ship's orders; nothing when none is open.
void RefreshDeploymentDetails();
