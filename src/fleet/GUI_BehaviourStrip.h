#pragma once
#include <string>

#include "gui/GUI_WindowBase.h"

class GUI_BehaviourMiniSlider;
class SIM_ShipOrder;

// One order of the selected ship in the details column, with gauges of its values; a strip
// without an order offers to add one.
class GUI_BehaviourStrip : public GUI_WindowBase
{
public:
    explicit GUI_BehaviourStrip(SIM_ShipOrder* shown);

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update() override;
    bool OnRightClick(float x, float y) override;

    void CreateGauges();
    bool HasGauges() const { return float1Gauge != nullptr || float2Gauge != nullptr; }

    SIM_ShipOrder* order = nullptr;
    std::string caption;
    GUI_BehaviourMiniSlider* float1Gauge = nullptr;
    GUI_BehaviourMiniSlider* float2Gauge = nullptr;
    bool hovered = false;
};
