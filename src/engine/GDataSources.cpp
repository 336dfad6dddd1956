#include "engine/GDataSources.h"

namespace
{
class NullDataSources final : public GDataSources
{
public:
    void FindFilesInInstallPaths(GFileList&, const std::string&) override {}
    void FindHullFoldersInInstallPaths(GFileList&) override {}
    std::vector<std::string> ContentPackNames() override { return {}; }
    std::string Folder(GDataFolder) override { return {}; }
    std::string ChosenRaceName() override { return {}; }
    void SetCampaignRace(SIM_Race*, const std::string&) override {}
    void RacesReleased() override {}
};
} // namespace

GHook<GDataSources>& DataSources()
{
    return StaticHook<GDataSources, NullDataSources>("data sources", "InstallAppDataSources");
}
