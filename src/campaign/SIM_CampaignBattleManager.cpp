/*
 * Carries battles from their declaration to the booking of their result. AddAIAttack and
 * AddPlayerAttack fill pending, both looking first for a battle at the same target, and
 * PlanTurnBattles thins out the AI attacks and gives them their defenders. RemovePendingBattle
 * takes a battle out, SetCurrentBattle makes it current_, and ProcessBattleResult, ProcessRetreat,
 * ReturnCurrentBattle or CancelCurrentBattle ends that state. Battles are owned here, but their
 * fleets and worlds are plain pointers, so a fleet that is deleted must be dropped through
 * ForgetFleet.
 */
#include "campaign/SIM_CampaignBattleManager.h"

#include "campaign/SIM_CampaignArmsRace.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignEnemiesDB.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignOnline.h"
#include "campaign/SIM_CampaignOptions.h"
#include "campaign/SIM_CampaignScreens.h"
#include "campaign/SIM_CampaignState.h"
#include "engine/ErrorFunctions.h"
#include "engine/OnlineId.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"

#include <algorithm>

SIM_CampaignBattleManager::SIM_CampaignBattleManager(SIM_CampaignState& owner) : owner_(owner) {}
SIM_CampaignBattleManager::~SIM_CampaignBattleManager() = default;

void SIM_CampaignBattleManager::AddAIAttack(SIM_CampaignEncounter* target,
                                            SIM_CampaignEncounter* source)
{
    VLT_ASSERT(target && source && target != source);
    if (!target || !source || target == source)
    {
        return;
    }
    if (HasPendingBattleAt(target))
    {
        // One battle per world: a second attack there is dropped, never fatal.
        VLT_WARNING("Duplicate ai battle discovered at " + target->DisplayName());
        return;
    }
    // The fleets stay empty for now. AssignAIAttack fills in the defenders once the list has been
    // thinned out.
    auto battle = std::make_unique<SIM_CampaignPendingBattle>();
    battle->target = target;
    battle->kind = BATTLE_AI_ATTACK;
    battle->source = source;
    pending.push_back(std::move(battle));
    owner_.debugLog.Log("**AI Attack added from " + source->DisplayName() + " to " +
                        target->DisplayName());
}

bool SIM_CampaignBattleManager::IsFleetInBattle(const SIM_CampaignPendingBattle& battle,
                                                const SIM_CampaignFleet* fleet)
{
    return std::find(battle.fleets.begin(), battle.fleets.end(), fleet) != battle.fleets.end();
}

bool SIM_CampaignBattleManager::HasPendingBattleAt(const SIM_CampaignEncounter* world) const
{
    return std::any_of(pending.begin(), pending.end(),
                       [&](const auto& battle) { return battle->target == world; });
}

// One world has one battle, so a fleet joins whatever is already pending there and the battle
// keeps its kind. A fleet already listed changes nothing. Otherwise the fleet is marked as
// committed and pointed at its battle, and both marks have to be undone when the battle ends.
void SIM_CampaignBattleManager::AddPlayerAttack(SIM_CampaignFleet* fleet,
                                                SIM_CampaignEncounter* world)
{
    VLT_ASSERT(fleet && world);
    if (!fleet || !world)
    {
        return;
    }
    SIM_CampaignPendingBattle* record = nullptr;
    for (const auto& battle : pending)
    {
        if (battle->target == world)
        {
            if (IsFleetInBattle(*battle, fleet))
            {
                VLT_WARNING("Attempt to add player fleet to a battle twice");
                return;
            }
            battle->fleets.push_back(fleet);
            owner_.debugLog.Log(
                FormatText("Player Fleet added to existing battle at %d using fleet %d",
                           world->encounterId, fleet->fleetId));
            record = battle.get();
            break;
        }
    }
    if (!record)
    {
        auto battle = std::make_unique<SIM_CampaignPendingBattle>();
        battle->target = world;
        battle->kind = BATTLE_PLAYER_ATTACK;
        battle->fleets.push_back(fleet);
        // Taken before the move empties the local pointer. The battle lives on the heap, so
        // fleet->pendingBattle stays valid when pending grows or is reordered.
        record = battle.get();
        pending.push_back(std::move(battle));
        owner_.debugLog.Log(FormatText("Player Attack added at %d using fleet %d",
                                       world->encounterId, fleet->fleetId));
    }
    fleet->committed = true;
    fleet->pendingBattle = record;
    CampaignScreensHook()->InvalidateFleetIcons();
}

