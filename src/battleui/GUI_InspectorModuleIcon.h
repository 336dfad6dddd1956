#pragma once
#include <memory>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

class GUI_Tooltip;
class SIM_ShipModule;

// One cell of the inspector's module grid: the module's icon, its damage shown as a red
// share from below, and a small bar of its charge or supplies. A click on a weapon toggles
// its range rings. An empty cell draws nothing of its own.
class GUI_InspectorModuleIcon : public GUI_WindowBase
{
public:
    enum Kind
    {
        kOther = 0,
        kWeapon = 1,
        kRepair = 2,
        kShield = 3,
        kCarrier = 4,
        kShieldBeam = 5,
        kDecoy = 6,
    };
    explicit GUI_InspectorModuleIcon(SIM_ShipModule* module);
    ~GUI_InspectorModuleIcon() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    void DrawStatusMarks();
    // The module's kind by its class, tested in the order the grid needs.
    static int KindOf(const SIM_ShipModule& module);
    // Weapons take range rings: targeted modules, and every module with a range.
    static bool IsWeapon(const SIM_ShipModule& module);

    SIM_ShipModule* module = nullptr;
    CTexturedSprite icon;
    std::unique_ptr<GUI_Tooltip> tooltip;
    int kind = kOther;
};
