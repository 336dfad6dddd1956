#pragma once
#include "gui/GUI_RCMenuBase.h"

class GUI_DeployedShipModuleIcon;

// The right-click menu of a campaign ship's module on a deployment blueprint: the module's
// name beside the mouse, 150 x 54 px, kept on the screen.
class GUI_ModuleIconRCMenu : public GUI_RCMenuBase
{
public:
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 54;

    GUI_ModuleIconRCMenu(GUI_DeployedShipModuleIcon* icon, float mouseX, float mouseY,
                         int screenWidth, int screenHeight);

    // Replaces the open right-click menu with one for the icon, at the mouse.
    static GUI_ModuleIconRCMenu* Open(GUI_DeployedShipModuleIcon* icon);
    // The menu's rectangle for the mouse on a screen.
    static GUIRect MenuRect(float mouseX, float mouseY, int screenWidth, int screenHeight);

    GUI_DeployedShipModuleIcon* icon = nullptr;
};
