#pragma once
#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

class GUI_ButtonText;
class GUI_FleetCostBar;
class GUI_FleetPilotsBar;
class GUI_UnlockBar;

// The bar above the map: mission details, pilots, cost, what is left of the budget and,
// with supply limits, the supplies button.
class GUI_FleetSummaryBar : public GUI_WindowBase
{
public:
    GUI_FleetSummaryBar();
    void Draw() override;

    GUI_FleetCostBar* costBar = nullptr;
    GUI_FleetPilotsBar* pilotsBar = nullptr;
    GUI_UnlockBar* unlockBar = nullptr;
    CTexturedSprite background;
    GUI_ButtonText* detailsButton = nullptr;
    GUI_ButtonText* suppliesButton = nullptr;
};
