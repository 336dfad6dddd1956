#pragma once
#include <set>
#include <string>
#include <vector>

#include "campaign/SIM_CampaignOpponentLog.h"

class SIM_CampaignOnline;

namespace platform
{
class RuntimeRandomGenerator;
}

// Picks the challenge a world's AI fights with: the fleet already stored there, or one of
// the online opponent list chosen by weighted chance, the world's race first and challenges
// fought lately less often. The choice asks the server, so it runs on the battle preparation's
// worker: it reads only its request, copied from the campaign in play beforehand, and leaves
// its campaign log lines for the main thread to write.
class SIM_CampaignOpponentChooser
{
public:
    struct Candidate
    {
        std::string challengeId;
        float weight = 0.0f;
    };
    struct Request
    {
        int worldId = -1;
        std::string worldName;
        std::string worldRace;
        // The campaign's player race.
        std::string playerRace;
        float cost = 0.0f;
        bool noFighters = false;
        bool noCruisers = false;
        // The challenge of the AI fleet stored at the world; "" when none is.
        std::string storedChallenge;
        SIM_CampaignOpponentLog opponentLog;
        // <user>/web/camp_chall.txt
        std::string listPath;
        // The online services in use (the hook's, taken on the main thread).
        SIM_CampaignOnline* online = nullptr;
    };

    // The request for a world of the campaign in play (main thread); worldName empty when
    // there is no such world.
    static Request MakeRequest(int worldId, float cost, bool noFighters, bool noCruisers);
    // "" when nothing could be found. Ids in excluded (failed downloads) are passed over.
    static std::string ChooseChallenge(const Request& request, bool& reused,
                                       platform::RuntimeRandomGenerator& random,
                                       std::vector<std::string>& logLines,
                                       const std::set<std::string>& excluded = {});
    static void GetCampaignChallenges(const Request& request, std::vector<Candidate>& all,
                                      std::vector<Candidate>& ofRace, float minimumCost,
                                      float maximumCost, const std::string& playerRace,
                                      bool noFighters, bool noCruisers,
                                      std::vector<std::string>& logLines,
                                      const std::set<std::string>& excluded = {});
    static std::string PickByPopularity(const std::vector<Candidate>& candidates,
                                        platform::RuntimeRandomGenerator& random,
                                        std::vector<std::string>& logLines);
    // The weight of a challenge from its place in the opponent log.
    static float WeightOf(const SIM_CampaignOpponentLog& log, const std::string& challengeId);
    // <user>/web/camp_chall.txt
    static std::string ListPath();
};
