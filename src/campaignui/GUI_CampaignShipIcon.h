#pragma once
#include "gui/GUI_WindowBase.h"

class GUI_DeploymentIcon;
class SIM_CampaignShip;

// One campaign ship as an icon. A plain stand-in with only what the deployment picker uses:
// the ship's name in a box, shown once its appearance delay has passed; grabbing it while the
// campaign deployment is open starts placing the ship.
class GUI_CampaignShipIcon : public GUI_WindowBase
{
public:
    explicit GUI_CampaignShipIcon(SIM_CampaignShip* ship);

    void Draw() override;
    bool OnClick(float x, float y) override;

    // Draws the icons queued during this frame (the stand-in draws its own at once).
    static void DrawQueued() {}

    SIM_CampaignShip* ship = nullptr;
    bool selected = false;
    GUI_DeploymentIcon* deploymentIcon = nullptr;
    // Milliseconds before the icon shows; its own clock advances by the frame time, capped.
    float appearDelay = 0.0f;
    float clock = 0.0f;
};
