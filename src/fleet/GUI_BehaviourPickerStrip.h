/*
 * Declares a picker row that points to its behaviour type without owning it and keeps its hover
 * state between Update and Draw.
 */
#pragma once
#include "gui/GUI_WindowBase.h"

class SIM_BehaviourType;

// One behaviour the picker offers.
class GUI_BehaviourPickerStrip : public GUI_WindowBase
{
public:
    explicit GUI_BehaviourPickerStrip(SIM_BehaviourType& behaviour);

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update() override;

    SIM_BehaviourType* type = nullptr;
    bool hovered = false;
};