// Queues a world once however many fleets arrive there; AddQueuedPlayerAttacks handles all its
// fleets together anyway.
void SIM_CampaignBattleManager::QueueWorld(SIM_CampaignEncounter* world)
{
    if (std::find(queuedWorlds.begin(), queuedWorlds.end(), world) == queuedWorlds.end())
    {
        queuedWorlds.push_back(world);
    }
}

// Turns waiting fleets into attackers on queued worlds the player does not hold. Worlds that are
// still the player's stay queued for a later call, and the rest leave the queue once their fleets
// have been added.
void SIM_CampaignBattleManager::AddQueuedPlayerAttacks()
{
    std::vector<SIM_CampaignEncounter*> stay;
    for (SIM_CampaignEncounter* world : queuedWorlds)
    {
        if (world->territory == TERRITORY_PLAYER)
        {
            stay.push_back(world);
            continue;
        }
        for (SIM_CampaignFleet* fleet : std::vector<SIM_CampaignFleet*>(world->fleets))
        {
            AddPlayerAttack(fleet, world);
        }
    }
    queuedWorlds = std::move(stay);
}

// The order matters: futile attacks go first so they do not use up places in the limit, and only
// attacks that survive both cuts get defenders or conquer an empty world. AssignAIAttack changes
// the target at once, so running it earlier would let a dropped attack take a world.
void SIM_CampaignBattleManager::PlanTurnBattles()
{
    SIM_CampaignDifficulty& difficulty = owner_.difficulty;
    // Tested before anything is dropped, so a turn whose attacks all turn out futile still resets
    // the count of turns without battle.
    if (pending.empty())
    {
        ++difficulty.met[SIM_CampaignDifficulty::kTurnsWithoutBattle];
        return;
    }
    difficulty.met[SIM_CampaignDifficulty::kTurnsWithoutBattle] = 0;
    DropFutileAttacks();
    PruneAIAttacks();
    for (const auto& battle : pending)
    {
        if (battle->kind == BATTLE_AI_ATTACK)
        {
            AssignAIAttack(*battle);
        }
    }
}

// Estimates the attacker from the source world's fleet and the current difficulty. Except at level
// 2 or from turn 100 on, it is capped at twice the defence, but never below 5000: an estimate of
// 12000 becomes 8000 against a defence of 4000 and 5000 against 1000.
float SIM_CampaignBattleManager::EstimateAIAttackStrength(
    const SIM_CampaignPendingBattle& battle) const
{
    VLT_ASSERT(battle.source);
    if (!battle.source)
    {
        return 0.0f;
    }
    const SIM_CampaignState& state = owner_;
    const float s = battle.source->aiManager->currentFleet * state.difficulty.current;
    if (state.difficulty.level == 2 || state.progress.turn >= 100)
    {
        return s;
    }
    const float cap = std::max(2.0f * battle.target->GetPlayerFleetStrength(), 5000.0f);
    return std::min(s, cap);
}

