#pragma once
#include <memory>
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowBase.h"

class SIM_ShipDesign;
class SIM_ShipModuleType;

// One weapon type of the ship in the range editor; a click sets the engagement range to
// its (anomaly-scaled) range.
class GUI_WeaponRangeStrip : public GUI_WindowBase
{
public:
    GUI_WeaponRangeStrip(SIM_ShipModuleType& weapon, const SIM_ShipDesign* design,
                         float multiplier);

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update() override;

    void SetCount(int modules);
    // "<WEAPON_RANGE>:  400.00", or with a multiplier other than 1 "...:  400.00 (600.00)".
    static std::string MakeRangeText(float moduleRange, float multiplier);

    int count = 1;
    SIM_ShipModuleType* module = nullptr;
    CTexturedSprite icon;
    std::string rangeText;
    float range = 0.0f;
    std::unique_ptr<GUI_Tooltip> tooltip;
    std::string nameText;
    bool hovered = false;
};
