/*
 * Draws a small bar with a knob whose place along it shows a value held between 0 and 1.
 */
#include "fleet/GUI_BehaviourMiniSlider.h"

#include <algorithm>

GUI_BehaviourMiniSlider::GUI_BehaviourMiniSlider(float sliderPosition)
    : position(std::clamp(sliderPosition, 0.0f, 1.0f))
{
    knob.SetTexture("gui_dragbutton.dds");
    knob.width = 8;
    knob.height = 8;
    bar.SetTexture("gui_sliderbar.dds");
    bar.height = 4;
}

void GUI_BehaviourMiniSlider::Draw()
{
    // The bar leaves 5 pixels free on each side: in a window 110 wide it is 100 long, and position
    // 0.25 puts the knob 25 from its left end.
    barLength = static_cast<float>(width - 10);
    barLeft = static_cast<float>(rect.left + 5);
    const float middle = static_cast<float>(rect.top + 10);
    bar.width = barLength;
    bar.SetPosition(barLeft + barLength / 2, middle);
    bar.Draw();
    knob.SetPosition(barLeft + barLength * position, middle);
    knob.Draw();
}