void SIM_CampaignBattleManager::DropFutileAttacks()
{
    const float threshold = GetCampaignOptions().GetFloat("futile_attacks_threshold");
    SIM_CampaignEnemiesDB* enemies = owner_.progress.enemies.get();
    std::vector<const SIM_CampaignPendingBattle*> futile;
    for (const auto& battle : pending)
    {
        if (battle->kind != BATTLE_AI_ATTACK)
        {
            continue;
        }
        const float defence = battle->target->GetPlayerFleetStrength();
        // A fleet already stored for the source world is weighed at its real cost; the estimate
        // serves only when there is none.
        const SIM_CampaignEnemyFleet* stored =
            enemies ? enemies->GetFleetByLocation(battle->source->encounterId) : nullptr;
        const float attack = stored ? stored->GetTotalCost() : EstimateAIAttackStrength(*battle);
        owner_.debugLog.Log(FormatText("Analazing ai attack, strength %.0f vs %.0f at %s", attack,
                                       defence, battle->target->DisplayName().c_str()));
        // No defence at all: never futile.
        if (defence > 0.0f && threshold > attack / defence)
        {
            owner_.debugLog.Log("Deleting futile ai attack");
            futile.push_back(battle.get());
        }
    }
    // Erasing waits until the loop above is done, because removing elements inside it would
    // invalidate its iterator.
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [&](const auto& battle) {
                                     return std::find(futile.begin(), futile.end(), battle.get()) !=
                                            futile.end();
                                 }),
                  pending.end());
}

// Limits the AI attacks of one turn by the number of worlds the player holds. Battles of other
// kinds are never removed, but they end up ahead of the attacks in pending.
void SIM_CampaignBattleManager::PruneAIAttacks()
{
    SIM_CampaignOptions& options = GetCampaignOptions();
    SIM_CampaignState& state = owner_;
    // The fraction is cut off: 9 worlds at 0.25 give 2. A depressed player then gets 1 and a cocky
    // one 3. The extra attack comes after the per-turn maximum and may exceed it by one, and at
    // least one attack is always allowed.
    int limit =
        static_cast<int>(static_cast<double>(state.progress.CountPlayerWorlds()) *
                         static_cast<double>(options.GetFloat("max_ai_attacks_percentage")));
    limit = std::min(limit, options.GetInt("max_ai_attacks_per_turn"));
    if (state.difficulty.IsDepressed())
    {
        limit /= 2;
    }
    else if (state.difficulty.IsCocky())
    {
        ++limit;
    }
    limit = std::max(limit, 1);
    std::vector<std::unique_ptr<SIM_CampaignPendingBattle>> attacks, others;
    for (auto& battle : pending)
    {
        (battle->kind == BATTLE_AI_ATTACK ? attacks : others).push_back(std::move(battle));
    }
    // Only emptied pointers are left here, as every battle has moved to one of the two lists.
    pending.clear();
    if (static_cast<int>(attacks.size()) > limit)
    {
        owner_.debugLog.Log(FormatText("pruning excessive ai attacks from %d to %d",
                                       static_cast<int>(attacks.size()), limit));
        std::vector<std::unique_ptr<SIM_CampaignPendingBattle>> kept;
        // Takes the attack with the greatest fleet value each round until the limit is reached.
        // There are more attacks than the limit, so the candidates cannot run out.
        while (static_cast<int>(kept.size()) < limit)
        {
            // An attack without fleets sums to 0 and still beats this start value, so each round
            // finds one. Equal sums go to the earliest attack.
            float best = -1.0f;
            std::size_t bestIndex = 0;
            for (std::size_t i = 0; i < attacks.size(); ++i)
            {
                float sum = 0.0f;
                for (const SIM_CampaignFleet* fleet : attacks[i]->fleets)
                {
                    sum += fleet->inServiceValue;
                }
                if (sum > best)
                {
                    best = sum;
                    bestIndex = i;
                }
            }
            kept.push_back(std::move(attacks[bestIndex]));
            attacks.erase(attacks.begin() + static_cast<std::ptrdiff_t>(bestIndex));
        }
        attacks = std::move(kept);
        owner_.debugLog.Log("Finished pruning attacks");
    }
    pending = std::move(others);
    for (auto& battle : attacks)
    {
        pending.push_back(std::move(battle));
    }
}

