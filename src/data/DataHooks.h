#pragma once
#include <functional>
#include <string>
#include <vector>

class GFileList;

// What the game data asks of the application frame: the user folders, the extra install
// folders, the race chosen in the options and the survival wave being fought. The frame
// installs its own answers at start-up; until then the defaults apply: the user folders
// under DefaultUserRoot(), the install paths of GetModSupport(), the race chosen in
// GetOptions() and no survival wave. Tests install their own.
struct DataHooks
{
    std::function<std::string(int index)> userDirectory;
    std::function<std::vector<std::string>()> installPaths;
    std::function<std::string()> chosenRace;
    std::function<std::string()> currentWaveDeployment;
};

// Indices of the user folders (as Game::GetDirectory numbers them).
enum UserFolderIndex : int
{
    USERFOLDER_ROOT = 0,
    USERFOLDER_SHIPS = 1,
    USERFOLDER_DEPLOYMENTS = 2,
    USERFOLDER_ORDERS = 3,
    USERFOLDER_CAMPAIGNPROGRESS = 4,
    USERFOLDER_CAPTUREDDESIGNS = 5,
    USERFOLDER_CHALLENGEDATA = 6,
};

// Replaces the hooks; empty functions fall back to the defaults. Returns the old hooks.
DataHooks SetDataHooks(DataHooks hooks);

std::string GetUserDirectory(int index);
std::vector<std::string> GetExtraInstallPaths();
std::string GetChosenRaceName();
std::string GetCurrentWaveDeployment();

// Searches "path/pattern" under every extra install path, appending to the list.
void FindFilesInInstallPaths(GFileList& list, const std::string& pattern);
// The folders of "data/hulls/*.*" under every extra install path.
void FindHullFoldersInInstallPaths(GFileList& list);
