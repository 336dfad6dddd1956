#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "campaign/SIM_CampaignOpponentLog.h"
#include "data/SIM_ShipPriceList.h"

class SIM_CampaignOnline;
class SIM_CampaignState;

namespace platform
{
class RuntimeRandomGenerator;
}

// Picks the challenge a world's AI fights with: the fleet already stored there, or one of
// the online opponent list chosen by weighted chance, the world's race first and challenges
// fought lately less often. The choice asks the server, so it runs on the battle preparation's
// worker: of the game's state it reads only its request, copied from its campaign and
// the installed content packs beforehand, and leaves its campaign log lines for the main
// thread to write. The server's answer is written to the request's list file
// (<user>/web/camp_chall.txt), which no other code uses while a choice runs.
class SIM_CampaignOpponentChooser
{
public:
    // The player race that asks the server for opponents of every race.
    static constexpr const char* kAnyPlayerRace = "whocares";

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
        // The installed content packs; a challenge that needs another is passed over.
        std::vector<std::string> contentPacks;
        // <user>/web/camp_chall.txt
        std::string listPath;
        // What the game's ships cost, to size up a downloaded fleet by.
        SIM_ShipPriceList prices;
        // The online services in use (the hook's, taken on the main thread).
        SIM_CampaignOnline* online = nullptr;
    };

    // The request for a world of the campaign (main thread); worldName empty when there is no
    // such world.
    static Request MakeRequest(const SIM_CampaignState& state, int worldId, float cost,
                               bool noFighters, bool noCruisers);
    // "" when nothing could be found. Ids in excluded (failed downloads) are passed over.
    static std::string ChooseChallenge(const Request& request, bool& reused,
                                       platform::RuntimeRandomGenerator& random,
                                       std::vector<std::string>& logLines,
                                       const std::set<std::string>& excluded = {});
    // Asks the server for the opponents of the request's player race and cost range and keeps
    // those its flags and content packs allow.
    static void GetCampaignChallenges(const Request& request, std::vector<Candidate>& all,
                                      std::vector<Candidate>& ofRace, float minimumCost,
                                      float maximumCost, std::vector<std::string>& logLines,
                                      const std::set<std::string>& excluded = {});
    static std::string PickByPopularity(const std::vector<Candidate>& candidates,
                                        platform::RuntimeRandomGenerator& random,
                                        std::vector<std::string>& logLines);
    // The costs of the fleets a budget asks the server for: half to nine tenths of it, and
    // at least up to 3,000.
    static std::pair<float, float> CostRange(float cost);
    // Whether a fleet of the cost is one the budget asks for: within its cost range in whole
    // credits, as the request sends the range and the server compares.
    static bool IsInCostRange(float fleetCost, float budget);
    // The weight of a challenge from its place in the opponent log.
    static float WeightOf(const SIM_CampaignOpponentLog& log, const std::string& challengeId);
    // <user>/web/camp_chall.txt
    static std::string ListPath();
};
