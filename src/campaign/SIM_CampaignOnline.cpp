/*
 * Supplies the campaign's online calls for when no service is installed, and the default handling
 * of challenge files that installed services inherit unless they override it. A fetched file is
 * checked on the worker, then loaded into the enemy fleet when its content is applied on the main
 * thread. In the other direction, the player's fleet is saved as a deployment file to be posted.
 */
#include "campaign/SIM_CampaignOnline.h"

#include "battle/SIM_DeployedFleet.h"
#include "engine/GDataSources.h"
#include "platform/DurableFiles.h"

#include <memory>
#include <utility>

namespace
{
struct NoServer final : SIM_CampaignOnline
{
    bool GetCampaignOpponentList(const std::string&, int, int, const std::string&) override
    {
        return false;
    }
    bool DownloadChallengeFile(const std::string&, const std::string&) override { return false; }
    void AddCampaignChallengeOutcome(const std::string&, const std::string&) override {}
    void AddCampaignEnding(const std::string&, const std::string&, int, const std::string&,
                           const std::string&) override
    {
    }
    // Leaves the id untouched, so only the return value tells the caller that there is none.
    bool GetNewCampaignChallengeId(std::string&) override { return false; }
    // Does not set the tooLarge argument; the caller must give it a value beforehand.
    bool PostChallenge(const std::string&, const std::string&, bool&) override { return false; }
    void AddCampaignChallenge(const std::string&, const SIM_CampaignFleetMakeup&) override {}
    std::string ReadUserName() override { return {}; }
};
// A deployment file as an opponent: read again on the main thread, where the ship names it
// takes are handed out.
class DeploymentFileContent final : public SIM_CampaignChallengeContent
{
public:
    explicit DeploymentFileContent(std::string path) : path_(std::move(path)) {}
    bool Apply(const SIM_Scenario& world, SIM_DeployedFleet& enemy, float& mapX,
               float& mapY) override
    {
        // The field size is set before loading, so it is written even when false is returned. A
        // file that loads but holds no ships also counts as a failure.
        mapX = 3000.0f;
        mapY = 2200.0f;
        return enemy.Load(path_, &world, false, SIM_OrderSource::OUTSIDE) && !enemy.Ships().empty();
    }

private:
    std::string path_;
};
} // namespace

std::unique_ptr<SIM_CampaignChallengeContent>
SIM_CampaignOnline::ReadChallengeFleet(const std::string&, const std::string& path)
{
    std::string bytes;
    // Tests only that the file can be read and is not empty; the bytes are then discarded. The
    // content keeps just the path, so the file must stay in place until Apply() has run.
    if (!platform::ReadWholeFile(path, bytes) || bytes.empty())
    {
        return nullptr;
    }
    return std::make_unique<DeploymentFileContent>(path);
}

std::string SIM_CampaignOnline::WriteFleetFile(const SIM_Scenario&, const SIM_DeployedFleet& fleet,
                                               const std::string&)
{
    // The path is the same for every call, so a file has to be posted before the next fleet is
    // written.
    const std::string path = FileToWrite(GDataFolder::ROOT, "web/challenge.vlt");
    if (path.empty())
    {
        return {};
    }
    // Saving drops untargeted orders from the fleet's records; the copy keeps them.
    std::unique_ptr<SIM_DeployedFleet> copy = fleet.Clone();
    return copy->Save(path) ? path : std::string();
}

GHook<SIM_CampaignOnline>& CampaignOnlineHook()
{
    return StaticHook<SIM_CampaignOnline, NoServer>("campaign online");
}
