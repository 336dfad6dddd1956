#pragma once
#include <memory>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

class GUI_Tooltip;
class SIM_ShipModule;

// One cell of the inspector's module grid: the module's icon, its damage shown as a red
// share from below (the mended share green from above while it is repaired), a small bar of
// its charge, supplies or strength, and a white mark on a weapon that has a target. A click
// on a weapon toggles its range rings, shows its live statistics and, with direct control,
// picks it for the next attack order. An empty cell draws nothing of its own.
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
    // What the small bar of a module of that kind shows, 0 to 1: a weapon's or a shield
    // beam's charge, a repair module's or a carrier's supplies, a shield's strength, a decoy
    // projector's charge.
    static float BarFraction(const SIM_ShipModule& module, int kind);
    // A working weapon with a current target carries the white mark.
    static bool ShowsTargetMark(const SIM_ShipModule& module, int kind);

    SIM_ShipModule* module = nullptr;
    CTexturedSprite icon;
    std::unique_ptr<GUI_Tooltip> tooltip;
    int kind = kOther;

private:
    void SelectForOrders();
};
