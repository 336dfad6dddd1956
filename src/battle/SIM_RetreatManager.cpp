/*
 * Drives a retreat from the order to its end. Update ends it when the countdown runs out or once
 * no ship is left to wait for, and CompleteRetreat destroys the stragglers and closes the battle.
 */
#include "battle/SIM_RetreatManager.h"

#include "battle/SIM_Battle.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipDesign.h"
#include "engine/ErrorFunctions.h"

void SIM_RetreatManager::Update(float dt)
{
    if (!retreating)
    {
        return;
    }
    // The clock runs 2.5 times as fast as dt, so the countdown of 120000 is over after 48000.
    timer += dt * 2.5f;
    if (timer > kCountdown)
    {
        CompleteRetreat();
        return;
    }
    SIM_Fleet* fleet = battle_.GetPlayerFleet();
    VLT_ASSERT(fleet != nullptr);
    if (fleet == nullptr)
    {
        return;
    }
    for (const SIM_Ship* ship : fleet->ships)
    {
        // Only a ship in play, undocked, not yet gone and with an engine module in its design is
        // worth waiting for.
        if (!ship->IsOutOfPlay() && !ship->docked && ship->state != SIM_ShipState::RETREATED &&
            ship->design->CountModulesOfClass("SIM_EngineModule") > 0)
        {
            return; // someone can still get away
        }
    }
    CompleteRetreat();
}

void SIM_RetreatManager::CompleteRetreat()
{
    if (!retreating)
    {
        return;
    }
    // Cleared first, so that a further call during the destruction below returns at once.
    retreating = false;
    SIM_Fleet* fleet = battle_.GetPlayerFleet();
    VLT_ASSERT(fleet != nullptr);
    if (fleet != nullptr)
    {
        for (SIM_Ship* ship : fleet->ships)
        {
            if (!ship->IsOutOfPlay() && ship->state != SIM_ShipState::RETREATED)
            {
                ship->BeginDestruction(); // what did not get away is lost
            }
        }
    }
    // Set before the battle ends, so the outcome is already in place when EndBattle runs.
    battle_.result = SIM_BattleResult::RETREAT;
    battle_.EndBattle();
    timer = 0.0f;
}
