#pragma once
#include "gui/GUI_RCMenuBase.h"

class GUI_ButtonText;
class GUI_ShipIcon;

// The right-click menu of a design in the picker: edit it in the designer, delete it, or
// place ship after ship of it.
class GUI_ShipIconRCMenu : public GUI_RCMenuBase
{
public:
    explicit GUI_ShipIconRCMenu(GUI_ShipIcon& openedOn);
    void Update() override;

    GUI_ShipIcon* icon = nullptr;
    GUI_ButtonBase* editItem = nullptr;
    GUI_ButtonBase* deleteItem = nullptr;
    GUI_ButtonBase* massDeployItem = nullptr;
};

void OpenShipIconRCMenu(GUI_ShipIcon* icon);
