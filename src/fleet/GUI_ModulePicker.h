#pragma once
#include <vector>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_Interlace.h"

class SIM_ShipDesign;
class SIM_ShipModuleType;

// The designer's palette: the module types the current hull may carry, as a grid of
// 62-pixel icons, locked ones dimmed at the end. Pressing an unlocked icon starts a drag.
class GUI_ModulePicker : public GUI_Dialog
{
public:
    static constexpr int kColumns = 6;
    static constexpr int kCell = 62;

    GUI_ModulePicker(float left, float top);
    void Draw() override;
    bool OnClick(float x, float y) override;
    void OnWheelUp() override;
    void OnWheelDown() override;

    // The offered module types for the design's hull: unlocked ones by uisortpos (stable),
    // then locked ones in registry order.
    static std::vector<SIM_ShipModuleType*> OfferedModules(const SIM_ShipDesign& design);
    void Refill(const SIM_ShipDesign& design);

private:
    int VisibleRows() const;
    int IconIndexAt(float x, float y) const;
    float GridLeft() const;

    std::vector<SIM_ShipModuleType*> modules_;
    int firstRow_ = 0;
    CTexturedSprite iconSprite_;
    GUI_Interlace interlace_;
};
