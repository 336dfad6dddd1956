#pragma once
#include <string>

#include "engine/GHook.h"

class GFileList;

// The player's folders the game data and the battle read and write.
enum class GDataFolder
{
    ROOT,
    SHIPS,
    CAPTURED_DESIGNS,
    ORDERS,
};

// What the game data and the battle take from the application around them: the folders of
// installed content packs (searched beside the game's own data), the player's folders and the
// race the player chose. These change while the game runs (another user root, another race),
// so they are asked for when needed rather than copied. The application's services install
// theirs when first used. The null knows no content packs, no folders (empty, as before
// start-up made them) and no chosen race.
class GDataSources
{
public:
    virtual ~GDataSources() = default;
    // Appends the files matching "<path>/<pattern>" of every content pack's folder.
    virtual void FindFilesInInstallPaths(GFileList& list, const std::string& pattern) = 0;
    // Appends the hull folders ("data/hulls/*.*") of every content pack's folder.
    virtual void FindHullFoldersInInstallPaths(GFileList& list) = 0;
    // The folder, without a closing slash; empty before start-up.
    virtual std::string Folder(GDataFolder folder) = 0;
    virtual std::string ChosenRaceName() = 0;
    // The races were released: whoever kept the chosen race keeps it by name from now on.
    virtual void RacesReleased() = 0;
};

GHook<GDataSources>& DataSources();
