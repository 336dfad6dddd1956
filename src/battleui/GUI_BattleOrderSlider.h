#pragma once
#include <string>

#include "gui/GUI_WindowBase.h"

// A labelled slider of one order value: dragging the knob writes the value into the order at
// once, so nothing the player set is lost when the strip is rebuilt or scrolled away.
class GUI_BattleOrderSlider : public GUI_WindowBase
{
public:
    GUI_BattleOrderSlider(const std::string& label, float minimum, float maximum, bool percentage,
                          float& value);

    bool OnClick(float x, float y) override;
    void Draw() override;
    // The knob's place, 0..1, for the value clamped into the range.
    float Fraction() const;
    void SetFraction(float fraction);

    std::string label;
    float minimum = 0.0f;
    float maximum = 1.0f;
    bool percentage = false;
    float* value = nullptr;
    bool dragging = false;

private:
    float TrackLeft() const;
    float TrackRight() const;
};
