#pragma once
#include <cstdint>
#include <vector>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_ScrollingWindow;
class GUI_StatsShipIcon;
class SIM_Ship;

// The grid of the player's ships left of the ship details: four to a row, six rows at a
// time, squadrons listed once by their lead fighter. At most one is open.
class GUI_ShipStatsBrowser : public GUI_Dialog, public GUI_OneOpen<GUI_ShipStatsBrowser>
{
public:
    GUI_ShipStatsBrowser();
    ~GUI_ShipStatsBrowser() override;

    void Draw() override;
    void BuildIcons();

    static GUI_ShipStatsBrowser* Create();
    static GUI_StatsShipIcon* GetFirstIcon();
    static void OnMap(intptr_t);
    static void OnDeployment(intptr_t);
    static void OnSwitch(intptr_t);
    static void OnMainMenu(intptr_t);

    std::vector<const SIM_Ship*> ships;
    GUI_ScrollingWindow* scrollBar = nullptr;
    std::vector<GUI_StatsShipIcon*> icons;
    int columns = 4;
};