// An undefended target falls without a fight and changes race and territory right here. Otherwise
// every fleet at the target becomes a defender, placed ahead of fleets the battle already has.
void SIM_CampaignBattleManager::AssignAIAttack(SIM_CampaignPendingBattle& battle)
{
    SIM_CampaignEncounter* target = battle.target;
    if (target->fleets.empty())
    {
        battle.kind = BATTLE_UNOPPOSED_CONQUEST;
        target->SetRace(battle.source->GetRace());
        target->territory = TERRITORY_ENEMY;
        CampaignScreensHook()->RefreshWorld(*target);
    }
    else
    {
        battle.fleets.insert(battle.fleets.begin(), target->fleets.begin(), target->fleets.end());
    }
}

// Fleets may reach the target after AssignAIAttack found it empty. They then have to fight, so the
// battle becomes an AI attack again with those fleets as defenders.
void SIM_CampaignBattleManager::CheckUnopposedConquest(SIM_CampaignPendingBattle& battle)
{
    if (battle.kind == BATTLE_UNOPPOSED_CONQUEST && !battle.target->fleets.empty())
    {
        owner_.debugLog.Log(
            "what was assumed to be an unopposed ai conquest has become a battle instead");
        battle.kind = BATTLE_AI_ATTACK;
        battle.fleets.insert(battle.fleets.begin(), battle.target->fleets.begin(),
                             battle.target->fleets.end());
    }
}

// Finds the battle by its target world and hands ownership to the caller. The fleets lose their
// committed mark but keep pendingBattle, which still points to the same object. Null when no
// battle is pending at that world.
std::unique_ptr<SIM_CampaignPendingBattle>
SIM_CampaignBattleManager::RemovePendingBattle(const SIM_CampaignPendingBattle& battle)
{
    for (auto it = pending.begin(); it != pending.end(); ++it)
    {
        if ((*it)->target == battle.target)
        {
            // Ownership is taken before the erase, which would otherwise destroy the battle.
            std::unique_ptr<SIM_CampaignPendingBattle> taken = std::move(*it);
            pending.erase(it);
            for (SIM_CampaignFleet* fleet : taken->fleets)
            {
                fleet->committed = false;
            }
            CampaignScreensHook()->InvalidateFleetIcons();
            return taken;
        }
    }
    VLT_WARNING("Failed to remove pending battle");
    return nullptr;
}

void SIM_CampaignBattleManager::SetCurrentBattle(std::unique_ptr<SIM_CampaignPendingBattle> battle)
{
    current_ = std::move(battle);
}

// Undoes the removal: the fleets are committed again and the battle returns to the front of
// pending. The move leaves current_ null, so a second call does nothing.
void SIM_CampaignBattleManager::ReturnCurrentBattle()
{
    if (!current_)
    {
        return;
    }
    for (SIM_CampaignFleet* fleet : current_->fleets)
    {
        fleet->committed = true;
    }
    pending.insert(pending.begin(), std::move(current_));
    CampaignScreensHook()->InvalidateFleetIcons();
}

// Drops the battle without any result. The fleets are released before the reset, as pendingBattle
// would otherwise point to a destroyed battle.
void SIM_CampaignBattleManager::CancelCurrentBattle()
{
    if (current_)
    {
        for (SIM_CampaignFleet* fleet : current_->fleets)
        {
            fleet->pendingBattle = nullptr;
            fleet->committed = false;
        }
    }
    current_.reset();
    ReturnToMap();
}

// Covers the current battle as well as the pending ones, because fleets can be deleted while a
// result is being booked. Loops that may delete fleets therefore walk a copy of the battle's list.
void SIM_CampaignBattleManager::ForgetFleet(const SIM_CampaignFleet* fleet)
{
    auto forget = [&](SIM_CampaignPendingBattle& battle)
    {
        battle.fleets.erase(std::remove(battle.fleets.begin(), battle.fleets.end(), fleet),
                            battle.fleets.end());
    };
    for (const auto& battle : pending)
    {
        forget(*battle);
    }
    if (current_)
    {
        forget(*current_);
    }
}

void SIM_CampaignBattleManager::ReturnToMap()
{
    CampaignScreensHook()->RefreshBattleIcons(owner_);
}

