#include "campaign/SIM_CampaignBattleRunner.h"

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_DecoyShip.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_ShipModule.h"
#include "campaign/SIM_CampaignDeployment.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"

namespace
{
constexpr float kBattleLimitMs = 600000.0f;
constexpr float kFrameMs = 1000.0f / 60.0f;

std::vector<SIM_CampaignBattleOutcome::Ship> ShipsOf(const SIM_Fleet* fleet)
{
    std::vector<SIM_CampaignBattleOutcome::Ship> ships;
    if (!fleet)
    {
        return ships;
    }
    for (const SIM_Ship* battleShip : fleet->ships)
    {
        // A decoy is a projection, not a ship of either side's records.
        if (dynamic_cast<const SIM_DecoyShip*>(battleShip))
        {
            continue;
        }
        SIM_CampaignBattleOutcome::Ship ship;
        ship.id = battleShip->shipid;
        ship.name = battleShip->name;
        ship.design = battleShip->design ? battleShip->design->name : std::string();
        ship.fighter = battleShip->design && battleShip->design->hull &&
                       battleShip->design->hull->GetClass() == SIM_ShipClass::FIGHTER;
        ship.destroyed = battleShip->state == SIM_ShipState::DESTROYED ||
                         battleShip->state == SIM_ShipState::DYING;
        ship.retreated = battleShip->state == SIM_ShipState::RETREATED;
        ship.health = battleShip->integrity;
        for (const auto& module : battleShip->modules)
        {
            SIM_CampaignBattleOutcome::Module record;
            record.slot = module->slotIndex;
            record.moduleName = module->type ? module->type->name : std::string();
            record.health = module->healthRatio;
            if (module->stats)
            {
                record.damageDealt = module->stats->damage;
            }
            ship.modules.push_back(std::move(record));
        }
        ships.push_back(std::move(ship));
    }
    return ships;
}
} // namespace

SIM_CampaignBattleOutcome FightCampaignBattle(const SIM_CampaignBattleRequest& request)
{
    SIM_CampaignBattleOutcome outcome;
    outcome.result = SIM_CampaignBattleOutcome::DEFEAT;
    if (!request.scenario || !request.player || !request.enemy)
    {
        return outcome;
    }
    SIM_Battle battle;
    battle.SetSeed(request.seed);
    if (!battle.Start(request.scenario, request.player, request.enemy, true))
    {
        VLT_WARNING("A campaign battle did not start at " + request.scenario->name);
        return outcome;
    }
    ApplyCampaignDamage(battle, request.fleets, request.aiFleet);
    if (const SIM_Fleet* enemy = battle.GetEnemyFleet())
    {
        outcome.enemyTotalCost = enemy->totalCost;
    }
    SIM_BattleFrame frame;
    while (battle.state == SIM_BattleState::FIGHTING && frame.clock < kBattleLimitMs)
    {
        frame = frame.Next(kFrameMs, 1.0f);
        battle.Step(frame);
    }
    if (battle.state == SIM_BattleState::ENDED)
    {
        outcome.result =
            battle.result == SIM_BattleResult::VICTORY   ? SIM_CampaignBattleOutcome::VICTORY
            : battle.result == SIM_BattleResult::RETREAT ? SIM_CampaignBattleOutcome::RETREAT
                                                         : SIM_CampaignBattleOutcome::DEFEAT;
    }
    outcome.playerShips = ShipsOf(battle.GetPlayerFleet());
    outcome.enemyShips = ShipsOf(battle.GetEnemyFleet());
    return outcome;
}
