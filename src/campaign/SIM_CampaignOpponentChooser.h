#pragma once
#include <set>
#include <string>
#include <vector>

// Picks the challenge a world's AI fights with: the fleet already stored there, or one of
// the online opponent list chosen by weighted chance, the world's race first and challenges
// fought lately less often.
class SIM_CampaignOpponentChooser
{
public:
    struct Candidate
    {
        std::string challengeId;
        float weight = 0.0f;
    };

    // "" when nothing could be found. Ids in excluded (failed downloads) are passed over.
    static std::string ChooseChallenge(bool& reused, int worldId, float cost, bool noFighters,
                                       bool noCruisers, const std::set<std::string>& excluded = {});
    static void GetCampaignChallenges(std::vector<Candidate>& all, std::vector<Candidate>& ofRace,
                                      float minimumCost, float maximumCost,
                                      const std::string& playerRace, bool noFighters,
                                      bool noCruisers, const std::string& worldRace,
                                      const std::set<std::string>& excluded = {});
    static std::string PickByPopularity(const std::vector<Candidate>& candidates);
    // The weight of a challenge from its place in the opponent log.
    static float WeightOf(const std::string& challengeId);
    // <user>/web/camp_chall.txt
    static std::string ListPath();
};
