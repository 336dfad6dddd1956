#pragma once
#include <memory>
#include <string>

#include "gui/GUI_WindowBase.h"

class GUI_BattleOrderSlider;
class GUI_Tooltip;
class SIM_ShipOrder;

// One standing order in the battle's orders dialog: its caption, a slider per value the
// behaviour has, and a remove button.
class GUI_BattleOrder : public GUI_WindowBase
{
public:
    explicit GUI_BattleOrder(SIM_ShipOrder& order);
    ~GUI_BattleOrder() override;

    void Draw() override;
    // 70 px with a value to set, else 30.
    static int HeightFor(const SIM_ShipOrder& order);

    SIM_ShipOrder* order = nullptr;
    std::string caption;
    GUI_BattleOrderSlider* slider1 = nullptr;
    GUI_BattleOrderSlider* slider2 = nullptr;
    std::unique_ptr<GUI_Tooltip> tooltip;
};
