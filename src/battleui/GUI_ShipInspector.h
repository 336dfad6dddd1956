#pragma once
#include <string>
#include <vector>

#include "battle/SIM_Ship.h"
#include "engine/CTexturedSprite.h"
#include "engine/GTimer.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

class GUI_ButtonText;
class GUI_InspectorModuleIcon;
class SIM_Battle;

// The panel in the bottom-right corner that shows one of the player's ships: its hull
// picture (a click centres the camera on it), shield, armour, integrity and stability bars,
// a grid of its modules, and with direct control the buttons to cancel its move and fire
// orders and to edit its standing orders. One open at a time (Instance()); it closes itself
// when its ship is gone.
class GUI_ShipInspector : public GUI_WindowBase, public GUI_OneOpen<GUI_ShipInspector>
{
public:
    GUI_ShipInspector(SIM_Battle& battle, SIM_Ship& ship);
    ~GUI_ShipInspector() override;

    static GUI_ShipInspector* Create(SIM_Ship& ship);

    bool OnClick(float x, float y) override;
    void Draw() override;
    // The inspected ship, null once it has left play.
    SIM_Ship* GetShip() const;

    static void OnMoveCancel(intptr_t);
    static void OnFireCancel(intptr_t);
    static void OnEditOrders(intptr_t);

    SIM_Ship::Handle ship{};
    bool directControl = false;
    GUI_ButtonText* moveCancel = nullptr;
    GUI_ButtonText* fireCancel = nullptr;
    GUI_ButtonText* editOrders = nullptr;
    GUIRect inner;
    GUIRect blueprint;
    GUIRect panel;
    std::string name;
    CTexturedSprite background;
    CTexturedSprite hull;
    std::vector<GUI_InspectorModuleIcon*> icons;
    GTimer openTimer;

private:
    SIM_Battle& battle_;
};
