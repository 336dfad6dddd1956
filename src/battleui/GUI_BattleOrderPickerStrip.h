#pragma once
#include <memory>
#include <string>

#include "gui/GUI_WindowBase.h"

class GUI_Tooltip;
class SIM_BehaviourType;

// One behaviour in the picker of new orders; greyed when the ship cannot take it.
class GUI_BattleOrderPickerStrip : public GUI_WindowBase
{
public:
    GUI_BattleOrderPickerStrip(SIM_BehaviourType& type, bool enabled);
    ~GUI_BattleOrderPickerStrip() override;

    bool OnClick(float x, float y) override;
    void Draw() override;

    SIM_BehaviourType* type = nullptr;
    std::string caption;
    bool enabled = true;
    std::unique_ptr<GUI_Tooltip> tooltip;
};
