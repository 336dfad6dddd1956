/*
 * Answers the engine's questions about data files, folders and the chosen race by passing each on
 * to the service that holds the answer: mod support, content packages, user folders or options.
 * The class keeps no state of its own, so an answer reflects those services at the moment of the
 * call. InstallAppDataSources puts one shared object behind DataSources(), and calls reach these
 * methods from there.
 */
#include "app/APP_DataSources.h"

#include "app/APP_ContentPackage.h"
#include "app/ModSupport.h"
#include "app/SIM_Options.h"
#include "app/UserFolderService.h"
#include "app/UserFolderTable.h"

void APP_DataSources::FindFilesInInstallPaths(GFileList& list, const std::string& pattern)
{
    GetModSupport().FindFilesInInstallPaths(&list, pattern);
}

void APP_DataSources::FindHullFoldersInInstallPaths(GFileList& list)
{
    GetModSupport().FindHullFoldersInInstallPaths(&list);
}

std::vector<std::string> APP_DataSources::ContentPackNames()
{
    std::vector<std::string> names;
    for (const APP_ContentPackage::Package& pack : GetContentPackages().Packages())
    {
        names.push_back(pack.name);
    }
    return names;
}

namespace
{
// Maps the engine's folder values to indices of the user folder table; a value that matches no
// case gives -1.
int IndexOf(GDataFolder folder)
{
    switch (folder)
    {
    case GDataFolder::ROOT:
        return USERFOLDER_ROOT;
    case GDataFolder::SHIPS:
        return USERFOLDER_SHIPS;
    case GDataFolder::CAPTURED_DESIGNS:
        return USERFOLDER_CAPTUREDDESIGNS;
    case GDataFolder::ORDERS:
        return USERFOLDER_ORDERS;
    case GDataFolder::CAMPAIGN_PROGRESS:
        return USERFOLDER_CAMPAIGNPROGRESS;
    }
    return -1;
}
} // namespace

std::string APP_DataSources::Folder(GDataFolder folder)
{
    return UserFolders().GetDirectory(IndexOf(folder));
}

std::string APP_DataSources::FolderToWrite(GDataFolder folder, const std::string& what)
{
    return UserFolders().DirectoryToWrite(IndexOf(folder), what);
}

std::string APP_DataSources::ChosenRaceName()
{
    return GetOptions().GetChosenRaceName();
}

void APP_DataSources::SetCampaignRace(SIM_Race* race, const std::string& name)
{
    GetOptions().SetCampaignRace(race, name);
}

void APP_DataSources::RacesReleased()
{
    SIM_Options& options = GetOptions();
    // The name is copied before the race pointer is cleared, so the choice survives by name while
    // the options stop pointing at a released race.
    const std::string chosen = options.GetChosenRaceName();
    options.SetChosenRace(nullptr, chosen);
}

void InstallAppDataSources()
{
    // Immortal like the hook: races released at exit still reach the options through it.
    static GImmortal<APP_DataSources> sources;
    DataSources().Install(&sources.Get());
}
