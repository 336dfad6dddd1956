#pragma once
#include <vector>

#include "battle/SIM_Ship.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_BattleOrder;
class GUI_ButtonText;
class SIM_Battle;
class SIM_ShipOrder;

// The orders dialog of one ship during a battle (direct control): a strip per standing
// order, scrolled with the wheel when they do not fit, and a button to add one. Opening it
// pauses a running battle; closing it resumes only a battle it paused. One open at a time.
class GUI_BattleOrders : public GUI_Dialog, public GUI_OneOpen<GUI_BattleOrders>
{
public:
    GUI_BattleOrders(SIM_Battle& battle, SIM_Ship& ship);
    ~GUI_BattleOrders() override;

    static GUI_BattleOrders* OpenFor(SIM_Ship& ship);

    void Draw() override;
    void OnWheelUp() override;
    void OnWheelDown() override;
    // Size, title, layout and strips anew after the ship's orders changed.
    void Refresh();
    void Layout();
    void RemoveOrder(SIM_ShipOrder& order);
    SIM_Ship* GetShip() const;
    SIM_Battle& GetBattle() const;

    static void OnRemoveOrder(SIM_ShipOrder& order);
    static void OnAddOrder(intptr_t);

    SIM_Ship::Handle ship{};
    std::vector<GUI_BattleOrder*> strips;
    GUI_ButtonText* addButton = nullptr;
    int firstVisible = 0;
    int fullyVisible = 0;
    bool pausedByDialog = false;

private:
    SIM_Battle& battle_;
};
