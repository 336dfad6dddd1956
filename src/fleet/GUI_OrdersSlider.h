#pragma once
#include <string>

#include "engine/CTexturedSprite.h"
#include "fleet/OrdersSliderType.h"
#include "gui/GUI_WindowBase.h"

// The slider of one order parameter, with its caption above and its value at the right.
// Also used by the battle screen's order window.
class GUI_OrdersSlider : public GUI_WindowBase
{
public:
    // The type name is "FLOAT" or "PERCENTAGE"; anything else is fatal.
    GUI_OrdersSlider(const std::string& caption, float minimum, float maximum,
                     const std::string& sliderTypeName);

    bool OnClick(float x, float y) override;
    void Draw() override;

    void SetValue(float value);
    float GetValue() const;
    // What the slider shows: "%.0f" of the value, or "%.0f%%" of the position.
    std::string ValueText() const;

    bool dragging = false;
    CTexturedSprite knob;
    CTexturedSprite bar;
    GUIRect hitRect;
    float position = 0.0f;
    std::string caption;
    float minimum = 0.0f;
    float maximum = 1.0f;
    OrdersSliderType type = OrdersSliderType::FLOAT;
};
