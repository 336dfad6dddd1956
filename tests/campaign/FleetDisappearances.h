#pragma once
// The ways a player fleet leaves the campaign, as one table that the model's tests and the
// screens' tests walk with the holders each of them checks. A way first stages its victim
// where it has to stand (at home, at an enemy world it attacks, at a world it defends), the
// test then lets every holder take the victim, and the way makes it go by the campaign's own
// rules. The fixture map: 1 Hearth (home, a shipyard) - 2 Gatehold - 3 Reefmark.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CampaignFixture.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignBattleOutcome.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignEnemiesDB.h"
#include "campaign/SIM_CampaignEnemyFleet.h"
#include "campaign/SIM_CampaignEnemyShipData.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignFleetMerger.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"

namespace fleetlife
{
inline SIM_CampaignState& State()
{
    return CampaignTestWorld::State();
}

inline SIM_CampaignEncounter* World(int id)
{
    return CampaignTestWorld::World(id);
}

// The victim, and a fleet beside it at home that a merge or a move can take ships into.
struct Scene
{
    SIM_CampaignFleet* victim = nullptr;
    SIM_CampaignFleet* partner = nullptr;
};

struct Way
{
    const char* name;
    void (*stage)(Scene&);
    void (*act)(Scene&);
};

inline std::ostream& operator<<(std::ostream& out, const Way& way)
{
    return out << way.name;
}

inline void StageAtHome(Scene& scene, int ships)
{
    scene.victim = CampaignTestWorld::FleetWith(World(1), "ai_fed_line", ships);
    scene.partner = CampaignTestWorld::FleetWith(World(1), "ai_fed_line", 1);
}

// Two ships moved from home onto Gatehold: a player attack waits there.
inline void StageAttacking(Scene& scene)
{
    scene.partner = CampaignTestWorld::FleetWith(World(1), "ai_fed_line", 1);
    scene.victim = CampaignTestWorld::FleetWith(World(1), "ai_fed_line", 2);
    // Built on an earlier turn: free to move.
    for (SIM_CampaignShip* ship : scene.victim->ships)
        ship->moved = 0;
    scene.victim->SetShipsMoved();
    scene.victim->SetLocation(World(2));
    scene.victim->originWorld = World(1);
    State().battles.AddPlayerAttack(scene.victim, World(2));
}

// Gatehold is the player's and the victim guards it; the AI attacks it from Reefmark.
inline void StageDefending(Scene& scene)
{
    World(2)->territory = TERRITORY_PLAYER;
    scene.partner = CampaignTestWorld::FleetWith(World(1), "ai_fed_line", 1);
    scene.victim = CampaignTestWorld::FleetWith(World(2), "ai_fed_line", 2);
    SIM_CampaignBattleManager& battles = State().battles;
    battles.AddAIAttack(World(2), World(3));
    battles.AssignAIAttack(*battles.pending.back());
}

// The AI fleet a battle meets: one line ship held by the world it comes from.
inline SIM_CampaignEnemyFleet* EnemyFleetFor(const SIM_CampaignPendingBattle& battle)
{
    auto fleet = std::make_unique<SIM_CampaignEnemyFleet>();
    fleet->challengeId = "710001";
    fleet->world = (battle.source ? battle.source : battle.target)->encounterId;
    auto ship = std::make_unique<SIM_CampaignEnemyShipData>();
    ship->shipId = 1;
    ship->quantity = 1;
    ship->cost = 1000.0f;
    fleet->ships.push_back(std::move(ship));
    return State().progress.enemies->Adopt(std::move(fleet));
}

// A player ship of a battle that did not come back from it.
inline SIM_CampaignBattleOutcome::Ship Destroyed(int id, const std::string& name,
                                                 const std::string& design)
{
    SIM_CampaignBattleOutcome::Ship fought;
    fought.id = id;
    fought.name = name;
    fought.design = design;
    fought.destroyed = true;
    fought.health = 0.0f;
    return fought;
}

// What the battle left: every player ship of it destroyed (none got away), the enemy whole.
inline SIM_CampaignBattleOutcome Lost(const SIM_CampaignPendingBattle& battle, int result)
{
    SIM_CampaignBattleOutcome outcome;
    outcome.result = result;
    for (const SIM_CampaignFleet* fleet : battle.fleets)
    {
        for (const SIM_CampaignShip* ship : fleet->ships)
            outcome.playerShips.push_back(Destroyed(ship->id, ship->name, ship->designName));
    }
    SIM_CampaignBattleOutcome::Ship enemy;
    enemy.id = 1;
    enemy.design = "ai_fed_line";
    outcome.enemyShips.push_back(enemy);
    outcome.enemyTotalCost = 1000.0f;
    return outcome;
}

// The pending battle the victim takes part in is fought and ends with the result; the outcome
// is the one of Lost, changed by the given step when there is one.
inline void Fight(Scene& scene, int result, void (*change)(SIM_CampaignBattleOutcome&) = nullptr)
{
    SIM_CampaignBattleManager& battles = State().battles;
    SIM_CampaignPendingBattle* waiting = nullptr;
    for (const auto& battle : battles.pending)
    {
        if (SIM_CampaignBattleManager::IsFleetInBattle(*battle, scene.victim))
            waiting = battle.get();
    }
    ASSERT_NE(waiting, nullptr);
    SIM_CampaignPendingBattle* battle = SIM_CampaignTurnDriver(State()).TakeBattle(*waiting);
    ASSERT_NE(battle, nullptr);
    battle->aiFleet = EnemyFleetFor(*battle);
    SIM_CampaignBattleOutcome outcome = Lost(*battle, result);
    if (change != nullptr)
        change(outcome);
    SIM_CampaignTurnDriver(State()).ApplyBattleResult(outcome);
}

// Every player ship of the battle came back whole.
inline void AllCameBack(SIM_CampaignBattleOutcome& outcome)
{
    for (SIM_CampaignBattleOutcome::Ship& ship : outcome.playerShips)
    {
        ship.destroyed = false;
        ship.health = 1.0f;
        ship.retreated = outcome.result == SIM_CampaignBattleOutcome::RETREAT;
    }
}

inline const Way kWays[] = {
    {"DestroyedAttacking", StageAttacking,
     [](Scene& scene) { Fight(scene, SIM_CampaignBattleOutcome::DEFEAT); }},
    {"DestroyedDefending", StageDefending,
     [](Scene& scene) { Fight(scene, SIM_CampaignBattleOutcome::DEFEAT); }},
    // A retreat that leaves every ship behind: none of them got away.
    {"LostInARetreat", StageAttacking,
     [](Scene& scene) { Fight(scene, SIM_CampaignBattleOutcome::RETREAT); }},
    {"LostRetreatingFromADefence", StageDefending,
     [](Scene& scene) { Fight(scene, SIM_CampaignBattleOutcome::RETREAT); }},
    {"MergedAway", [](Scene& scene) { StageAtHome(scene, 2); },
     [](Scene& scene)
     {
         SIM_CampaignFleetMerger::QueueMerge(scene.victim, scene.partner);
         SIM_CampaignFleetMerger::ExecuteMerge();
     }},
    {"ScrappedToEmpty", [](Scene& scene) { StageAtHome(scene, 1); },
     [](Scene& scene) { State().progress.ScrapShip(scene.victim->ships.front()); }},
    // As a fleet window does when its last ship is dropped into another fleet's window.
    {"EmptiedByMovingItsLastShip", [](Scene& scene) { StageAtHome(scene, 1); },
     [](Scene& scene)
     {
         SIM_CampaignShip* ship = scene.victim->ships.front();
         scene.victim->RemoveShip(ship);
         scene.partner->AddShip(ship);
         scene.victim->DeleteIfEmpty();
     }},
    // Unpaid upkeep eats a lone fighter, the campaign's only ship.
    {"CorrodedAway",
     [](Scene& scene)
     {
         scene.victim = CampaignTestWorld::FleetWith(World(1), "ai_fed_interceptor", 1);
         scene.victim->ships.front()->quantity = 1;
         scene.victim->UpdateTotals();
     },
     [](Scene&)
     {
         SIM_CampaignProgress& progress = State().progress;
         progress.cash = 0;
         progress.maintenance = 100000;
         progress.PayMaintenance();
     }},
};
} // namespace fleetlife
