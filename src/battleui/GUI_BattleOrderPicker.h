#pragma once
#include "engine/CTexturedSprite.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

class SIM_Ship;

// The list of behaviours offered as new orders, beside the orders dialog; modal. The orders
// a ship holds already, and those its class cannot follow, are greyed.
class GUI_BattleOrderPicker : public GUI_WindowBase, public GUI_OneOpen<GUI_BattleOrderPicker>
{
public:
    GUI_BattleOrderPicker();
    ~GUI_BattleOrderPicker() override;

    static GUI_BattleOrderPicker* Create();
    // Whether the ship may take an order of that behaviour now.
    static bool Offers(const SIM_Ship& ship, const std::string& behaviourName);

    void Draw() override;
    static void OnClose(intptr_t);

    CTexturedSprite background;
    GUIRect inner;
};
