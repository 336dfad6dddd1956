/*
 * Places campaign ships on a battle map and carries their damage and losses into the deployed
 * fleets. LoadLastDeployment puts ships back where a saved file had them, and AutoDeployWaiting
 * lays out those not yet deployed, so it can follow the load to fill the gaps. ApplyCampaignDamage
 * and ApplyEnemyLosses copy module health and squadron sizes onto the records. The ship id links a
 * campaign ship to its deployed record throughout, so it must be unique within a deployed fleet.
 */
#include "campaign/SIM_CampaignDeployment.h"

#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_DeployedShip.h"
#include "battle/SIM_DeploymentGrid.h"
#include "battle/SIM_ShipOrders.h"
#include "campaign/SIM_CampaignEnemyFleet.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignShip.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GIniSection.h"
#include "engine/GTokenizer.h"
#include "engine/SystemFunctions.h"
#include "engine/TextFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace
{
// Spacing of the layout's rows and columns in map units, and the width assumed for a design
// without a hull.
constexpr float kCell = 96.0f;
}

// The minima begin at the start values, so these must be no smaller than the ships' coordinates or
// they are returned themselves. The maxima begin at 0. An empty fleet thus gives the start values
// as minima and 0 as maxima.
void GetFleetBounds(const SIM_DeployedFleet& fleet, float& minX, float& minY, float& maxX,
                    float& maxY, float startX, float startY)
{
    minX = startX;
    minY = startY;
    maxX = 0.0f;
    maxY = 0.0f;
    for (const SIM_DeployedShip* ship : fleet.Ships())
    {
        minX = std::min(minX, ship->x);
        minY = std::min(minY, ship->y);
        maxX = std::max(maxX, ship->x);
        maxY = std::max(maxY, ship->y);
    }
}

// Keeps each ship's distance from the map's right edge and moves centreY to the middle of the new
// height. From a map 2000 wide to one 3000 wide, x 1700 becomes 2700; with centreY 400 and a new
// height of 1000, y 500 becomes 600.
void OffsetFleet(SIM_DeployedFleet& fleet, float centreY, float oldMapX, float oldMapY,
                 float newMapX, float newMapY)
{
    (void)oldMapY;
    for (SIM_DeployedShip* ship : fleet.Ships())
    {
        ship->x = newMapX - (oldMapX - ship->x);
        ship->y = (ship->y - centreY) + newMapY / 2.0f;
    }
}

void AutoDeploy(const std::vector<SIM_CampaignFleet*>& fleets, const SIM_Scenario& world,
                SIM_DeployedFleet& deployed)
{
    deployed.Clear();
    AutoDeployWaiting(fleets, world, deployed);
}

