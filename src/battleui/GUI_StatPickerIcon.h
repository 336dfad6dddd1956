#pragma once
#include <memory>
#include <string>

#include "engine/CTexturedSprite.h"
#include "engine/GUI_BaseElement.h"

class GUI_StatPicker;
class GUI_Tooltip;
class SIM_Ship;
class SIM_ShipModuleType;

// One entry of a graph filter: a picture in a frame (plain when selected, brown when not);
// a click flips it in or out of its filter's selection.
class GUI_StatPickerIcon : public GUI_BaseElement
{
public:
    GUI_StatPickerIcon(GUI_StatPicker& picker, const std::string& picture,
                       const std::string& tooltipLine1, const std::string& tooltipLine2);
    ~GUI_StatPickerIcon() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update();

    GUI_StatPicker& picker;
    const SIM_Ship* ship = nullptr;
    const SIM_ShipModuleType* moduleType = nullptr;
    bool selected = true;

private:
    std::unique_ptr<GUI_Tooltip> tooltip_;
    CTexturedSprite picture_;
    CTexturedSprite selectedFrame_;
    CTexturedSprite unselectedFrame_;
};
