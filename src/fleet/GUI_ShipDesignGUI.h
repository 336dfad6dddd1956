#pragma once
#include "app/GUI_GameModeBase.h"

// The ship designer. Its screen arrives with its own subsystem; until then the mode exists
// so that the frame can switch to it.
class GUI_ShipDesignGUI : public GUI_GameModeBase
{
};

GUI_ShipDesignGUI& GetShipDesignGUI();
