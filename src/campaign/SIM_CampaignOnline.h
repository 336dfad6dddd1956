#pragma once
#include <memory>
#include <string>

#include "campaign/SIM_CampaignChallengeContent.h"

#include "engine/GHook.h"

class SIM_DeployedFleet;
class SIM_Scenario;

// What an uploaded campaign fleet is, for the server to choose opponents by: the race of its
// hulls, its cost (design cost times quantity, summed) and whether it has fighters or cruisers.
struct SIM_CampaignFleetMakeup
{
    std::string race;
    int cost = 0;
    bool hasFighters = false;
    bool hasCruisers = false;
};

// Every call the campaign makes to the online services. The null answer is "no server":
// every request fails and no user name is stored. The online services install the real one;
// tests, the benchmark and the tools install a local source of opponents.
class SIM_CampaignOnline
{
public:
    virtual ~SIM_CampaignOnline() = default;
    // Writes the opponent list ("##" lines) to the file; false when the request failed.
    virtual bool GetCampaignOpponentList(const std::string& race, int minimumCost, int maximumCost,
                                         const std::string& listPath) = 0;
    // Fetches the challenge file of the id to the path; false on failure.
    virtual bool DownloadChallengeFile(const std::string& challengeId, const std::string& path) = 0;
    virtual void AddCampaignChallengeOutcome(const std::string& challengeId,
                                             const std::string& outcome) = 0;
    virtual void AddCampaignEnding(const std::string& outcome, const std::string& difficulty,
                                   int turn, const std::string& race,
                                   const std::string& version) = 0;
    // A new campaign challenge id; false when the server gave none.
    virtual bool GetNewCampaignChallengeId(std::string& challengeId) = 0;
    // tooLarge: the server refused the file as too large (the campaign's log says so).
    virtual bool PostChallenge(const std::string& filePath, const std::string& challengeId,
                               bool& tooLarge) = 0;
    virtual void AddCampaignChallenge(const std::string& challengeId,
                                      const SIM_CampaignFleetMakeup& makeup) = 0;
    // "" when the player stored no online user name.
    virtual std::string ReadUserName() = 0;

    // Reads the fetched challenge of the id at the path, on the battle preparation's worker:
    // it changes nothing shared (no design is registered, no list is touched); the content
    // is applied on the main thread. Null when the file is unusable. By default the file is a
    // deployment file laid out for a 3000 x 2200 field (the shipped opponent set); the online
    // services read challenge files.
    virtual std::unique_ptr<SIM_CampaignChallengeContent>
    ReadChallengeFleet(const std::string& challengeId, const std::string& path);
    // Writes the player's deployed fleet on the world as the file to post; its path, or ""
    // when it could not be written. By default a deployment file.
    virtual std::string WriteFleetFile(const SIM_Scenario& world, const SIM_DeployedFleet& fleet,
                                       const std::string& sender);
};

GHook<SIM_CampaignOnline>& CampaignOnlineHook();
