/*
 * Builds the paths that other code reads from and writes to, asking one replaceable source for the
 * folder each time. DataSources() hands out the hook, FileIn asks it for Folder, and both
 * FileToWrite forms ask it for FolderToWrite. An unknown folder gives an empty path instead of one
 * at the filesystem's root, so callers must test the result before opening anything.
 */
#include "engine/GDataSources.h"

#include "engine/GDebugLog.h"

namespace
{
// The call that puts the application's sources in place.
constexpr const char* kInstalledBy = "InstallAppDataSources";

class NullDataSources final : public GDataSources
{
public:
    void FindFilesInInstallPaths(GFileList&, const std::string&) override {}
    void FindHullFoldersInInstallPaths(GFileList&) override {}
    std::vector<std::string> ContentPackNames() override { return {}; }
    std::string Folder(GDataFolder) override { return {}; }
    std::string FolderToWrite(GDataFolder, const std::string& what) override
    {
        // Written for each refused file, unlike the hook's own line, which appears only on the
        // first use of the null.
        GetDebugLog().WriteLine("Not written, no player's folders (" + std::string(kInstalledBy) +
                                " was never called): " + what);
        return {};
    }
    std::string ChosenRaceName() override { return {}; }
    void SetCampaignRace(SIM_Race*, const std::string&) override {}
    void RacesReleased() override {}
};
} // namespace

GHook<GDataSources>& DataSources()
{
    return StaticHook<GDataSources, NullDataSources>("data sources", kInstalledBy);
}

std::string FileIn(GDataFolder folder, const std::string& relative)
{
    const std::string root = DataSources()->Folder(folder);
    // "/u" and "sc.dat" give "/u/sc.dat"; an empty root must not reach the join, which would yield
    // "/sc.dat".
    return root.empty() ? std::string() : root + "/" + relative;
}

std::string FileToWrite(GDataFolder folder, const std::string& relative)
{
    return FileToWrite(folder, relative, relative);
}

std::string FileToWrite(GDataFolder folder, const std::string& relative, const std::string& what)
{
    const std::string root = DataSources()->FolderToWrite(folder, what);
    return root.empty() ? std::string() : root + "/" + relative;
}
