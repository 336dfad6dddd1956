/*
 * Copies hull and module prices out of the loaded game data, then prices a design from those
 * copies by name alone. OfGameData must run while the registries are stable; DesignCost reads
 * nothing but its own maps and the static cost rule of SIM_ShipDesign.
 */
#include "data/SIM_ShipPriceList.h"

#include "data/SIM_HullBonus.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"

SIM_ShipPriceList SIM_ShipPriceList::OfGameData()
{
    // The first of a name is the one a look-up by that name finds.
    SIM_ShipPriceList prices;
    for (const SIM_ShipHull* hull : SIM_ShipHull::AllHulls.Items())
    {
        prices.hulls_.emplace(
            hull->name, HullPrice{hull->cost, hull->GetBonusTotal(SIM_HullBonusKind::COSTBOOST)});
    }
    for (const SIM_ShipModuleType* type : SIM_ShipModuleType::AllModuleTypes.Items())
    {
        prices.moduleTypes_.emplace(type->name, type->cost);
    }
    return prices;
}

std::optional<float>
SIM_ShipPriceList::DesignCost(const std::string& hull,
                              const std::vector<std::string>& moduleTypes) const
{
    const auto hullPrice = hulls_.find(hull);
    if (hullPrice == hulls_.end())
    {
        return std::nullopt;
    }
    float cost = hullPrice->second.cost;
    for (const std::string& moduleType : moduleTypes)
    {
        const auto modulePrice = moduleTypes_.find(moduleType);
        if (modulePrice == moduleTypes_.end())
        {
            return std::nullopt;
        }
        // The hull's boost goes into each module's cost, not into the hull's own. A type listed
        // twice is charged twice: a hull at 100 with two modules coming to 20 each costs 140.
        cost += SIM_ShipDesign::ModuleCost(modulePrice->second, hullPrice->second.costBoost);
    }
    return cost;
}
