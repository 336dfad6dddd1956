#pragma once
#include "gui/GUI_RCMenuBase.h"

class GUI_DeploymentIcon;

// The right-click menu of a deployed ship: rename, delete, save its orders as its design's
// defaults and, for a squadron, change its size.
class GUI_DeploymentIconRCMenu : public GUI_RCMenuBase
{
public:
    explicit GUI_DeploymentIconRCMenu(GUI_DeploymentIcon& icon);

    static void Open(GUI_DeploymentIcon& icon);

    GUI_DeploymentIcon* icon = nullptr;
};
