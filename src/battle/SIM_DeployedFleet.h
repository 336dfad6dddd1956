#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/SIM_DeployedShip.h"
#include "battle/SIM_ShipOrders.h"
#include "data/SIM_SupplyLimit.h"

class SIM_Scenario;

// The ships one side brings into a battle, with running totals (cost, pilots, module usage)
// for the scenario's limits, read from and written to the deployment file.
//
// A fleet owns the records it loads or is given. CopyFrom lists another fleet's records
// without owning them; the other fleet must outlive the copy.
class SIM_DeployedFleet
{
public:
    SIM_DeployedFleet() = default;
    virtual ~SIM_DeployedFleet() = default;
    SIM_DeployedFleet(const SIM_DeployedFleet&) = delete;
    SIM_DeployedFleet& operator=(const SIM_DeployedFleet&) = delete;

    // Replaces the fleet with a deployment file. A missing file gives an empty fleet. For a
    // file from OUTSIDE the install data, a bad behaviour name rejects the whole fleet (empty,
    // false, logged) instead of ending the game.
    bool Load(const std::string& path, const SIM_Scenario* scenario, bool raceFilter,
              SIM_OrderSource source = SIM_OrderSource::INSTALL);
    // The file text as the deployment writers write it (ship sections numbered from 0).
    // Drops untargeted FORMATION, ESCORT and PROTECTIVE orders, as writing always has.
    std::string MakeFileText();
    // Writes the file in one step; false (logged) on failure.
    bool Save(const std::string& path);
    // The section of one ship as the writers write it.
    static void AppendShipText(std::string& out, int n, SIM_DeployedShip& ship);

    // Takes ownership and adds to the totals.
    SIM_DeployedShip& AddShip(std::unique_ptr<SIM_DeployedShip> ship);
    // Takes the record out of the list (fatal when it is not there) and hands it back.
    std::unique_ptr<SIM_DeployedShip> RemoveShip(SIM_DeployedShip& ship);
    SIM_DeployedShip* FindShip(std::int32_t shipid) const;
    int GetHighestShipId() const;
    // A fleet of its own with copies of every record (orders and carried damage too).
    std::unique_ptr<SIM_DeployedFleet> Clone() const;
    // Clears this fleet, then lists the other fleet's records (the same records, in order) and
    // takes its cost and pilots; the module usage stays empty.
    void CopyFrom(const SIM_DeployedFleet& other);
    void Clear();
    void ClearSupplyUsage() { usage.clear(); }
    void Recalculate();
    int GetUsage(const std::string& moduleName) const;
    bool ExceedsSupplyLimits(const SIM_Scenario& scenario) const;
    bool IsInoperable(const SIM_Scenario& scenario) const;

    const std::vector<SIM_DeployedShip*>& Ships() const { return ships; }

    std::vector<SIM_DeployedShip*> ships;
    std::string fleetname;
    std::vector<SIM_SupplyLimit> usage;
    float cost = 0.0f;
    std::int32_t pilots = 0;

private:
    void AddSupplyUsage(const SIM_DeployedShip& ship);
    void RemoveSupplyUsage(const SIM_DeployedShip& ship);
    void AddUsage(const std::string& moduleName, int count);
    void ChangeUsage(const SIM_DeployedShip& ship, int sign);

    std::vector<std::unique_ptr<SIM_DeployedShip>> owned_;
};
