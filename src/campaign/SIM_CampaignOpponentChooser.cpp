/*
 * Chooses which online challenge a world's AI fights with. MakeRequest copies what the choice
 * needs out of the campaign, and ChooseChallenge works from that copy: it returns the stored
 * challenge, or has GetCampaignChallenges ask the server, filter the list file and weigh the
 * entries for PickByPopularity to draw from. When a step yields no pick the search widens: first
 * the world's race, then any race in the same answer, then a second request that drops the player
 * race and the ship flags.
 */
#include "campaign/SIM_CampaignOpponentChooser.h"

#include "campaign/SIM_CampaignDebugLog.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignEnemiesDB.h"
#include "campaign/SIM_CampaignOnline.h"
#include "campaign/SIM_CampaignState.h"
#include "engine/ErrorFunctions.h"
#include "engine/GBufferedFile.h"
#include "engine/GDataSources.h"
#include "engine/GDebugLog.h"
#include "engine/GTokenizer.h"
#include "engine/OnlineId.h"
#include "engine/TextFunctions.h"
#include "platform/RuntimeRandomGenerator.h"

#include <algorithm>
#include <cmath>

std::string SIM_CampaignOpponentChooser::ListPath()
{
    // The downloaded list is copied here: a file of the player's folder, or none.
    return FileToWrite(GDataFolder::ROOT, "web/camp_chall.txt");
}

SIM_CampaignOpponentChooser::Request
SIM_CampaignOpponentChooser::MakeRequest(const SIM_CampaignState& state, int worldId, float cost,
                                         bool noFighters, bool noCruisers)
{
    Request request;
    request.worldId = worldId;
    request.cost = cost;
    request.noFighters = noFighters;
    request.noCruisers = noCruisers;
    request.playerRace = state.progress.race;
    request.opponentLog = state.opponentLog;
    request.contentPacks = DataSources()->ContentPackNames();
    request.listPath = ListPath();
    request.prices = SIM_ShipPriceList::OfGameData();
    request.online = &CampaignOnlineHook().Get();
    // An unknown world leaves worldName empty, and ChooseChallenge then returns "" before it asks
    // the server anything.
    const SIM_CampaignEncounter* world = state.FindWorld(worldId);
    VLT_ASSERT(world);
    if (world)
    {
        request.worldName = world->DisplayName();
        request.worldRace = world->GetRace();
    }
    if (state.progress.enemies)
    {
        if (const SIM_CampaignEnemyFleet* stored =
                state.progress.enemies->GetFleetByLocation(worldId))
        {
            request.storedChallenge = stored->GetChallengeId();
        }
    }
    return request;
}

// A budget of 10,000 gives 5,000 to 9,000. Below about 3,333 the fixed upper end takes over: a
// budget of 2,000 gives 1,000 to 3,000, so a small budget can meet a fleet that costs more than
// itself.
std::pair<float, float> SIM_CampaignOpponentChooser::CostRange(float cost)
{
    return {cost * 0.5f, std::max(cost * 0.9f, 3000.0f)};
}

// Cuts fractions off the way GetCampaignChallenges does when it casts the range to int: for a
// budget of 10,000 a fleet of 9,000.7 counts as 9,000 and passes. If the two cut differently, a
// fleet the server offered could be refused here.
bool SIM_CampaignOpponentChooser::IsInCostRange(float fleetCost, float budget)
{
    const auto [minimum, maximum] = CostRange(budget);
    const float whole = std::trunc(fleetCost);
    return whole >= std::trunc(minimum) && whole <= std::trunc(maximum);
}

float SIM_CampaignOpponentChooser::WeightOf(const SIM_CampaignOpponentLog& log,
                                            const std::string& challengeId)
{
    const int position = log.Find(challengeId);
    if (position == -1)
    {
        // A challenge the log does not hold gets at least five times the weight of a logged one,
        // which is capped at 100 below.
        return 500.0f;
    }
    const float weight =
        static_cast<float>(static_cast<int>(log.entries.size()) - position) * 5.0f + 1.0f;
    VLT_ASSERT(weight >= 0.0f);
    return std::min(weight, 100.0f);
}

