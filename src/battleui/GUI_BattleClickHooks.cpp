/*
 * Answers clicks on ships and weapons in the battle screen by opening the inspector, setting the
 * followed ship or showing a weapon's ranges and statistics. The statistics window takes its place
 * from the inspector's rectangle.
 */
#include "battleui/GUI_BattleClickHooks.h"

#include "battle/SIM_Ship.h"
#include "battle/SIM_TargetedModule.h"
#include "battleui/GUI_BattleGUI.h"
#include "battleui/GUI_BattleModuleStats.h"
#include "battleui/GUI_RangeOverlay.h"
#include "battleui/GUI_ShipInspector.h"

void GUI_BattleClickHooks::OpenInspector(SIM_Ship& ship)
{
    GUI_ShipInspector::Create(ship);
}

bool GUI_BattleClickHooks::FollowShip(SIM_Ship& ship)
{
    // In any other camera mode the click is declined and the followed ship stays unchanged.
    if (screen_.cameraMode != 1)
    {
        return false;
    }
    screen_.followedShip = ship.GetHandle();
    return true;
}

void GUI_BattleClickHooks::ShowWeapon(SIM_TargetedModule& weapon)
{
    const GUI_ShipInspector* inspector = GUI_ShipInspector::Live();
    if (inspector == nullptr && weapon.ship != nullptr)
    {
        inspector = GUI_ShipInspector::Create(*weapon.ship);
    }
    GetRangeOverlay().SetModule(&weapon);
    if (inspector != nullptr)
    {
        GUI_BattleModuleStats::Open(weapon, inspector->rect);
    }
}