// Gives the player a campaign-wide pause after losing a world, its length chosen by difficulty
// level. No key or a value under 1 means no pause.
void SIM_CampaignBattleManager::ApplyLostWorldFreeze()
{
    SIM_CampaignState& state = owner_;
    const char* key = state.difficulty.PickByLevel("lostworld_attack_freeze_easy",
                                                   "lostworld_attack_freeze_medium",
                                                   "lostworld_attack_freeze_hard");
    if (!key)
    {
        return;
    }
    const int turns = GetCampaignOptions().GetInt(key);
    if (turns >= 1)
    {
        state.difficulty.AddAbsoluteAttackFreeze(turns);
    }
}

// Hands the target world to the enemy and stations the winning AI fleet there. It reads current_,
// so it has to run before the battle is reset.
void SIM_CampaignBattleManager::MoveVictoriousAIFleet()
{
    SIM_CampaignPendingBattle* battle = current_.get();
    VLT_ASSERT(battle);
    if (!battle)
    {
        return;
    }
    if (battle->source != battle->target)
    {
        VLT_ASSERT(battle->aiFleet);
        if (battle->aiFleet)
        {
            SIM_CampaignEnemiesDB& enemies = *owner_.progress.enemies;
            // One world, one fleet: a fleet already stored there makes way for the victor.
            std::unique_ptr<SIM_CampaignEnemyFleet> victor;
            // The victor leaves the list before Adopt makes room at its new world. Moving the
            // owning pointer does not move the fleet, so battle->aiFleet still refers to it. A
            // fleet not found in the list just gets the new location.
            for (auto it = enemies.fleets.begin(); it != enemies.fleets.end(); ++it)
            {
                if (it->get() == battle->aiFleet)
                {
                    victor = std::move(*it);
                    enemies.fleets.erase(it);
                    break;
                }
            }
            if (victor)
            {
                victor->world = battle->target->encounterId;
                enemies.Adopt(std::move(victor));
            }
            else
            {
                battle->aiFleet->world = battle->target->encounterId;
            }
            owner_.debugLog.Log(
                "Moving victorious ai fleet (vlt: " + battle->aiFleet->GetChallengeId() + ") to " +
                battle->target->DisplayName());
        }
        // The world is the conqueror's now, as after a conquest without a battle: its race is
        // the race of the fleet that holds it, and its next opponents are of that race.
        if (battle->source)
        {
            battle->target->SetRace(battle->source->GetRace());
        }
    }
    battle->target->territory = TERRITORY_ENEMY;
}

// Wipes out every fleet of the lost battle, including ships that were not fielded. A copy is
// walked because DeleteIfEmpty can take the fleet out of battle->fleets.
void SIM_CampaignBattleManager::DestroyDefeatedFleets()
{
    SIM_CampaignPendingBattle* battle = current_.get();
    VLT_ASSERT(battle && !battle->fleets.empty());
    if (!battle)
    {
        return;
    }
    for (SIM_CampaignFleet* fleet : std::vector<SIM_CampaignFleet*>(battle->fleets))
    {
        fleet->DestroyAllShips();
        fleet->DeleteIfEmpty();
    }
    battle->fleets.clear();
}

