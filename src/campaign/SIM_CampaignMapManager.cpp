/*
 * Reads the campaign map descriptors into one shared list and looks them up by name. A lookup
 * triggers the scan itself, so callers need no set-up call.
 */
#include "campaign/SIM_CampaignMapManager.h"

#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GFileList.h"
#include "engine/GIniSection.h"

SIM_CampaignMapManager::MapDescriptor
SIM_CampaignMapManager::ReadDescriptor(const std::string& path)
{
    GIniSection config;
    config.Load(path, "config");
    MapDescriptor map;
    map.filePath = path;
    map.planetCount = config.GetInt("Planets");
    map.name = config.GetString("Name");
    map.guiName = config.GetString("GUIName");
    map.mapTexture = config.GetString("MapTexture");
    return map;
}

void SIM_CampaignMapManager::ScanMaps(const std::string& pattern)
{
    // A filled list is kept whatever the pattern, so another pattern takes effect only after
    // Clear().
    if (!maps_.empty())
    {
        return;
    }
    GFileList files;
    files.FindFiles(pattern);
    for (const std::string& path : files.Names())
    {
        maps_.push_back(ReadDescriptor(path));
    }
    if (maps_.empty())
    {
        // The old single map file is a fallback, used only when the pattern yields no map.
        VLT_WARNING("Error: No new campaign maps found");
        if (FileExists(kOldMapPath))
        {
            maps_.push_back(ReadDescriptor(kOldMapPath));
        }
        else
        {
            // The maps are the game's own data: without one the game is broken.
            VLT_FATAL("No campaign map of any kind found");
        }
    }
}

const SIM_CampaignMapManager::MapDescriptor*
SIM_CampaignMapManager::FindMap(const std::string& name)
{
    ScanMaps();
    for (const MapDescriptor& map : maps_)
    {
        if (map.name == name)
        {
            // Points into maps_, so it holds until Clear(); a later ScanMaps() leaves a filled
            // list alone and moves nothing.
            return &map;
        }
    }
    // The name comes from a player's save: that campaign cannot load, the others still can.
    VLT_WARNING("Failed to find campaign map: [" + name + "]");
    return nullptr;
}

// The manager is built on the first call and shared by all callers, so a Clear() through one
// reference empties the list for everyone.
SIM_CampaignMapManager& GetCampaignMapManager()
{
    static SIM_CampaignMapManager manager;
    return manager;
}
