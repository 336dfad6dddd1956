#pragma once
#include <string>

#include "engine/GHook.h"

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
    virtual bool PostChallenge(const std::string& filePath, const std::string& challengeId) = 0;
    virtual void AddCampaignChallenge(const std::string& challengeId) = 0;
    // "" when the player stored no online user name.
    virtual std::string ReadUserName() = 0;
};

GHook<SIM_CampaignOnline>& CampaignOnlineHook();

// A challenge id from outside names a file and a request only when it is 1 to 12 digits.
bool IsSafeChallengeId(const std::string& challengeId);