// Books a battle fought to its end: losses and statistics first, then what depends on the winner,
// then the source world's strength and the streaks. current_ must be set and is released at the
// very end, because every step reads the battle through it.
void SIM_CampaignBattleManager::ProcessBattleResult(bool won,
                                                    const SIM_CampaignBattleOutcome& outcome)
{
    SIM_CampaignState& state = owner_;
    SIM_CampaignOptions& options = GetCampaignOptions();
    SIM_CampaignPendingBattle* battle = current_.get();
    VLT_ASSERT(battle && !battle->fleets.empty());
    if (!battle)
    {
        return;
    }
    owner_.debugLog.Log(won ? "player won battle" : "player lost battle");
    const std::string challengeId =
        battle->aiFleet ? battle->aiFleet->GetChallengeId() : std::string();
    if (IsOnlineId(challengeId))
    {
        CampaignOnlineHook()->AddCampaignChallengeOutcome(challengeId, won ? "victory" : "defeat");
    }
    for (SIM_CampaignFleet* fleet : battle->fleets)
    {
        fleet->ApplyBattleLosses(outcome, *battle->target);
        fleet->pendingBattle = nullptr;
    }
    // Runs while the battle still lists its fleets, as their cost is summed there; emptied fleets
    // are deleted further down. A defeat spreads no fear.
    SIM_CampaignArmsRace::OnBattleWon(owner_, *battle,
                                      options.GetFloat("ai_armsrace_fear_spread_multiplier"), won);
    // Enemy ships shot down count in a defeat as well.
    const int destroyed =
        static_cast<int>(std::count_if(outcome.enemyShips.begin(), outcome.enemyShips.end(),
                                       [](const auto& s) { return s.destroyed; }));
    if (destroyed > 0)
    {
        state.progress.stats->AddInt("enemy_ships_destroyed", destroyed);
    }
    if (won)
    {
        // The first fleet with a ship left takes all the prizes.
        SIM_CampaignFleet* receiving = nullptr;
        for (SIM_CampaignFleet* fleet : battle->fleets)
        {
            if (!fleet->ships.empty())
            {
                receiving = fleet;
                break;
            }
        }
        // A victory without a surviving player ship takes no prizes.
        if (receiving)
        {
            state.captures.CaptureSurvivingShips(receiving, outcome);
        }
        state.progress.stats->AddInt("battles_won", 1);
    }
    else
    {
        state.progress.stats->AddInt("battles_lost", 1);
    }
    // Whoever wins, an AI attack is followed by a pause at its target, with a separate length for
    // the home world.
    if (battle->kind == BATTLE_AI_ATTACK)
    {
        battle->target->aiManager->FreezeAttacks(battle->target->homeWorld == 1
                                                     ? options.GetInt("ai_homeworld_spam_freeze")
                                                     : options.GetInt("ai_attack_spam_freeze"));
    }
    if (!won)
    {
        // The AI fleet takes its battle damage before it is moved. The player's fleets are
        // destroyed last, after the report and the freeze.
        if (battle->aiFleet)
        {
            battle->aiFleet->UpdateFromBattle(outcome);
        }
        MoveVictoriousAIFleet();
        reports.push_back({battle->target, SIM_CampaignBattleOutcome::DEFEAT, battle->kind});
        if (battle->kind == BATTLE_AI_ATTACK)
        {
            ApplyLostWorldFreeze();
        }
        DestroyDefeatedFleets();
    }
    else
    {
        if (battle->kind == BATTLE_AI_ATTACK)
        {
            // A repelled attack lowers the threat by 0.25, while a conquered world starts with a
            // fixed threat and a freeze of its own.
            battle->target->aiManager->AddThreatChange(
                {-0.25f, GetString("THREAT_REASON_REPELLED_ATTACK"), true});
        }
        else
        {
            battle->target->aiManager->FreezeAttacks(
                options.GetInt("ai_new_conquered_attack_freeze"));
            battle->target->aiManager->threat.value = options.GetFloat("ai_new_conquered_threat");
            CampaignScreensHook()->RefreshWorld(*battle->target);
            int& freeze = state.difficulty.absoluteAttackFreeze;
            // The option is added, so a negative value shortens the campaign-wide freeze. The
            // result stays between 0 and the maximum: a freeze of 3 with -5 added ends at 0.
            freeze += options.GetInt("absolute_freeze_reduction_after_conquest");
            freeze = std::max(freeze, 0);
            freeze = std::min(freeze, options.GetInt("absolute_attack_freeze_max"));
        }
        // The beaten fleet is stored under the world it came from: the source for an AI attack,
        // the conquered world otherwise. aiFleet is set to null after the entry is cleared, so
        // nothing later follows it.
        const SIM_CampaignEncounter* holder =
            battle->kind == BATTLE_AI_ATTACK ? battle->source : battle->target;
        state.progress.enemies->ClearEntry(holder->encounterId);
        battle->aiFleet = nullptr;
        reports.push_back({battle->target, SIM_CampaignBattleOutcome::VICTORY, battle->kind});
        state.progress.worldsWon.push_back(battle->target);
        battle->target->territory = TERRITORY_PLAYER;
        battle->target->turnsSinceConquest = 0;
        state.progress.conquered = true;
        for (SIM_CampaignFleet* fleet : std::vector<SIM_CampaignFleet*>(battle->fleets))
        {
            fleet->DeleteIfEmpty();
        }
    }
    // The attacking world pays for the fleet it sent, won or lost, but keeps at least 1000: 6000
    // minus 5500 leaves 1000, not 500.
    if (battle->kind == BATTLE_AI_ATTACK)
    {
        float& fleet = battle->source->aiManager->currentFleet;
        fleet -= outcome.enemyTotalCost;
        fleet = std::max(fleet, 1000.0f);
    }
    auto& met = state.difficulty.met;
    if (won)
    {
        ++met[SIM_CampaignDifficulty::kConsecutiveVictories];
        met[SIM_CampaignDifficulty::kConsecutiveDefeats] = 0;
    }
    else
    {
        ++met[SIM_CampaignDifficulty::kConsecutiveDefeats];
        met[SIM_CampaignDifficulty::kConsecutiveVictories] = 0;
    }
    // With captured ships to offer, the capture screen opens in place of the return to the map.
    if (!state.captures.captured.empty())
    {
        CampaignScreensHook()->OfferCapturedShips(owner_);
    }
    else
    {
        ReturnToMap();
    }
    current_.reset();
}

