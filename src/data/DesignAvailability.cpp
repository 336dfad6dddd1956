/*
 * Decides from the locks of a design's hull and race whether it may be used.
 */
#include "data/DesignAvailability.h"

#include "data/SIM_Race.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"

bool IsDesignAvailable(const SIM_ShipDesign& design)
{
    if (design.hull == nullptr || design.hull->GetUnlockable().IsLocked())
    {
        return false;
    }
    const SIM_Race* race = SIM_Race::GetRace(design.hull->racename, false);
    // A race name that matches no race does not block the design.
    return race == nullptr || !race->GetUnlockable().IsLocked();
}
