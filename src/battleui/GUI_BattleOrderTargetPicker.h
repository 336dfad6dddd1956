#pragma once
#include <string>

#include "battle/SIM_Ship.h"
#include "engine/CTexturedSprite.h"

class SIM_Battle;
class SIM_ShipOrder;

// Asks on the map for the ship a new order refers to (escort, formation): a prompt at the
// top, a line from the ordering ship to the mouse, and the next left click picks one of the
// player's ships. A click on nothing, a right click or Escape drops the pending order, so an
// order that needs a target never stays without one. One record (GetOrderTargetPicker()).
class GUI_BattleOrderTargetPicker
{
public:
    void Begin(SIM_ShipOrder& order, SIM_Ship& ship);
    void OnClick(float mouseX, float mouseY);
    // True when the target was one of the player's own ships and the order took it.
    bool Apply(SIM_Ship& target);
    void Cancel();
    void Draw(float mouseX, float mouseY);

    bool active = false;
    SIM_Battle* battle = nullptr;
    SIM_Ship::Handle ship{};
    std::string orderName;
    std::string prompt;
    float ringRadius = 0.0f;
    CTexturedSprite line;
    CTexturedSprite reticle;
};

GUI_BattleOrderTargetPicker& GetOrderTargetPicker();
