#pragma once
#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

// A small read-only gauge of one order value in an order strip.
class GUI_BehaviourMiniSlider : public GUI_WindowBase
{
public:
    explicit GUI_BehaviourMiniSlider(float sliderPosition);
    void Draw() override;
    bool OnClick(float, float) override { return false; }

    float position = 0.0f;
    CTexturedSprite knob;
    CTexturedSprite bar;
    float barLength = 0.0f;
    float barLeft = 0.0f;
};
