#pragma once
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipTargetData.h"

// Where a shot aims on its target ship: the chosen point turned with the ship, or the ship's
// centre where none was chosen.
inline void ShipTargetPointInWorld(const SIM_Ship& ship, const SIM_ShipTargetData* point, float& wx,
                                   float& wy)
{
    if (point != nullptr)
    {
        ship.LocalToWorld(point->x, point->y, wx, wy);
    }
    else
    {
        wx = ship.x;
        wy = ship.y;
    }
}
