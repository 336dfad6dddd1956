/*
 * Holds the ship-name lists read from text files and hands out random names from them. A request
 * for a hull goes from the hull to its race, from the race to its default list name, and from
 * there to the list, which makes the pick. Overloads without a generator use the shared runtime
 * one. Removed names stay gone until Load runs again.
 */
#include "data/SIM_ShipNameGenerator.h"

#include "data/SIM_Race.h"
#include "data/SIM_ShipHull.h"
#include "engine/ErrorFunctions.h"
#include "engine/GDataSources.h"
#include "engine/GFileList.h"
#include "platform/RuntimeRandom.h"

SIM_ShipNameGenerator& GetShipNameGenerator()
{
    static SIM_ShipNameGenerator generator;
    return generator;
}

void SIM_ShipNameGenerator::Load()
{
    // Without this a reload would add every list a second time and keep the thinned-out ones in
    // front.
    Clear();
    GFileList files;
    files.FindFiles("data/shipnames/*.txt");
    DataSources()->FindFilesInInstallPaths(files, "data/shipnames/*.txt");
    // The order of the files matters when two give the same list name, since GetName stops at the
    // first match.
    for (const std::string& path : files.Names())
    {
        lists_.push_back(std::make_unique<SIM_ShipNameList>(path));
    }
}

void SIM_ShipNameGenerator::Clear()
{
    lists_.clear();
}

std::string SIM_ShipNameGenerator::GetName(const std::string& listName, bool remove)
{
    return GetName(listName, remove, platform::SharedRuntimeRandom());
}

std::string SIM_ShipNameGenerator::GetName(const std::string& listName, bool remove,
                                           platform::RuntimeRandomGenerator& generator)
{
    for (const auto& list : lists_)
    {
        if (list->GetName() == listName)
        {
            return list->PickName(remove, generator);
        }
    }
    VLT_WARNING("Ship name List not found");
    return {};
}

void SIM_ShipNameGenerator::RemoveName(const std::string& name)
{
    // A name can stand in several lists, so all are searched; a pick with removal touches just the
    // list it came from.
    for (const auto& list : lists_)
    {
        list->RemoveName(name);
    }
}

std::string SIM_ShipNameGenerator::GetNameForHull(const SIM_ShipHull* hull)
{
    return GetNameForHull(hull, platform::SharedRuntimeRandom());
}

std::string SIM_ShipNameGenerator::GetNameForHull(const SIM_ShipHull* hull,
                                                  platform::RuntimeRandomGenerator& generator)
{
    VLT_ASSERT(hull != nullptr);
    if (hull == nullptr)
    {
        return {};
    }
    SIM_Race* race = SIM_Race::GetRace(hull->GetRaceName(), true);
    VLT_ASSERT(race != nullptr);
    if (race == nullptr)
    {
        return {};
    }
    return GetName(race->defaultnames, true, generator);
}
