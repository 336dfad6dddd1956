/*
 * Finds an opponent fleet for one pending battle and sets up the map it is fought on. The
 * constructor gathers what the search needs into a request, Run picks a challenge and loads its
 * content, and Apply puts that content into the world, the battle and the enemy fleet. They work
 * in that order: without a successful Run, Apply has no content and returns false. Run does not
 * use the campaign state member itself and queues its log lines, which Apply writes to the
 * campaign's log.
 */
#include "campaign/SIM_CampaignBattlePreparation.h"

#include "battle/SIM_DeployedFleet.h"
#include "campaign/SIM_CampaignDeployment.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignEnemiesDB.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignOnline.h"
#include "campaign/SIM_CampaignOptions.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_CampaignState.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GDataSources.h"
#include "engine/OnlineId.h"
#include "engine/TextFunctions.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

namespace
{
// Upper limit on candidates per Run. A refused id, a failed download, an unreadable file and a
// fleet outside the cost range each use up one attempt.
constexpr int kOpponentAttempts = 8;
} // namespace

SIM_CampaignBattlePreparation::SIM_CampaignBattlePreparation(
    SIM_CampaignState& state, const SIM_CampaignEncounter& world,
    const SIM_CampaignPendingBattle& battle)
    : state_(state)
{
    // The world must be the battle's target and belong to the same campaign, as the strength and
    // flags below are read from it.
    VLT_ASSERT(battle.target == &world && world.Owner() == &state);
    const SIM_CampaignEncounter* attacker = &world;
    float strength = world.aiManager->currentFleet;
    // The fleet comes from the contested world itself unless an AI attack names a source world.
    // Then the source is the attacker and the battle manager's estimate replaces the world's own
    // strength.
    if (battle.kind == BATTLE_AI_ATTACK && battle.source)
    {
        attacker = battle.source;
        strength = state.battles.EstimateAIAttackStrength(battle);
    }
    const char* key = state.difficulty.PickByLevel("ai_max_fleet_multiplier_easy",
                                                   "ai_max_fleet_multiplier_normal",
                                                   "ai_max_fleet_multiplier_hard");
    const float multiplier = key ? GetCampaignOptions().GetFloat(key) : 1.0f;
    // The target world's fleet cost caps the strength, even when the attack comes from elsewhere.
    // With a cost of 1000 and a multiplier of 1.5, an estimate of 2000 becomes 1500; with no key
    // for the difficulty the cap is 1000.
    strength = std::min(strength, static_cast<float>(world.enemyFleetCost) * multiplier);
    bool noFighters = attacker->GetFlag(SIM_AnomalyFlag::FIGHTERS_INOPERABLE);
    bool noCruisers = attacker->GetFlag(SIM_AnomalyFlag::CRUISERS_INOPERABLE);
    // In an AI attack a restriction at either end counts, so a ship class barred at the source or
    // at the target is left out of the request.
    if (battle.kind == BATTLE_AI_ATTACK)
    {
        noFighters = noFighters || world.GetFlag(SIM_AnomalyFlag::FIGHTERS_INOPERABLE);
        noCruisers = noCruisers || world.GetFlag(SIM_AnomalyFlag::CRUISERS_INOPERABLE);
    }
    request_ = SIM_CampaignOpponentChooser::MakeRequest(state, attacker->encounterId, strength,
                                                        noFighters, noCruisers);
    // Downloads land here and unusable ones are deleted: only in the player's folder.
    challengesFolder_ = FileToWrite(GDataFolder::ROOT, "web/challenges");
    // Run draws from this separate generator, so the number of candidates it tries does not shift
    // the campaign's own random stream.
    random_.Seed(state.random.NextSeed());
}

void SIM_CampaignBattlePreparation::Run()
{
    // With no player's folder there is nowhere to fetch a challenge to: no opponent.
    if (challengesFolder_.empty())
    {
        return;
    }
    // A failed download or an unreadable challenge passes to the next candidate.
    std::set<std::string> excluded;
    for (int attempt = 0; attempt < kOpponentAttempts && chosen_.empty(); ++attempt)
    {
        bool reused = false;
        const std::string id = SIM_CampaignOpponentChooser::ChooseChallenge(
            request_, reused, random_, logLines_, excluded);
        if (id.empty())
        {
            break;
        }
        // Excluded before any check, so that a candidate failing below is not picked again on the
        // next attempt.
        excluded.insert(id);
        // The id becomes part of a file name, so it is checked before the path is built.
        if (!IsOnlineId(id))
        {
            logLines_.push_back("Challenge refused, not a challenge id: [" + id + "]");
            continue;
        }
        const std::string path = challengesFolder_ + "/" + id + ".vlt";
        // A challenge already in the folder is read without another download.
        if (!FileExists(path))
        {
            if (!request_.online || !request_.online->DownloadChallengeFile(id, path))
            {
                logLines_.push_back("Failed to download challenge file " + id);
                continue;
            }
            logLines_.push_back("Downloaded Challenge File : " + path);
        }
        std::unique_ptr<SIM_CampaignChallengeContent> content =
            request_.online ? request_.online->ReadChallengeFleet(id, path) : nullptr;
        if (!content)
        {
            logLines_.push_back("Unreadable challenge file, trying another: " + path);
            std::error_code error;
            std::filesystem::remove(path, error);
            continue;
        }
        // The server offers fleets by the cost their uploader gave; a new opponent must cost
        // what the budget asked for by the game's own count. The fleet already holding the
        // world fights on whatever it is worth now.
        const std::optional<float> cost =
            reused ? std::nullopt : content->FleetCost(request_.prices);
        // A reused fleet has no cost here and skips the range check, as does content that yields
        // no cost. A fleet passed over keeps its file, unlike an unreadable one.
        if (cost && !SIM_CampaignOpponentChooser::IsInCostRange(*cost, request_.cost))
        {
            const auto [minimum, maximum] = SIM_CampaignOpponentChooser::CostRange(request_.cost);
            logLines_.push_back(FormatText(
                "Opponent fleet (vlt: %s) passed over: its ships cost %.0f, outside %.0f to %.0f",
                id.c_str(), std::trunc(*cost), std::trunc(minimum), std::trunc(maximum)));
            continue;
        }
        // Set only after every check has passed, so a non-empty chosen id means the content is
        // loaded; it also ends the loop.
        chosen_ = id;
        reused_ = reused;
        content_ = std::move(content);
        contentPath_ = path;
    }
}