// Books a retreat: surviving fleets move to another world and the target goes to the enemy. It
// counts towards the defeat streak, but fleets are deleted only when they have no ships left.
void SIM_CampaignBattleManager::ProcessRetreat(const SIM_CampaignBattleOutcome& outcome)
{
    SIM_CampaignState& state = owner_;
    SIM_CampaignPendingBattle* battle = current_.get();
    VLT_ASSERT(battle && !battle->fleets.empty());
    if (!battle)
    {
        return;
    }
    owner_.debugLog.Log("Player retreated");
    if (battle->kind == BATTLE_AI_ATTACK)
    {
        ApplyLostWorldFreeze();
    }
    const std::string challengeId =
        battle->aiFleet ? battle->aiFleet->GetChallengeId() : std::string();
    if (IsOnlineId(challengeId))
    {
        CampaignOnlineHook()->AddCampaignChallengeOutcome(challengeId, "retreat");
    }
    // The player's fleets work on this copy, in which ships left behind can be marked as lost,
    // while the AI fleet below is updated from the outcome as it was fought.
    SIM_CampaignBattleOutcome left = outcome;
    for (SIM_CampaignFleet* fleet : battle->fleets)
    {
        fleet->DestroyShipsLeftBehind(left);
        fleet->ApplyBattleLosses(left, *battle->target);
        fleet->pendingBattle = nullptr;
    }
    if (battle->aiFleet)
    {
        battle->aiFleet->UpdateFromBattle(outcome);
    }
    state.progress.stats->AddInt("fleets_retreated", 1);
    reports.push_back({battle->target, SIM_CampaignBattleOutcome::RETREAT, battle->kind});
    // Deleting a fleet whose ships were all lost also removes it from the battle's list.
    for (SIM_CampaignFleet* fleet : std::vector<SIM_CampaignFleet*>(battle->fleets))
    {
        // A fleet goes back to the world it set out from if it has one, otherwise to a linked
        // player world. With neither it is not moved.
        SIM_CampaignEncounter* destination =
            fleet->originWorld ? fleet->originWorld
                               : GetFleetRetreatDestination(*battle->target, *fleet);
        if (!destination)
        {
            continue;
        }
        VLT_ASSERT(destination != fleet->location);
        fleet->SetLocation(destination);
        // The route may be closed to some ships, and those are lost. The destination is queued
        // only if something arrives, and the fleet is not touched after DeleteIfEmpty, which may
        // destroy it.
        fleet->RemoveShipsThatCannotTravel(*destination);
        if (!fleet->ships.empty())
        {
            QueueWorld(destination);
        }
        fleet->DeleteIfEmpty();
    }
    MoveVictoriousAIFleet();
    // The list is copied afresh, because the loop above may have deleted fleets. originWorld is
    // cleared only now, since that loop needed it.
    for (SIM_CampaignFleet* fleet : std::vector<SIM_CampaignFleet*>(battle->fleets))
    {
        fleet->originWorld = nullptr;
        fleet->DeleteIfEmpty();
    }
    auto& met = state.difficulty.met;
    ++met[SIM_CampaignDifficulty::kConsecutiveDefeats];
    met[SIM_CampaignDifficulty::kConsecutiveVictories] = 0;
    ReturnToMap();
    current_.reset();
}

