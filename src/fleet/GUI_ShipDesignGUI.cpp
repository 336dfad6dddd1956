#include "fleet/GUI_ShipDesignGUI.h"

GUI_ShipDesignGUI& GetShipDesignGUI()
{
    static GUI_ShipDesignGUI mode;
    return mode;
}