// Adds to what is already deployed and returns only the new records. The deployed fleet owns them,
// so the pointers last no longer than the ships stay in it.
std::vector<SIM_DeployedShip*> AutoDeployWaiting(const std::vector<SIM_CampaignFleet*>& fleets,
                                                 const SIM_Scenario& world,
                                                 SIM_DeployedFleet& deployed)
{
    std::vector<SIM_DeployedShip*> added;
    // A list rather than a map keyed by pointer: groups keep the order in which their designs are
    // first met, so the same fleets give the same layout.
    std::vector<std::pair<const SIM_ShipDesign*, std::vector<SIM_CampaignShip*>>> groups;
    for (const SIM_CampaignFleet* fleet : fleets)
    {
        for (SIM_CampaignShip* ship : fleet->ships)
        {
            if (!ship->design || deployed.FindShip(ship->id))
            {
                continue;
            }
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const auto& g) { return g.first == ship->design; });
            if (group == groups.end())
            {
                groups.push_back({ship->design, {}});
                // Adding a group may move the list's storage, so the iterator is taken anew.
                group = groups.end() - 1;
            }
            group->second.push_back(ship);
        }
    }
    // At least one row, as the column count below divides by this. A height of 800 gives 8 rows.
    const int rows = std::max(1, static_cast<int>(world.mapsizey / kCell));
    const float left = static_cast<float>(world.playerDeployment.left);
    const float right = static_cast<float>(world.playerDeployment.right);
    // The deployment screens' free-position rule: the ship lands on the grid point a dragged
    // ship would snap to, or the first free one around it.
    const SIM_DeploymentGrid grid(world.playerDeployment.left, world.playerDeployment.top,
                                  world.playerDeployment.right, world.playerDeployment.bottom);
    // Looks at the fleet as it stands at the time of the call, so each ship added below blocks its
    // place for the next.
    const SIM_DeploymentGrid::Taken taken = [&deployed](int x, int y)
    {
        for (const SIM_DeployedShip* ship : deployed.Ships())
        {
            if (SIM_DeploymentGrid::SamePlace(x, y, static_cast<int>(ship->x),
                                              static_cast<int>(ship->y)))
                return true;
        }
        return false;
    };
    // The rows span the map's height; a wanted point outside the zone is brought inside it
    // first, so that no ship starts outside the zone.
    // A ship whose square would cross the zone's edge stands outside it on the screen, so
    // the search keeps the whole square (a squadron's four ranks) inside where it can.
    auto place = [&](float x, float y, float footprint)
    {
        const SIM_DeploymentGrid inner = grid.Inset(footprint / 2.0f);
        // One unit more than half the square: the wanted point lies strictly inside the
        // inset grid, which takes no point on its edge.
        const float margin = std::max(kCell / 2.0f, std::ceil(footprint / 2.0f) + 1.0f);
        const float zoneTop = static_cast<float>(world.playerDeployment.top);
        const float zoneBottom = static_cast<float>(world.playerDeployment.bottom);
        // Clamped only where the zone is wider than both margins together, since std::clamp needs
        // its lower bound not above the upper. A footprint of 192 gives a margin of 97, so a zone
        // from 100 to 700 keeps x within 197 to 603.
        if (right - left > 2.0f * margin)
            x = std::clamp(x, left + margin, right - margin);
        if (zoneBottom - zoneTop > 2.0f * margin)
            y = std::clamp(y, zoneTop + margin, zoneBottom - margin);
        SIM_DeploymentGrid::Point point = inner.FindFreePosition(x, y, taken);
        // If the inset grid yields no free point, the whole zone is searched instead; the ship's
        // square may then cross the edge.
        if (!inner.IsCellFree(point.x, point.y, taken))
            point = grid.FindFreePosition(x, y, taken);
        return std::pair<float, float>{point.x, point.y};
    };
    int column = 0;
    for (const auto& [design, ships] : groups)
    {
        // Here n is the ships in the group, u the cells a ship spans, k the columns needed and m
        // the ships per column. Five ships 150 wide on 8 rows: u is 2, and 10 cells need k = 2
        // columns of up to m = 3 ships. A column fills 6 rows, so start is 1 and the ships stand
        // in rows 1, 3 and 5, then 1 and 3. Rounding can make a column taller than the map, hence
        // the floor of 0 for start.
        const int n = static_cast<int>(ships.size());
        const float width = design->hull ? design->hull->width : kCell;
        const int u = std::max(1, static_cast<int>(std::ceil(width / kCell)));
        const int k =
            n * u > rows ? static_cast<int>(std::ceil(static_cast<float>(n * u) / rows)) : 1;
        const int m = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(k)));
        const int start = std::max(0, (rows - m * u) / 2);
        int row = start;
        // Shifts a wide design by half its span, since the position is the ship's centre: one
        // column for a span of 2, none for a span of 1.
        column += u / 2;
        int count = 0;
        for (SIM_CampaignShip* ship : ships)
        {
            // Only the wanted point: column 1, row 3 asks for left + 144 and 384, and place moves
            // it to a free point if need be.
            const auto [x, y] = place(left + 48.0f + static_cast<float>(column) * kCell,
                                      kCell + static_cast<float>(row) * kCell,
                                      SIM_DeploymentGrid::Footprint(width, ship->quantity));
            auto record = std::make_unique<SIM_DeployedShip>();
            record->design = design->name;
            record->name = ship->name;
            record->shipid = ship->id;
            record->quantity = ship->quantity;
            record->x = x;
            record->y = y;
            record->angle = 90.0f;
            SIM_ShipOrders::ApplyDefaultOrders(*design, *record->orders);
            // The pointer is taken before the record is moved into the fleet, which leaves record
            // empty.
            added.push_back(record.get());
            deployed.AddShip(std::move(record));
            row += u;
            if (++count == m)
            {
                column += u;
                // Past the zone's right side the layout starts again at the first column, where
                // the search for a free point settles ships around those already there. With left
                // 0 and right 600, column 5 at 528 still fits, and column 6 at 624 wraps.
                if (left + 48.0f + static_cast<float>(column) * kCell >= right - 48.0f)
                {
                    column = 0;
                }
                row = start;
                count = 0;
            }
        }
    }
    return added;
}

