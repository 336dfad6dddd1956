/*
 * Answers the campaign's online calls by passing them to the server and to the challenge file
 * reader. Calls that yield a file run the server request first and then copy the server's own file
 * to the path the campaign named. An enemy fleet comes in two stages: ReadChallengeFleet parses
 * the downloaded file into a ChallengeContent, and Apply later checks that content against the
 * game data and moves the ships into the campaign's fleet. FleetCost works on the parsed content
 * alone, so it can be asked before Apply.
 */
#include "online/SIM_CampaignOnlineService.h"

#include "battle/SIM_ChallengeBattle.h"
#include "battle/SIM_DeployedFleet.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipPriceList.h"
#include "engine/GDebugLog.h"
#include "online/SIM_ChallengeFile.h"
#include "online/SIM_Server.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The server writes its answer to a file of its own; the campaign may ask for another.
bool CopyIfElsewhere(const std::string& from, const std::string& to)
{
    if (from == to)
    {
        return true;
    }
    std::error_code ec;
    // A folder that cannot be made is not reported by itself: copy_file sets ec anew, so the
    // answer depends on the copy alone.
    std::filesystem::create_directories(std::filesystem::path(to).parent_path(), ec);
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

// A parsed challenge file, loaded on the main thread.
class ChallengeContent final : public SIM_CampaignChallengeContent
{
public:
    ChallengeContent(SIM_ChallengeFile& file, std::string challengeId)
        : file_(file), challengeId_(std::move(challengeId))
    {
    }
    // When the game data refuses the content, the enemy fleet and the map size stay as they were.
    // When no ship could be built, false comes back too, but by then the fleet has been cleared
    // and the map size set.
    bool Apply(const SIM_Scenario&, SIM_DeployedFleet& enemy, float& mapX, float& mapY) override
    {
        std::unique_ptr<SIM_ChallengeBattle> loaded = file_.LoadContent(challengeId_, content);
        if (loaded == nullptr)
        {
            return false;
        }
        // Ships the campaign captures from this challenge, and its enemy fleet, go on
        // pointing at the challenge's designs.
        loaded->KeepDesigns();
        // The challenge's own scenario block only gives the size of the field it was made on.
        mapX = loaded->Scenario().mapsizex;
        mapY = loaded->Scenario().mapsizey;
        enemy.Clear();
        if (loaded->Fleet().Ships().empty())
        {
            return false;
        }
        std::unique_ptr<SIM_DeployedFleet> copy = loaded->Fleet().Clone();
        // A list of its own, so taking ships out of the clone does not disturb the loop below.
        const std::vector<SIM_DeployedShip*> ships = copy->Ships();
        for (SIM_DeployedShip* ship : ships)
        {
            enemy.AddShip(copy->RemoveShip(*ship));
        }
        return true;
    }
    // Gives no cost as soon as one design cannot be priced, even a design that no ship in the file
    // uses.
    std::optional<float> FleetCost(const SIM_ShipPriceList& prices) const override
    {
        // The file's own designs, priced from their hulls and modules, whatever their uploader
        // said they cost.
        std::map<std::string, float> designs;
        for (const SIM_ChallengeFile::Design& design : content.designs)
        {
            std::vector<std::string> moduleTypes;
            for (const SIM_ChallengeFile::Module& module : design.modules)
            {
                moduleTypes.push_back(module.type);
            }
            const std::optional<float> cost = prices.DesignCost(design.hull, moduleTypes);
            if (!cost)
            {
                return std::nullopt;
            }
            // With two designs of one name the first price stays; Apply refuses such a file later
            // on.
            designs.emplace(design.name, *cost);
        }
        float cost = 0.0f;
        for (const SIM_ChallengeFile::Ship& ship : content.ships)
        {
            // A ship of no design of the file is left out as the fleet is built.
            const auto design = designs.find(ship.design);
            if (design != designs.end())
            {
                // A design priced at 120 and flown by a squadron of 3 adds 360.
                cost += design->second * static_cast<float>(ship.quantity);
            }
        }
        return cost;
    }

    // Filled by ReadChallengeFleet right after construction; both Apply and FleetCost read it.
    SIM_ChallengeFile::Content content;

private:
    // Held by reference, so the challenge file object has to outlive this content.
    SIM_ChallengeFile& file_;
    std::string challengeId_;
};
} // namespace

