#include "campaign/SIM_CampaignOpponentChooser.h"

#include "app/APP_ContentPackage.h"
#include "app/UserFolderService.h"
#include "battle/SIM_RandomIndex.h"
#include "campaign/SIM_CampaignDebugLog.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignEnemiesDB.h"
#include "campaign/SIM_CampaignOnline.h"
#include "campaign/SIM_CampaignState.h"
#include "engine/ErrorFunctions.h"
#include "engine/GBufferedFile.h"
#include "engine/GDebugLog.h"
#include "engine/GTokenizer.h"
#include "engine/TextFunctions.h"
#include "platform/RuntimeRandom.h"

#include <algorithm>

std::string SIM_CampaignOpponentChooser::ListPath()
{
    return UserFolders().GetDirectory(USERFOLDER_ROOT) + "/web/camp_chall.txt";
}

float SIM_CampaignOpponentChooser::WeightOf(const std::string& challengeId)
{
    const SIM_CampaignOpponentLog& log = GetCampaignState().opponentLog;
    const int position = log.Find(challengeId);
    if (position == -1)
    {
        return 500.0f;
    }
    const float weight =
        static_cast<float>(static_cast<int>(log.entries.size()) - position) * 5.0f + 1.0f;
    VLT_ASSERT(weight >= 0.0f);
    return std::min(weight, 100.0f);
}

void SIM_CampaignOpponentChooser::GetCampaignChallenges(
    std::vector<Candidate>& all, std::vector<Candidate>& ofRace, float minimumCost,
    float maximumCost, const std::string& playerRace, bool noFighters, bool noCruisers,
    const std::string& worldRace, const std::set<std::string>& excluded)
{
    GetDebugLog().WriteLine("downloading enemy campaign fleet");
    const std::string path = ListPath();
    if (!CampaignOnlineHook()->GetCampaignOpponentList(playerRace, static_cast<int>(minimumCost),
                                                       static_cast<int>(maximumCost), path))
    {
        GetDebugLog().LogError("GetCampaignChallenges() failed");
        return;
    }
    GBufferedFile file;
    if (!file.Load(path))
    {
        GetDebugLog().LogError("Failed to open camp_chall.txt");
        return;
    }
    std::string line;
    while (file.ReadLine(line, 2047))
    {
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        if (line.rfind("##", 0) != 0)
        {
            continue;
        }
        GTokenizer fields;
        fields.Init(line);
        fields.NextToken();
        const std::string id = fields.NextString();
        const std::string packs = fields.NextToken();
        const bool hasFighters = fields.NextInt() != 0;
        const bool hasCruisers = fields.NextInt() != 0;
        const std::string race = fields.NextString();
        if (!IsSafeChallengeId(id))
        {
            // The id becomes a file name and a request: only plain numbers go on.
            CampaignLog("Opponent list entry refused, not a challenge id: [" + id + "]");
            continue;
        }
        if (excluded.count(id))
        {
            continue;
        }
        bool usable = true;
        GTokenizer packList;
        packList.Init(packs);
        while (!packList.AtEnd())
        {
            const std::string pack = packList.NextString();
            if (pack != "vlt_base" && pack.size() > 2 && !GetContentPackages().HasPackage(pack))
            {
                usable = false;
            }
        }
        if ((hasFighters && noFighters) || (hasCruisers && noCruisers) || !usable)
        {
            continue;
        }
        const Candidate candidate{id, WeightOf(id)};
        all.push_back(candidate);
        if (race == worldRace)
        {
            ofRace.push_back(candidate);
        }
    }
}

std::string SIM_CampaignOpponentChooser::PickByPopularity(const std::vector<Candidate>& candidates)
{
    if (candidates.empty())
    {
        VLT_WARNING("No enemy fleets found!");
        return {};
    }
    int total = 0;
    for (const Candidate& candidate : candidates)
    {
        total = static_cast<int>(static_cast<float>(total) + candidate.weight);
    }
    const int r = static_cast<int>(static_cast<float>(platform::RuntimeRandom()) / 32768.0f *
                                   static_cast<float>(total));
    int sum = 0;
    for (const Candidate& candidate : candidates)
    {
        sum = static_cast<int>(static_cast<float>(sum) + candidate.weight);
        if (sum >= r)
        {
            CampaignLog(FormatText("Opponent VLT chosen: %s. Popularity was %d",
                                   candidate.challengeId.c_str(),
                                   static_cast<int>(candidate.weight)));
            return candidate.challengeId;
        }
    }
    return {};
}

std::string SIM_CampaignOpponentChooser::ChooseChallenge(bool& reused, int worldId, float cost,
                                                         bool noFighters, bool noCruisers,
                                                         const std::set<std::string>& excluded)
{
    reused = false;
    const SIM_CampaignEncounter* world = SIM_CampaignEncounter::FindById(worldId);
    VLT_ASSERT(world);
    if (!world)
    {
        return {};
    }
    CampaignLog(FormatText("**Choosing opponent at %s fleet cost is %f",
                           world->DisplayName().c_str(), cost));
    SIM_CampaignState& state = GetCampaignState();
    if (state.progress.enemies)
    {
        if (const SIM_CampaignEnemyFleet* stored =
                state.progress.enemies->GetFleetByLocation(worldId))
        {
            if (!excluded.count(stored->GetChallengeId()))
            {
                reused = true;
                CampaignLog("existing ai fleet (vlt: " + stored->GetChallengeId() + ") re-used");
                return stored->GetChallengeId();
            }
        }
    }
    const float minimum = cost * 0.5f;
    const float maximum = std::max(cost * 0.9f, 3000.0f);
    std::vector<Candidate> all, ofRace;
    GetCampaignChallenges(all, ofRace, minimum, maximum, state.progress.race, noFighters,
                          noCruisers, world->GetRace(), excluded);
    std::string pick = ofRace.empty() ? std::string() : PickByPopularity(ofRace);
    if (pick.empty())
    {
        CampaignLog("failed to get fleet of chosen race, getting any race");
        pick = all.empty() ? std::string() : PickByPopularity(all);
    }
    if (pick.empty())
    {
        CampaignLog("unable to get an appropriate enemy fleet, disregarding our race, and the ship "
                    "type flags");
        all.clear();
        ofRace.clear();
        GetCampaignChallenges(all, ofRace, minimum, maximum, "whocares", false, false,
                              world->GetRace(), excluded);
        pick = PickByPopularity(all);
    }
    return pick;
}
