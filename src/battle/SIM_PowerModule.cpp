/*
 * Raises a plant's output by its hull's bonus: 20 with a bonus total of 0.1 becomes 22.
 */
#include "battle/SIM_PowerModule.h"

#include "battle/SIM_Ship.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"

void SIM_PowerModule::ApplyHullBonus()
{
    SIM_ShipModule::ApplyHullBonus();
    const SIM_ShipHull* hull = ship && ship->design ? ship->design->hull : nullptr;
    if (hull != nullptr)
    {
        // Changes the output in place, so a second call would compound the bonus.
        powerProduced += powerProduced * hull->GetBonusTotal(SIM_HullBonusKind::POWERBOOST);
    }
}
