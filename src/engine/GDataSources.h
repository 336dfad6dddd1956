#pragma once
#include <string>
#include <vector>

#include "engine/GHook.h"

class GFileList;
class SIM_Race;

// The player's folders the game data, the battle and the campaign read and write.
enum class GDataFolder
{
    ROOT,
    SHIPS,
    CAPTURED_DESIGNS,
    ORDERS,
    CAMPAIGN_PROGRESS,
};

// What the game data, the battle and the campaign take from the application around them: the
// installed content packs (their folders, searched beside the game's own data, and their
// names), the player's folders and the race the player chose. These change while the game runs
// (another user root, another race), so they are asked for when needed rather than copied.
// Each program installs the application's sources once at its start (InstallAppDataSources:
// the game's start-up, the tests' main, the benchmarks', the fuzz targets' and the tools'). The
// null knows no content packs, no folders (empty, as before start-up made them) and no chosen
// race, keeps no campaign race, and the first question it answers is logged. An empty folder is
// never a place to write: "" + "/sc.dat" is a file at the filesystem's root. Whoever writes
// asks FolderToWrite (or FileToWrite), which refuses with a line naming the missing install
// each time.
class GDataSources
{
public:
    virtual ~GDataSources() = default;
    // Appends the files matching "<path>/<pattern>" of every content pack's folder.
    virtual void FindFilesInInstallPaths(GFileList& list, const std::string& pattern) = 0;
    // Appends the hull folders ("data/hulls/*.*") of every content pack's folder.
    virtual void FindHullFoldersInInstallPaths(GFileList& list) = 0;
    // The names of the installed content packs (data/packages), in the order they were found.
    virtual std::vector<std::string> ContentPackNames() = 0;
    // The folder, without a closing slash; empty before start-up.
    virtual std::string Folder(GDataFolder folder) = 0;
    // The folder to write into, as Folder. Empty when it is not known, and then nothing may be
    // written (the caller gives up): the debug log says what (`what`, a file or folder name)
    // was not written and why, the null naming the install that was missed.
    virtual std::string FolderToWrite(GDataFolder folder, const std::string& what) = 0;
    virtual std::string ChosenRaceName() = 0;
    // A loaded campaign plays its own race; the race chosen before it comes back when the
    // campaign is left.
    virtual void SetCampaignRace(SIM_Race* race, const std::string& name) = 0;
    // The races were released: whoever kept the chosen race keeps it by name from now on.
    virtual void RacesReleased() = 0;
};

GHook<GDataSources>& DataSources();

// "<folder>/<relative>", to read; empty while the folder is not known, and then there is
// nothing to read.
std::string FileIn(GDataFolder folder, const std::string& relative);
// "<folder>/<relative>", to write; empty while the folder is not known, and then nothing may be
// written: the refusal is logged (FolderToWrite), naming `relative`.
std::string FileToWrite(GDataFolder folder, const std::string& relative);
// The same, the refusal naming `what`: the file as the player finds it under the user root
// when the folder is not the root itself.
std::string FileToWrite(GDataFolder folder, const std::string& relative, const std::string& what);