// Works out the price of leaving without changing anything, and gives the default values when no
// battle is current. The world is at stake only when the AI attacked it.
SIM_CampaignBattleManager::LeavingCost SIM_CampaignBattleManager::CostOfLeavingEarly() const
{
    LeavingCost leaving;
    if (!current_)
    {
        return leaving;
    }
    // As the defeat will book it: every ship of every fleet of the battle, fielded or not.
    for (const SIM_CampaignFleet* fleet : current_->fleets)
    {
        leaving.ships += static_cast<int>(fleet->ships.size());
        leaving.cost += fleet->RemainingCost();
    }
    leaving.world = current_->target;
    leaving.worldFalls = current_->kind == BATTLE_AI_ATTACK;
    leaving.retreatOpen = HasRetreatDestination();
    return leaving;
}

// Picks one of the player's worlds next to the battle at random. Each call draws again, so two
// calls can name different worlds.
SIM_CampaignEncounter* SIM_CampaignBattleManager::GetRetreatDestination() const
{
    VLT_ASSERT(current_ && current_->target);
    if (!current_ || !current_->target)
    {
        return nullptr;
    }
    std::vector<SIM_CampaignEncounter*> worlds;
    for (SIM_CampaignEncounter* link : current_->target->links)
    {
        if (link->territory == TERRITORY_PLAYER)
        {
            worlds.push_back(link);
        }
    }
    return worlds.empty() ? nullptr : worlds[owner_.random.Index(worlds.size())];
}

// Answers without drawing a random number, so asking does not disturb the campaign's random
// sequence.
bool SIM_CampaignBattleManager::HasRetreatDestination() const
{
    if (!current_ || !current_->target)
    {
        return false;
    }
    const auto& links = current_->target->links;
    return std::any_of(links.begin(), links.end(),
                       [](const SIM_CampaignEncounter* link)
                       { return link->territory == TERRITORY_PLAYER; });
}

// Prefers linked player worlds that the whole fleet can reach. If there are none, any linked
// player world will do, and ProcessRetreat then removes the ships that cannot make the trip. Null
// when no neighbour is the player's.
SIM_CampaignEncounter*
SIM_CampaignBattleManager::GetFleetRetreatDestination(const SIM_CampaignEncounter& world,
                                                      const SIM_CampaignFleet& fleet)
{
    std::vector<SIM_CampaignEncounter*> any, reachable;
    for (SIM_CampaignEncounter* link : world.links)
    {
        if (link->territory != TERRITORY_PLAYER)
        {
            continue;
        }
        any.push_back(link);
        if (!fleet.IsEntirelyUnmovable(*link) && !fleet.IsPartlyMovable(*link))
        {
            reachable.push_back(link);
        }
    }
    if (!reachable.empty())
    {
        return reachable[fleet.Owner().random.Index(reachable.size())];
    }
    if (!any.empty())
    {
        return any[fleet.Owner().random.Index(any.size())];
    }
    return nullptr;
}
