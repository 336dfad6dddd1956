/*
 * Keeps the default orders saved for ship designs, one text file per design, in a process-wide
 * list. Find and SaveFromShip fill the list from the orders folder on first use. SaveFromShip then
 * replaces the design's records with the ship's current orders and writes them through
 * MakeFileText, whose sections Load reads back. Release empties the list, and the next use reads
 * the folder again.
 */
#include "battle/SIM_DefaultOrders.h"

#include <algorithm>

#include "battle/SIM_BehaviourType.h"
#include "battle/SIM_DeployedShip.h"
#include "battle/SIM_ShipOrders.h"
#include "data/DataTextFunctions.h"
#include "engine/ErrorFunctions.h"
#include "engine/GDataSources.h"
#include "engine/GDebugLog.h"
#include "engine/GFileList.h"
#include "engine/GIniSection.h"
#include "engine/TextFunctions.h"
#include "platform/FileSystem.h"

namespace
{
std::vector<std::unique_ptr<SIM_DefaultOrders>>& Sets()
{
    static std::vector<std::unique_ptr<SIM_DefaultOrders>> sets;
    return sets;
}
// A flag of its own, because an empty list may simply mean that no orders are saved; testing the
// list would then read the folder on each lookup.
bool defaultOrdersLoaded = false;
} // namespace

// The list owns the result; the pointer holds until LoadAll or Release clears the list. Adding a
// set may move the unique_ptrs, but not the sets themselves.
SIM_DefaultOrders* SIM_DefaultOrders::Find(const std::string& designName)
{
    if (!defaultOrdersLoaded)
    {
        LoadAll();
    }
    for (const auto& set : Sets())
    {
        if (set->designName == designName)
        {
            return set.get();
        }
    }
    return nullptr;
}

void SIM_DefaultOrders::LoadAll()
{
    Sets().clear();
    defaultOrdersLoaded = true;
    GFileList files;
    // Once the player's folder is known ("" + "/*.txt" would read the filesystem's root).
    if (const std::string pattern = FileIn(GDataFolder::ORDERS, "*.txt"); !pattern.empty())
        files.FindFiles(pattern);
    std::vector<std::string> names = files.Names();
    std::sort(names.begin(), names.end()); // the same order on every file system
    for (const std::string& path : names)
    {
        auto set = std::make_unique<SIM_DefaultOrders>();
        set->Load(path);
        Sets().push_back(std::move(set));
    }
}

void SIM_DefaultOrders::Release()
{
    Sets().clear();
    defaultOrdersLoaded = false;
}

void SIM_DefaultOrders::Load(const std::string& path)
{
    GIniSection file;
    file.ListSections(path);
    std::vector<std::string> sections = file.SectionNames();
    for (const std::string& sectionName : sections)
    {
        GIniSection section;
        section.Load(path, sectionName);
        // The config section names the design; each other section becomes one order, in the
        // sequence listed, with 0 for a missing number.
        if (sectionName == "config")
        {
            designName = section.GetString("designname");
            continue;
        }
        records.push_back(Record{section.GetString("name"), section.GetFloat("float1", 0.0f),
                                 section.GetFloat("float2", 0.0f)});
    }
}

bool SIM_DefaultOrders::SaveFromShip(const SIM_DeployedShip& ship)
{
    if (!defaultOrdersLoaded)
    {
        LoadAll();
    }
    SIM_DefaultOrders* set = nullptr;
    for (const auto& existing : Sets())
    {
        if (existing->designName == ship.design)
        {
            set = existing.get();
        }
    }
    if (set == nullptr)
    {
        Sets().push_back(std::make_unique<SIM_DefaultOrders>());
        set = Sets().back().get();
        set->designName = ship.design;
    }
    set->records.clear();
    for (const auto& order : ship.orders->Orders())
    {
        // The file has no field for a target, so orders that need one are left out. An order
        // without a type is kept.
        if (order->type != nullptr && order->type->needsTarget)
        {
            continue;
        }
        set->records.push_back(Record{order->behaviourName, order->float1, order->float2});
    }
    return set->Save();
}

std::string SIM_DefaultOrders::MakeFileText() const
{
    std::string text = "[config]\ndesignname = " + designName + "\n\n";
    int n = 0;
    // Numbers are rounded to two decimals, so 0.333 reads back as 0.33, while the records in
    // memory keep the full value.
    for (const Record& record : records)
    {
        text += FormatText("[order%d]\nname = \"%s\"\nfloat1 = %.2f\nfloat2 = %.2f\n\n", n++,
                           record.behaviourName.c_str(), record.float1, record.float2);
    }
    return text;
}

bool SIM_DefaultOrders::Save() const
{
    const std::string orders =
        DataSources()->FolderToWrite(GDataFolder::ORDERS, "orders/" + designName + ".txt");
    if (orders.empty())
        return false;
    std::string path = MakeSafeFilePath(orders, designName);
    // The name serves both in the file's path and as a line inside the file, so it must pass a
    // check for each.
    if (path.empty() || !IsSafeLineText(designName))
    {
        GetDebugLog().LogError("Failed to save default orders for [" + designName + "]");
        return false;
    }
    if (!platform::WriteFileAtomically(path, MakeFileText()))
    {
        GetDebugLog().LogError("Failed to open " + path);
        return false;
    }
    return true;
}
