// The server's seeded campaign fleets against every budget a shipped campaign asks for: on
// each map and difficulty, for every world's battles (its own defence and the attacks from
// its neighbours, with their fighter and cruiser bans), the real server offers the opponent
// choice several fleets of the world's race, whichever race the world has.
#include "OnlineTestSupport.h"
#include "StarterDataSupport.h"

#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignAIManager.h"
#include "campaign/SIM_CampaignBattlePreparation.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignMapManager.h"
#include "campaign/SIM_CampaignOpponentChooser.h"
#include "campaign/SIM_CampaignOptions.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "online/SIM_CampaignOnlineService.h"
#include "online/SIM_ChallengeFile.h"
#include "platform/RuntimeRandomGenerator.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace
{
const char* const kRaces[] = {"federation", "korrath", "vhael"};
const char* const kMaps[] = {"ninefold_ring", "korvath_reach"};

// One battle a world can see: its budget and whether fighters or cruisers are barred.
struct Ask
{
    float budget;
    bool noFighters;
    bool noCruisers;
    bool operator<(const Ask& o) const
    {
        return std::tie(budget, noFighters, noCruisers) <
               std::tie(o.budget, o.noFighters, o.noCruisers);
    }
};

class CampaignSeedTest : public RealServerFixture
{
protected:
    void SetUp() override
    {
        RealServerFixture::SetUp();
        data_ = std::make_unique<testsupport::StarterData>(UserRoot());
        GetCampaignMapManager().Clear();
        ReleaseCampaignState();
        SIM_CampaignTurnDriver(GetCampaignState()).SeedCampaign(20270101);
        player_ = std::make_unique<OnlinePlayer>(internet_, UserRoot());
        file_ = std::make_unique<SIM_ChallengeFile>(UserRoot());
        service_ = std::make_unique<SIM_CampaignOnlineService>(*player_->server, *file_);
        online_.emplace(CampaignOnlineHook(), *service_);
    }
    void TearDown() override
    {
        ReleaseCampaignState();
        online_.reset();
        service_.reset();
        file_.reset();
        player_.reset();
        GetCampaignMapManager().Clear();
        data_.reset();
        RealServerFixture::TearDown();
    }

    std::unique_ptr<testsupport::StarterData> data_;
    std::unique_ptr<OnlinePlayer> player_;
    std::unique_ptr<SIM_ChallengeFile> file_;
    std::unique_ptr<SIM_CampaignOnlineService> service_;
    std::optional<ScopedHook<SIM_CampaignOnline>> online_;
};

// Budgets from an attacker beaten back (its fleet is never cut below 1,000) up to the cap,
// a quarter apart, the cap itself and the world's opening fleet.
std::vector<float> BudgetsUpTo(float cap, float opening)
{
    std::vector<float> out;
    for (float b = 1000.0f; b < cap; b *= 1.25f)
    {
        out.push_back(b);
    }
    out.push_back(cap);
    out.push_back(std::min(opening, cap));
    return out;
}

TEST_F(CampaignSeedTest, EveryBudgetOfEveryMapAndDifficultyFindsFleetsOfEachRace)
{
    const char* levels[] = {"ai_max_fleet_multiplier_easy", "ai_max_fleet_multiplier_normal",
                            "ai_max_fleet_multiplier_hard"};
    std::map<Ask, std::vector<std::string>> asked; // -> where it was asked
    int chosen = 0;
    for (const char* map : kMaps)
    {
        for (int level = 0; level < 3; ++level)
        {
            SCOPED_TRACE(std::string(map) + " level " + std::to_string(level));
            ReleaseCampaignState();
            GetCampaignState().difficulty.level = level;
            const std::string name = std::string(map) + std::to_string(level);
            SIM_CampaignState& state = GetCampaignState();
            ASSERT_TRUE(SIM_CampaignTurnDriver(state).CreateCampaign(name, map));
            ASSERT_TRUE(SIM_CampaignTurnDriver(state).LoadCampaign(name));
            const float multiplier = GetCampaignOptions().GetFloat(levels[level]);
            for (SIM_CampaignEncounter* world : state.Map()->Worlds())
            {
                const float cap = static_cast<float>(world->enemyFleetCost) * multiplier;
                const float opening = static_cast<float>(world->GetBaseFleetSize());
                const std::string where = name + " " + world->DisplayName();
                // The player attacks the world: the real set-up makes the request, with the
                // world's own bans and its fleet capped; every race the world may have.
                SIM_CampaignPendingBattle battle;
                battle.target = world;
                for (const char* race : kRaces)
                {
                    world->SetRace(race);
                    world->aiManager->currentFleet = opening;
                    SIM_CampaignBattlePreparation preparation(state, *world, battle);
                    const SIM_CampaignOpponentChooser::Request& request = preparation.Request();
                    EXPECT_EQ(request.cost, std::min(opening, cap)) << where;
                    bool reused = true;
                    platform::RuntimeRandomGenerator random;
                    random.Seed(static_cast<std::uint32_t>(++chosen));
                    std::vector<std::string> lines;
                    const std::string id = SIM_CampaignOpponentChooser::ChooseChallenge(
                        request, reused, random, lines);
                    EXPECT_FALSE(id.empty()) << where << " " << race;
                    for (const std::string& line : lines)
                    {
                        EXPECT_EQ(line.find("failed to get fleet of chosen race"),
                                  std::string::npos)
                            << where << " " << race;
                    }
                    for (float budget : BudgetsUpTo(cap, opening))
                    {
                        asked[{budget, request.noFighters, request.noCruisers}].push_back(where);
                    }
                }
                // A neighbour attacks it: the bans of both, the target's cap.
                for (const SIM_CampaignEncounter* source : world->links)
                {
                    const bool noFighters = world->GetFlag(SIM_AnomalyFlag::FIGHTERS_INOPERABLE) ||
                                            source->GetFlag(SIM_AnomalyFlag::FIGHTERS_INOPERABLE);
                    const bool noCruisers = world->GetFlag(SIM_AnomalyFlag::CRUISERS_INOPERABLE) ||
                                            source->GetFlag(SIM_AnomalyFlag::CRUISERS_INOPERABLE);
                    for (float budget : BudgetsUpTo(cap, opening))
                    {
                        asked[{budget, noFighters, noCruisers}].push_back(where + " from " +
                                                                          source->DisplayName());
                    }
                }
            }
        }
    }
    ASSERT_GT(chosen, 100);
    // Several fleets of each race at every budget: five or more where fleets may fight as they
    // please, two where fighters or cruisers are barred (small fleets without fighters come
    // in coarse steps of a frigate), one where both are.
    for (const auto& [ask, places] : asked)
    {
        const std::size_t wanted = ask.noFighters && ask.noCruisers   ? 1
                                   : ask.noFighters || ask.noCruisers ? 2
                                                                      : 5;
        for (const char* race : kRaces)
        {
            SIM_CampaignOpponentChooser::Request request;
            request.worldRace = race;
            request.playerRace = "federation";
            request.cost = ask.budget;
            request.noFighters = ask.noFighters;
            request.noCruisers = ask.noCruisers;
            request.listPath = SIM_CampaignOpponentChooser::ListPath();
            request.online = &CampaignOnlineHook().Get();
            const auto [minimum, maximum] = SIM_CampaignOpponentChooser::CostRange(ask.budget);
            std::vector<SIM_CampaignOpponentChooser::Candidate> all, ofRace;
            std::vector<std::string> lines;
            SIM_CampaignOpponentChooser::GetCampaignChallenges(request, all, ofRace, minimum,
                                                               maximum, lines);
            EXPECT_GE(ofRace.size(), wanted)
                << race << " at " << ask.budget << (ask.noFighters ? ", no fighters" : "")
                << (ask.noCruisers ? ", no cruisers" : "") << ", asked at " << places.front();
        }
    }
}
} // namespace
