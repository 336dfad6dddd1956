#pragma once
#include "render/GUI_ShipClickHooks.h"

class GUI_BattleGUI;

// The battle screen's answers to clicks on drawn ships: its inspector, its following
// camera, and a weapon's range rings with its live statistics.
class GUI_BattleClickHooks final : public GUI_ShipClickHooks
{
public:
    explicit GUI_BattleClickHooks(GUI_BattleGUI& screen) : screen_(screen) {}

    void OpenInspector(SIM_Ship& ship) override;
    bool FollowShip(SIM_Ship& ship) override;
    // The statistics sit beside the inspector, which opens on the weapon's ship when none
    // is open.
    void ShowWeapon(SIM_TargetedModule& weapon) override;

private:
    GUI_BattleGUI& screen_;
};