// Replaces the damage lists of the records it finds, so applying it twice does not list a module
// twice. A record without a matching campaign ship or enemy data keeps the damage it came with.
void ApplyCampaignDamage(SIM_DeployedFleet& player, SIM_DeployedFleet& enemy,
                         const std::vector<SIM_CampaignFleet*>& fleets,
                         const SIM_CampaignEnemyFleet* aiFleet)
{
    for (const SIM_CampaignFleet* fleet : fleets)
    {
        for (const SIM_CampaignShip* ship : fleet->ships)
        {
            SIM_DeployedShip* record = player.FindShip(ship->id);
            if (!record || ship->integrity <= 0.0f)
            {
                continue;
            }
            record->damage.clear();
            for (const auto& module : ship->records)
            {
                // Only damaged modules are listed; an empty list means none of the ship's module
                // records is below full health.
                if (module->health < 1.0f)
                {
                    record->damage.push_back(SIM_ModuleDamage{module->slot, module->health});
                }
            }
        }
    }
    if (!aiFleet)
    {
        return;
    }
    for (SIM_DeployedShip* record : enemy.Ships())
    {
        // FindShipData is not const, hence the cast; the data is only read here.
        const SIM_CampaignEnemyShipData* data =
            const_cast<SIM_CampaignEnemyFleet*>(aiFleet)->FindShipData(record->shipid);
        if (!data)
        {
            continue;
        }
        record->damage.clear();
        for (const SIM_CampaignEnemyShipData::ModuleDamage& module : data->moduleDamage)
        {
            record->damage.push_back(SIM_ModuleDamage{module.slot, module.health});
        }
    }
}

void ApplyEnemyLosses(SIM_DeployedFleet& fleet, const SIM_CampaignEnemyFleet& aiFleet)
{
    // Works on a copy of the list, because RemoveShip changes the fleet's own.
    for (SIM_DeployedShip* ship : std::vector<SIM_DeployedShip*>(fleet.Ships()))
    {
        const SIM_CampaignEnemyShipData* data =
            const_cast<SIM_CampaignEnemyFleet&>(aiFleet).FindShipData(ship->shipid);
        if (!data)
        {
            continue;
        }
        // A squadron with no ships left is removed, as a record of quantity 0 would still stand in
        // the fleet.
        if (data->quantity <= 0)
        {
            fleet.RemoveShip(*ship);
        }
        else
        {
            ship->quantity = data->quantity;
        }
    }
    // Runs once, after the removals and new quantities are in place.
    fleet.Recalculate();
}