bool SIM_CampaignBattlePreparation::Apply(SIM_CampaignEncounter& world,
                                          SIM_CampaignPendingBattle& battle,
                                          SIM_DeployedFleet& enemy)
{
    for (const std::string& line : logLines_)
    {
        state_.debugLog.Log(line);
    }
    logLines_.clear();
    SIM_CampaignState& state = state_;
    SIM_CampaignEncounter* attacker = state.FindWorld(request_.worldId);
    float challengeMapX = 0.0f;
    float challengeMapY = 0.0f;
    // The content is applied last, once the id, the attacking world and the content are known to
    // be there.
    if (chosen_.empty() || !attacker || !content_ ||
        !content_->Apply(world, enemy, challengeMapX, challengeMapY))
    {
        if (content_)
        {
            // Read, but not usable in this game: the next battle asks for another.
            state_.debugLog.Log("Unusable challenge file: " + contentPath_);
            std::error_code error;
            std::filesystem::remove(contentPath_, error);
        }
        state_.debugLog.Log("Battle at " + world.DisplayName() +
                            " cancelled: no opponent could be loaded");
        return false;
    }
    content_.reset();
    attacker->challengeName = chosen_;
    battle.aiFleetStored = reused_;
    SIM_CampaignEnemyFleet* aiFleet =
        reused_ ? state.progress.enemies->GetFleetByLocation(attacker->encounterId) : nullptr;
    // Reached for a new opponent, and for a reused one with no fleet recorded at the attacker. The
    // record is made from the fleet as loaded, so this has to come before the losses are applied.
    if (!aiFleet)
    {
        aiFleet = state.progress.enemies->AddFleetFromChallenge(attacker->encounterId, chosen_,
                                                                enemy, state.progress.turn);
    }
    battle.aiFleet = aiFleet;
    ApplyEnemyLosses(enemy, *aiFleet);
    if (enemy.Ships().empty())
    {
        state_.debugLog.Log("Battle at " + world.DisplayName() +
                            " cancelled: the AI fleet has no ship left");
        return false;
    }
    state.opponentLog.Add(chosen_);
    // What the world fights, as its hulls and the AI fleet's books have it.
    std::string race;
    for (const SIM_DeployedShip* ship : enemy.Ships())
    {
        const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(ship->design);
        const std::string hullRace = design && design->hull ? design->hull->GetRaceName() : "";
        // Ships of races A, A, B give "mixed", which then stays, since no later hull race matches
        // it.
        race = race.empty() || race == hullRace ? hullRace : "mixed";
    }
    state_.debugLog.Log(
        FormatText("Opponent fleet (vlt: %s) of %s, a %s world: race %s, %d ships, cost %.0f",
                   chosen_.c_str(), attacker->DisplayName().c_str(), attacker->GetRace().c_str(),
                   race.c_str(), static_cast<int>(enemy.Ships().size()), aiFleet->GetTotalCost()));

    world.challengeMapSizeX = challengeMapX;
    world.challengeMapSizeY = challengeMapY;
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    GetFleetBounds(enemy, minX, minY, maxX, maxY, challengeMapX, challengeMapY);
    const float width = maxX - minX;
    const float height = maxY - minY;
    float size = std::max(width, height) + 300.0f;
    // The side should be at least four times the fleet's width. A fleet 1200 wide and 2000 high
    // needs 2300 by the first rule but 4800 by this one.
    if (4.0f * width > size)
    {
        size = 4.0f * width;
    }
    float cost = 0.0f;
    for (const SIM_CampaignFleet* fleet : battle.fleets)
    {
        cost += fleet->inServiceValue;
    }
    // The side grows with the square root of the cost of the battle's fleets: 40000 gives about
    // 2891, and no fleets give the floor of 2000. The 6000 cap is applied last, so it wins over
    // the size the enemy fleet asks for.
    float side = std::max(std::sqrt(cost * 209.0f), 2000.0f);
    side = std::min(std::max(side, size), 6000.0f);
    world.mapsizex = side;
    world.mapsizey = side;
    // The bounds were measured on the challenge's map, so the fleet is moved only once the new
    // side is known.
    OffsetFleet(enemy, (minY + maxY) / 2.0f, challengeMapX, challengeMapY, side, side);
    // A side of 2000 gives 10, 10, 500 and 1990.
    world.playerDeployment = {10, 10, static_cast<int>(side * 0.25f),
                              static_cast<int>(side - 10.0f)};
    return true;
}
