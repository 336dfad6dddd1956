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

std::string APP_DataSources::Folder(GDataFolder folder)
{
    switch (folder)
    {
    case GDataFolder::ROOT:
        return UserFolders().GetDirectory(USERFOLDER_ROOT);
    case GDataFolder::SHIPS:
        return UserFolders().GetDirectory(USERFOLDER_SHIPS);
    case GDataFolder::CAPTURED_DESIGNS:
        return UserFolders().GetDirectory(USERFOLDER_CAPTUREDDESIGNS);
    case GDataFolder::ORDERS:
        return UserFolders().GetDirectory(USERFOLDER_ORDERS);
    case GDataFolder::CAMPAIGN_PROGRESS:
        return UserFolders().GetDirectory(USERFOLDER_CAMPAIGNPROGRESS);
    }
    return {};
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
    const std::string chosen = options.GetChosenRaceName();
    options.SetChosenRace(nullptr, chosen);
}

void InstallAppDataSources()
{
    // Immortal like the hook: races released at exit still reach the options through it.
    static GImmortal<APP_DataSources> sources;
    DataSources().Install(&sources.Get());
}
