#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/SIM_ShipNameList.h"

namespace platform
{
class RuntimeRandomGenerator;
}

class SIM_ShipHull;

// The ship-name lists of data/shipnames. Names given out are removed so a fleet does not
// repeat them; the deployed-fleet reader reloads the lists before each fleet.
class SIM_ShipNameGenerator
{
public:
    virtual ~SIM_ShipNameGenerator() = default;

    void Load();
    void Clear();
    // A name from the first list of exactly that name; empty (with a warning) without one.
    std::string GetName(const std::string& listName, bool remove);
    // From the given generator (a campaign draws from its own).
    std::string GetName(const std::string& listName, bool remove,
                        platform::RuntimeRandomGenerator& generator);
    void RemoveName(const std::string& name);
    // A name from the list of the hull's race, removed from it.
    std::string GetNameForHull(const SIM_ShipHull* hull);
    std::string GetNameForHull(const SIM_ShipHull* hull,
                               platform::RuntimeRandomGenerator& generator);

    void AddList(std::unique_ptr<SIM_ShipNameList> list) { lists_.push_back(std::move(list)); }
    const std::vector<std::unique_ptr<SIM_ShipNameList>>& GetLists() const { return lists_; }

private:
    std::vector<std::unique_ptr<SIM_ShipNameList>> lists_;
};

SIM_ShipNameGenerator& GetShipNameGenerator();
