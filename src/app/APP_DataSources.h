#pragma once
#include "engine/GDataSources.h"

// The application's answers to the game data, the battle and the campaign: the content packs
// of ModSupport and APP_ContentPackage, the folders of UserFolderService and the race of
// SIM_Options.
class APP_DataSources final : public GDataSources
{
public:
    void FindFilesInInstallPaths(GFileList& list, const std::string& pattern) override;
    void FindHullFoldersInInstallPaths(GFileList& list) override;
    std::vector<std::string> ContentPackNames() override;
    std::string Folder(GDataFolder folder) override;
    std::string FolderToWrite(GDataFolder folder, const std::string& what) override;
    std::string ChosenRaceName() override;
    void SetCampaignRace(SIM_Race* race, const std::string& name) override;
    void RacesReleased() override;
};

// Installs the application's sources into DataSources(). Each program calls it once at its
// start, before anything loads: the game's start-up, the tests' and the benchmarks' mains, the
// fuzz targets' set-up and the tools' mains. Nothing else installs them, so a program that
// forgets is told so in its debug log by the null sources.
void InstallAppDataSources();
