#pragma once
#include "engine/GDataSources.h"

// The application's answers to the game data and the battle: the content packs of
// ModSupport, the folders of UserFolderService and the race of SIM_Options.
class APP_DataSources final : public GDataSources
{
public:
    void FindFilesInInstallPaths(GFileList& list, const std::string& pattern) override;
    void FindHullFoldersInInstallPaths(GFileList& list) override;
    std::string Folder(GDataFolder folder) override;
    std::string ChosenRaceName() override;
    void RacesReleased() override;
};

// Installs the application's sources once. Start-up calls it, and so does each of the three
// services when first reached, so whatever links a service has the data read it.
void InstallAppDataSources();