// Fractions are cut off before comparing and the edges count as inside: with the right edge at
// 700, x 700.9 is in and 701 is out.
bool IsInsidePlayerZone(const SIM_Scenario& world, float mapX, float mapY)
{
    const SIM_Scenario::Rect& zone = world.playerDeployment;
    const int x = static_cast<int>(mapX);
    const int y = static_cast<int>(mapY);
    return x >= zone.left && x <= zone.right && y >= zone.top && y <= zone.bottom;
}

std::string LastDeploymentPath(const std::string& saveFolder, int fleetId)
{
    return FormatText("%s/deployments/%d.txt", saveFolder.c_str(), fleetId);
}

bool SaveLastDeployment(const std::string& saveFolder, int fleetId, SIM_DeployedFleet& deployed)
{
    // A campaign with no save folder (no player's folders) keeps no files.
    if (saveFolder.empty())
    {
        return false;
    }
    EnsureDirectoryExists(saveFolder + "/deployments");
    // Only a convenience for the next battle: a failed write is logged, not fatal.
    if (!deployed.Save(LastDeploymentPath(saveFolder, fleetId)))
    {
        VLT_WARNING("Failed saving last deployment file " +
                    LastDeploymentPath(saveFolder, fleetId));
        return false;
    }
    return true;
}

// Adds ships to the deployed fleet without clearing it and returns how many were placed. The file
// is that of the first fleet, so it must have been saved under that fleet's id, while its ships
// are looked for in all the fleets given.
int LoadLastDeployment(const std::string& saveFolder, const std::vector<SIM_CampaignFleet*>& fleets,
                       const SIM_Scenario& world, SIM_DeployedFleet& deployed)
{
    if (fleets.empty())
    {
        return 0;
    }
    const std::string path = LastDeploymentPath(saveFolder, fleets.front()->fleetId);
    if (!FileExists(path))
    {
        return 0;
    }
    int placed = 0;
    for (const GIniSection& section : GIniSection::LoadAllSections(path, 1 << 20))
    {
        const std::string& name = section.GetString("name");
        // Text that is not a number reads as 0, which places a ship only if one has that id and
        // the same name.
        const int shipid = std::atoi(section.GetString("shipid").substr(0, 63).c_str());
        SIM_CampaignShip* waiting = nullptr;
        for (const SIM_CampaignFleet* fleet : fleets)
        {
            for (SIM_CampaignShip* ship : fleet->ships)
            {
                // Id and name must both match, so an id that now belongs to another ship is not
                // enough. The check against the deployed fleet makes a second section for the same
                // ship do nothing.
                if (!waiting && ship->id == shipid && ship->name == name && ship->design &&
                    !deployed.FindShip(shipid))
                {
                    waiting = ship;
                }
            }
        }
        if (!waiting)
        {
            continue; // destroyed, captured, moved away or already placed
        }
        GTokenizer fields;
        fields.Init(section.GetString("pos"));
        const float x = fields.NextFloat();
        const float y = fields.NextFloat();
        // The file belongs to a fleet and not to a world, so a saved position can lie outside this
        // world's zone. Such a ship is left for AutoDeployWaiting.
        if (!IsInsidePlayerZone(world, x, y))
        {
            continue;
        }
        auto record = std::make_unique<SIM_DeployedShip>();
        // Name, design and quantity come from the campaign ship as it is now; the file gives only
        // position and orders. A squadron saved with 9 fighters and since reduced to 6 returns
        // with 6.
        record->name = waiting->name;
        record->design = waiting->design->name;
        record->angle = 90.0f;
        record->x = x;
        record->y = y;
        // Unreadable orders do not cost the ship its place: it is deployed with its orders
        // cleared.
        if (!record->orders->Load(section, SIM_OrderSource::OUTSIDE))
        {
            VLT_WARNING("Orders of a ship in " + path + " dropped: [" + name + "]");
            record->orders->ClearOrders();
        }
        record->shipid = waiting->id;
        record->quantity = waiting->quantity;
        deployed.AddShip(std::move(record));
        ++placed;
    }
    return placed;
}
