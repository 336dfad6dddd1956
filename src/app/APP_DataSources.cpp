#include "app/APP_DataSources.h"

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
    }
    return {};
}

std::string APP_DataSources::ChosenRaceName()
{
    return GetOptions().GetChosenRaceName();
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
    static const bool installed = (DataSources().Install(&sources.Get()), true);
    (void)installed;
}

namespace
{
// In place before main, so the data reads the services however it is first reached.
const bool kAppDataSourcesInstalled = (InstallAppDataSources(), true);
} // namespace