// Appends to all and ofRace without clearing them, so a caller that asks twice has to empty them
// in between. If the request or the list file fails, an error is logged and nothing is added; to
// the caller that looks the same as an answer without candidates.
void SIM_CampaignOpponentChooser::GetCampaignChallenges(const Request& request,
                                                        std::vector<Candidate>& all,
                                                        std::vector<Candidate>& ofRace,
                                                        float minimumCost, float maximumCost,
                                                        std::vector<std::string>& logLines,
                                                        const std::set<std::string>& excluded)
{
    GetDebugLog().WriteLine("downloading enemy campaign fleet");
    const std::string& path = request.listPath;
    if (!request.online ||
        !request.online->GetCampaignOpponentList(request.playerRace, static_cast<int>(minimumCost),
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
        // Drops the token with the ## mark. The fields after it are read by position: id, packs,
        // fighter flag, cruiser flag, race.
        fields.NextToken();
        const std::string id = fields.NextString();
        const std::string packs = fields.NextToken();
        const bool hasFighters = fields.NextInt() != 0;
        const bool hasCruisers = fields.NextInt() != 0;
        const std::string race = fields.NextString();
        if (!IsOnlineId(id))
        {
            // The id becomes a file name and a request: only plain numbers go on.
            logLines.push_back("Opponent list entry refused, not a challenge id: [" + id + "]");
            continue;
        }
        if (race.empty())
        {
            // A fleet the server knows no race of was never sized up either: no opponent.
            logLines.push_back("Opponent list entry refused, no race: [" + id + "]");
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
            // vlt_base need not be among the installed packs, and names of one or two characters
            // are ignored. One pack that is not installed is enough to rule the challenge out.
            if (pack != "vlt_base" && pack.size() > 2 &&
                std::find(request.contentPacks.begin(), request.contentPacks.end(), pack) ==
                    request.contentPacks.end())
            {
                usable = false;
            }
        }
        if ((hasFighters && request.noFighters) || (hasCruisers && request.noCruisers) || !usable)
        {
            continue;
        }
        const Candidate candidate{id, WeightOf(request.opponentLog, id)};
        all.push_back(candidate);
        if (race == request.worldRace)
        {
            ofRace.push_back(candidate);
        }
    }
}

// Draws by running sum: r falls between 0 and the total weight, and the first candidate whose sum
// reaches it wins. With weights 100 and 500 the total is 600; a Next() of 8192 gives r = 150,
// which the first sum of 100 misses and the second of 600 reaches, so the second candidate is
// taken.
std::string SIM_CampaignOpponentChooser::PickByPopularity(const std::vector<Candidate>& candidates,
                                                          platform::RuntimeRandomGenerator& random,
                                                          std::vector<std::string>& logLines)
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
    const int r =
        static_cast<int>(static_cast<float>(random.Next()) / 32768.0f * static_cast<float>(total));
    int sum = 0;
    for (const Candidate& candidate : candidates)
    {
        // Adds up in the same order and with the same cut to int as the total above, so the last
        // sum equals that total.
        sum = static_cast<int>(static_cast<float>(sum) + candidate.weight);
        if (sum >= r)
        {
            logLines.push_back(FormatText("Opponent VLT chosen: %s. Popularity was %d",
                                          candidate.challengeId.c_str(),
                                          static_cast<int>(candidate.weight)));
            return candidate.challengeId;
        }
    }
    return {};
}

// Sets reused to true in one case, when the stored challenge is handed back; the caller can tell
// by it that no new fleet was picked.
std::string SIM_CampaignOpponentChooser::ChooseChallenge(const Request& request, bool& reused,
                                                         platform::RuntimeRandomGenerator& random,
                                                         std::vector<std::string>& logLines,
                                                         const std::set<std::string>& excluded)
{
    reused = false;
    if (request.worldName.empty())
    {
        return {};
    }
    logLines.push_back(FormatText("**Choosing opponent at %s fleet cost is %f",
                                  request.worldName.c_str(), request.cost));
    // A stored challenge that is excluded counts as absent, and the search below looks for
    // another.
    if (!request.storedChallenge.empty() && !excluded.count(request.storedChallenge))
    {
        reused = true;
        logLines.push_back("existing ai fleet (vlt: " + request.storedChallenge + ") re-used");
        return request.storedChallenge;
    }
    const auto [minimum, maximum] = CostRange(request.cost);
    std::vector<Candidate> all, ofRace;
    GetCampaignChallenges(request, all, ofRace, minimum, maximum, logLines, excluded);
    std::string pick = ofRace.empty() ? std::string() : PickByPopularity(ofRace, random, logLines);
    if (pick.empty())
    {
        logLines.push_back("failed to get fleet of chosen race, getting any race");
        // PickByPopularity raises a warning for an empty list, so empty lists are kept from it
        // here and above; the warning is left to the last attempt.
        pick = all.empty() ? std::string() : PickByPopularity(all, random, logLines);
    }
    if (pick.empty())
    {
        logLines.push_back("unable to get an appropriate enemy fleet, disregarding our race, and "
                           "the ship type flags");
        // The lists have to be emptied because the second request appends to them. The cost range,
        // the content packs and the excluded ids still hold for it.
        all.clear();
        ofRace.clear();
        Request anyone = request;
        anyone.playerRace = kAnyPlayerRace;
        anyone.noFighters = false;
        anyone.noCruisers = false;
        GetCampaignChallenges(anyone, all, ofRace, minimum, maximum, logLines, excluded);
        pick = PickByPopularity(all, random, logLines);
    }
    return pick;
}