SIM_CampaignOnlineService::SIM_CampaignOnlineService(SIM_Server& server,
                                                     SIM_ChallengeFile& challengeFile)
    : server_(server), challengeFile_(challengeFile)
{
}

bool SIM_CampaignOnlineService::GetCampaignOpponentList(const std::string& race, int minimumCost,
                                                        int maximumCost,
                                                        const std::string& listPath)
{
    // The copy runs after a successful request and not otherwise, so a failed one leaves the
    // campaign's earlier list in place.
    return server_.GetCampaignOpponentList(race, static_cast<float>(minimumCost),
                                           static_cast<float>(maximumCost)) &&
           CopyIfElsewhere(server_.GetCampaignOpponentListPath(), listPath);
}

bool SIM_CampaignOnlineService::DownloadChallengeFile(const std::string& challengeId,
                                                      const std::string& path)
{
    return server_.DownloadChallengeFile(challengeId) &&
           CopyIfElsewhere(server_.GetChallengeFilePath(challengeId), path);
}

void SIM_CampaignOnlineService::AddCampaignChallengeOutcome(const std::string& challengeId,
                                                            const std::string& outcome)
{
    server_.AddCampaignChallengeOutcome(challengeId, outcome);
}

void SIM_CampaignOnlineService::AddCampaignEnding(const std::string& outcome,
                                                  const std::string& difficulty, int turn,
                                                  const std::string& race,
                                                  const std::string& version)
{
    // The server takes the turn before the difficulty, the other way round from this method's own
    // parameters.
    server_.AddCampaignEnding(outcome, turn, difficulty, race, version);
}

bool SIM_CampaignOnlineService::GetNewCampaignChallengeId(std::string& challengeId)
{
    // The id is handed over after a successful request; on failure the caller's string is not
    // touched.
    if (!server_.GetNewCampaignChallengeId())
    {
        return false;
    }
    challengeId = server_.GetLastChallengeId();
    return true;
}

bool SIM_CampaignOnlineService::PostChallenge(const std::string& filePath,
                                              const std::string& challengeId, bool& tooLarge)
{
    return server_.PostChallenge(filePath, challengeId, &tooLarge);
}

void SIM_CampaignOnlineService::AddCampaignChallenge(const std::string& challengeId,
                                                     const SIM_CampaignFleetMakeup& makeup)
{
    server_.AddCampaignChallenge(challengeId, makeup.race, makeup.cost, makeup.hasFighters,
                                 makeup.hasCruisers);
}

std::string SIM_CampaignOnlineService::ReadUserName()
{
    return server_.ReadUserName();
}

std::unique_ptr<SIM_CampaignChallengeContent>
SIM_CampaignOnlineService::ReadChallengeFleet(const std::string& challengeId,
                                              const std::string& path)
{
    // ReadContent takes an id and works out the path itself, so a file lying anywhere else would
    // be ignored and the download read in its place. The mismatch is refused here instead.
    if (path != challengeFile_.DownloadedPath(challengeId))
    {
        GetDebugLog().LogError("Challenge file not where downloads go: " + path);
        return nullptr;
    }
    auto content = std::make_unique<ChallengeContent>(challengeFile_, challengeId);
    if (!challengeFile_.ReadContent(challengeId, content->content))
    {
        return nullptr;
    }
    return content;
}

// Returns an empty string when the file could not be written. The file goes to the same place each
// time, so it has to be used before the next one is written.
std::string SIM_CampaignOnlineService::WriteFleetFile(const SIM_Scenario& world,
                                                      const SIM_DeployedFleet& fleet,
                                                      const std::string& sender)
{
    if (!challengeFile_.WriteChallengeFile("_none_", "_none_", sender, world, fleet))
    {
        return {};
    }
    return challengeFile_.GetLastWrittenPath();
}

void SIM_CampaignOnlineService::Install()
{
    // Static, because the hook keeps a pointer to it after this function has returned.
    static SIM_CampaignOnlineService service(GetServer(), GetChallengeFile());
    CampaignOnlineHook().Install(&service);
}
