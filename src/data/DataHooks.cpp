/*
 * Answers the game data's questions about folders, race and survival wave, either through an
 * installed hook or through a default. Each getter looks at its own hook on every call, so a
 * replacement takes effect at once and one hook can be set without the others. The two search
 * functions build on GetExtraInstallPaths and so follow the same hook.
 */
#include "data/DataHooks.h"

#include "app/ModSupport.h"
#include "app/SIM_Options.h"
#include "engine/GDebugLog.h"
#include "engine/GFileList.h"

namespace
{
DataHooks& Hooks()
{
    static DataHooks hooks;
    return hooks;
}

std::string DefaultUserDirectory(int index)
{
    // Position is the UserFolderIndex value: index 2 gives the root plus "/deployments". An index
    // outside the table gives the bare root.
    static const char* const kFolders[] = {"",
                                           "/ships",
                                           "/deployments",
                                           "/orders",
                                           "/campaignprogress",
                                           "/campaigncaptureddesigns",
                                           "/web/challengedata"};
    std::string root = DefaultUserRoot();
    if (index < 0 || index > USERFOLDER_CHALLENGEDATA)
    {
        return root;
    }
    return root + kFolders[index];
}
} // namespace

DataHooks SetDataHooks(DataHooks hooks)
{
    // All four hooks are swapped together, so handing the returned value back restores the former
    // state.
    DataHooks old = std::move(Hooks());
    Hooks() = std::move(hooks);
    return old;
}

std::string GetUserDirectory(int index)
{
    return Hooks().userDirectory ? Hooks().userDirectory(index) : DefaultUserDirectory(index);
}

std::vector<std::string> GetExtraInstallPaths()
{
    return Hooks().installPaths ? Hooks().installPaths() : GetModSupport().InstallPaths();
}

std::string GetChosenRaceName()
{
    return Hooks().chosenRace ? Hooks().chosenRace() : GetOptions().GetChosenRaceName();
}

std::string GetCurrentWaveDeployment()
{
    return Hooks().currentWaveDeployment ? Hooks().currentWaveDeployment() : std::string();
}

void FindFilesInInstallPaths(GFileList& list, const std::string& pattern)
{
    for (const std::string& path : GetExtraInstallPaths())
    {
        list.FindFiles(path + "/" + pattern);
    }
}

void FindHullFoldersInInstallPaths(GFileList& list)
{
    for (const std::string& path : GetExtraInstallPaths())
    {
        list.FindDirectories(path + "/data/hulls/*.*");
    }
}
