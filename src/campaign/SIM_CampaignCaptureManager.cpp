/*
 * Turns the enemy ships left after a battle into campaign ships and later hands them to a fleet.
 * CaptureSurvivingShips has the owner create them and lists them in captured;
 * AddCapturedShipsToFleet then moves them into the receiving fleet, or Clear deletes them. A
 * capture adds to the list but replaces the receiving fleet, so one of those two must run before
 * the next capture, or the earlier ships go to the newer fleet.
 */
#include "campaign/SIM_CampaignCaptureManager.h"

#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignScreens.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "data/SIM_ShipDesign.h"
#include "engine/ErrorFunctions.h"
#include "engine/TextFunctions.h"

void SIM_CampaignCaptureManager::CaptureSurvivingShips(SIM_CampaignFleet* fleet,
                                                       const SIM_CampaignBattleOutcome& outcome)
{
    VLT_ASSERT(fleet);
    receivingFleet = fleet;
    // Marks lines already used up by a squadron. Three fighter lines with id 7, the second
    // destroyed, give one ship of quantity 2, and the third line is skipped when its turn comes.
    std::vector<bool> taken(outcome.enemyShips.size(), false);
    for (std::size_t i = 0; i < outcome.enemyShips.size(); ++i)
    {
        const SIM_CampaignBattleOutcome::Ship& battleShip = outcome.enemyShips[i];
        if (battleShip.destroyed || taken[i])
        {
            continue;
        }
        SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(battleShip.design);
        VLT_ASSERT(design);
        if (!design)
        {
            taken[i] = true;
            continue;
        }
        SIM_CampaignShip* ship = owner_.CreateShip();
        ship->SetDesign(design);
        ship->CreateModuleRecords();
        ship->id = owner_.NextShipId();
        ship->moved = 0;
        ship->captured = true;
        ship->integrity = battleShip.health;
        ship->name = battleShip.name;
        // An enemy from a challenge file may come without a name: it gets one of its race.
        if (ship->name.empty())
            ship->AssignRandomName();
        int quantity = 0;
        if (battleShip.fighter)
        {
            // The squadron's surviving fighters become one ship.
            for (std::size_t j = i; j < outcome.enemyShips.size(); ++j)
            {
                const SIM_CampaignBattleOutcome::Ship& member = outcome.enemyShips[j];
                // The scan starts at the current line, which passes these tests itself, so
                // quantity ends up at least 1.
                if (member.fighter && member.id == battleShip.id && !member.destroyed && !taken[j])
                {
                    taken[j] = true;
                    ++quantity;
                }
            }
        }
        else
        {
            taken[i] = true;
            quantity = 1;
        }
        VLT_ASSERT(quantity > 0);
        ship->quantity = quantity;
        // A captured squadron starts at full integrity and takes over no module damage; other
        // hulls carry theirs over from the battle.
        if (ship->HullClass() == SIM_CampaignShip::kFighterHullClass)
        {
            ship->integrity = 1.0f;
        }
        else
        {
            ship->TakeBattleDamage(battleShip, fleet ? fleet->location : nullptr);
        }
        captured.push_back(ship);
        owner_.debugLog.Log(FormatText("Adding new captured ship, id is %d", ship->id));
    }
}

void SIM_CampaignCaptureManager::AddCapturedShipsToFleet()
{
    if (captured.empty())
    {
        return;
    }
    SIM_CampaignFleet* fleet = receivingFleet.Get();
    VLT_ASSERT(fleet);
    // The fleet may have gone since the capture; the ships then have nowhere to go and are
    // deleted.
    if (!fleet)
    {
        Clear();
        return;
    }
    for (SIM_CampaignShip* ship : captured)
    {
        fleet->ships.push_back(ship);
        ship->fleet = fleet;
        fleet->UpdateTotals();
        owner_.debugLog.Log(
            FormatText("Adding captured ship %d to fleet %d", ship->id, fleet->fleetId));
        if (fleet->location)
        {
            ship->log->AddCapturedEntry(fleet->location, ship->integrity);
        }
        if (ship->design)
        {
            ship->design->SaveCapturedDesign();
        }
        // Counts fighters singly: a squadron of 3 adds 3.
        owner_.progress.stats->AddInt("ships_captured", ship->quantity);
    }
    // Only the list is emptied here. Clear would delete the ships just handed over.
    captured.clear();
    // The fleet's map icon says its hit points: they now count the ships it took.
    CampaignScreensHook()->InvalidateFleetIcons();
}

void SIM_CampaignCaptureManager::Clear()
{
    // Deleting a ship takes it off the list.
    for (SIM_CampaignShip* ship : std::vector<SIM_CampaignShip*>(captured))
    {
        owner_.DeleteShip(ship);
    }
    captured.clear();
    receivingFleet = nullptr;
}
