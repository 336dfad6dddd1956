/*
 * Fights a campaign battle headless and turns the session's result into the campaign's own terms.
 * FightCampaignBattle clones both fleets, puts the carried damage on the clones and gives them to
 * the session, then passes the result to MakeCampaignOutcome, which can also be called alone with
 * the outcome of a battle fought elsewhere. There ShipsOf splits the session's single ship list by
 * side and looks up names and designs by ship id, so the fleets passed in must still hold the
 * ships under the ids they fought with.
 */
#include "campaign/SIM_CampaignBattleRunner.h"

#include "battle/SIM_BattleOutcome.h"
#include "battle/SIM_BattleSession.h"
#include "battle/SIM_BattleSetup.h"
#include "battle/SIM_DeployedFleet.h"
#include "campaign/SIM_CampaignDeployment.h"
#include "data/SIM_DesignSlot.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"

namespace
{
// A battle still going after ten minutes of battle time is a defeat.
constexpr float kBattleLimitMs = 600000.0f;

// Gives an empty name when the design is unknown, the slot is not part of it, or the slot holds no
// module.
std::string SlotModuleName(const SIM_ShipDesign* design, int slotIndex)
{
    if (design)
    {
        for (const SIM_DesignSlot& slot : design->slots)
        {
            if (slot.slotIndex == slotIndex && slot.moduleType)
            {
                return slot.moduleType->name;
            }
        }
    }
    return {};
}

// One side's lines of the session's outcome as the campaign reads them; names and designs
// come from the fleet the side deployed.
std::vector<SIM_CampaignBattleOutcome::Ship>
ShipsOf(const SIM_BattleOutcome& outcome, bool playerSide, const SIM_DeployedFleet& deployed)
{
    std::vector<SIM_CampaignBattleOutcome::Ship> ships;
    for (const SIM_ShipOutcome& line : outcome.ships)
    {
        if (line.playerSide != playerSide)
        {
            continue;
        }
        SIM_CampaignBattleOutcome::Ship ship;
        ship.id = line.shipid;
        // Stays null when the ship is not in the deployed fleet or its design is unknown. The line
        // is still reported with its health and damage, but it counts as no fighter and its module
        // names are empty.
        const SIM_ShipDesign* design = nullptr;
        if (const SIM_DeployedShip* record = deployed.FindShip(line.shipid))
        {
            ship.name = record->name;
            ship.design = record->design;
            design = SIM_ShipDesign::GetDesign(record->design);
        }
        ship.fighter = design && design->hull && design->hull->GetClass() == SIM_ShipClass::FIGHTER;
        // A ship that was neither destroyed nor retreated leaves both flags false.
        ship.destroyed = line.fate == SIM_ShipFate::DESTROYED;
        ship.retreated = line.fate == SIM_ShipFate::RETREATED;
        ship.health = line.integrity;
        ship.damageDealt = line.damageDealt;
        for (const SIM_ModuleDamage& module : line.modules)
        {
            SIM_CampaignBattleOutcome::Module record;
            record.slot = module.slot;
            record.moduleName = SlotModuleName(design, module.slot);
            record.health = module.health;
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
    // Set before the checks, so that both early returns report a defeat without ship lines.
    outcome.result = SIM_CampaignBattleOutcome::DEFEAT;
    if (!request.scenario || !request.player || !request.enemy)
    {
        return outcome;
    }
    // The session owns the fleets it fights; the caller keeps its own to read names from.
    SIM_BattleSetup setup;
    setup.kind = SIM_BattleKind::CAMPAIGN;
    setup.playerAttacks = request.playerAttacks;
    setup.seed = request.seed;
    setup.playerFleet = request.player->Clone();
    setup.enemyFleet = request.enemy->Clone();
    ApplyCampaignDamage(*setup.playerFleet, *setup.enemyFleet, request.fleets, request.aiFleet);
    // Read now, because the setup and its fleets are moved into the session below.
    outcome.enemyTotalCost = setup.enemyFleet->cost;

    SIM_BattleSession::Limits limits;
    limits.clockLimitMs = kBattleLimitMs;
    const SIM_BattleOutcome fought =
        SIM_BattleSession::Fight(*request.scenario, std::move(setup), limits);
    // Only an unfinished battle without ship lines counts as not started. An unfinished one that
    // has ship lines goes on to MakeCampaignOutcome, which makes it a defeat but still reports its
    // ships.
    if (fought.ships.empty() && !fought.ended)
    {
        VLT_WARNING("A campaign battle did not start at " + request.scenario->name);
        return outcome;
    }
    return MakeCampaignOutcome(fought, *request.player, *request.enemy, outcome.enemyTotalCost);
}

SIM_CampaignBattleOutcome MakeCampaignOutcome(const SIM_BattleOutcome& fought,
                                              const SIM_DeployedFleet& player,
                                              const SIM_DeployedFleet& enemy, float enemyTotalCost)
{
    SIM_CampaignBattleOutcome outcome;
    outcome.result = SIM_CampaignBattleOutcome::DEFEAT;
    outcome.enemyTotalCost = enemyTotalCost;
    // The session's result counts only once the battle has ended; otherwise the defeat set above
    // stands.
    if (fought.ended)
    {
        outcome.result =
            fought.result == SIM_BattleResult::VICTORY   ? SIM_CampaignBattleOutcome::VICTORY
            : fought.result == SIM_BattleResult::RETREAT ? SIM_CampaignBattleOutcome::RETREAT
                                                         : SIM_CampaignBattleOutcome::DEFEAT;
    }
    outcome.playerShips = ShipsOf(fought, true, player);
    outcome.enemyShips = ShipsOf(fought, false, enemy);
    return outcome;
}
