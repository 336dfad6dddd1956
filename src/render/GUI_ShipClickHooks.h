#pragma once
#include "engine/GHook.h"

class SIM_Ship;
class SIM_TargetedModule;

// What a click on a drawn ship asks of the battle screen above it: the ship inspector, the
// camera that follows a ship, and a weapon's range rings and live statistics. The battle
// screen installs its answers while it is shown; the null answer opens nothing, shows
// nothing and follows nothing (the free camera).
class GUI_ShipClickHooks
{
public:
    virtual ~GUI_ShipClickHooks() = default;
    // The inspector opens on one of the player's ships.
    virtual void OpenInspector(SIM_Ship& ship) = 0;
    // While the camera follows the selected ship, the clicked ship becomes the one followed
    // and the answer is true; with the free camera nothing changes and it is false.
    virtual bool FollowShip(SIM_Ship& ship) = 0;
    // The weapon's range rings over the map and its live statistics beside the inspector.
    virtual void ShowWeapon(SIM_TargetedModule& weapon) = 0;
};

GHook<GUI_ShipClickHooks>& ShipClickHooks();
