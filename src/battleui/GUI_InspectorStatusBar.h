#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "gui/GUI_WindowBase.h"

class GUI_Tooltip;
class SIM_Ship;

// One of the inspector's four bars: shield, armour, hull integrity or shield stability.
class GUI_InspectorStatusBar : public GUI_WindowBase
{
public:
    enum Kind
    {
        kShield = 0,
        kArmour = 1,
        kIntegrity = 2,
        kStability = 3,
    };
    // The width left of the bar where its name is written.
    static constexpr int kLabelWidth = 62;
    GUI_InspectorStatusBar(SIM_Ship& ship, int kind);
    ~GUI_InspectorStatusBar() override;
    void Draw() override;
    // The bar's fill, 0..1.
    static float Value(const SIM_Ship& ship, int kind);

    SIM_Ship* ship = nullptr;
    int kind = kShield;
    std::uint32_t colour = 0;
    std::unique_ptr<GUI_Tooltip> tooltip;
    std::string label;
};
