/*
 * Mends docked fighters and sends them out again. DockFighter appends a fighter to dockedFighters,
 * RepairStep spends supplies on it and puts it in readyToLaunch once whole, and LaunchStep takes
 * it out of the bay. Both lists hold plain pointers to ships owned elsewhere, so ForgetShip must
 * clear a ship from them before it is deleted.
 */
#include "battle/SIM_CarrierModule.h"

#include <algorithm>

#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_TacticalModule.h"
#include "engine/ErrorFunctions.h"

SIM_CarrierModule::SIM_CarrierModule(SIM_ShipModuleType& moduleType) : SIM_ShipModule(moduleType)
{
    repairRate = GetConfigValue("repair_rate");
    // The bay starts full, and nothing here refills it.
    supplies = GetConfigValue("maxrepairsupplies");
    maxSupplies = supplies;
}

float SIM_CarrierModule::GetSuppliesRatio() const
{
    VLT_ASSERT(maxSupplies > 0.0f);
    // A bay without a maximum has nothing to give (and no 0/0 to divide).
    if (maxSupplies <= 0.0f)
    {
        return 0.0f;
    }
    return std::clamp(supplies / maxSupplies, 0.0f, 1.0f);
}

void SIM_CarrierModule::DockFighter(SIM_Ship& fighter)
{
    dockedFighters.push_back(&fighter);
    fighter.docked = true;
    // Limpets do not come aboard.
    fighter.KnockOffLimpets();
    fighter.extraMass = 0.0f;
    // Follows the removal of the limpets and their mass so that the new stats leave them out.
    fighter.RecalculateStats();
}

void SIM_CarrierModule::SlowUpdate(float dt)
{
    if (dockedFighters.empty() || healthRatio <= 0.0f)
    {
        return;
    }
    if (supplies > 0.0f)
    {
        // A damaged bay works more slowly, down to half speed. With dt 100, a rate of 2 and health
        // 0.5 the amount is 10 * 2 * 0.75 = 15; with 8 supplies left it is 8, which keeps the
        // store from going below 0.
        const float amount =
            std::min(dt / 10.0f * repairRate * (0.5f + 0.5f * healthRatio), supplies);
        RepairStep(amount);
    }
    // Whole fighters leave in the same update that finished them, before the check for an empty
    // store.
    LaunchStep();
    if (supplies <= 0.0f)
    {
        // Nothing left to mend them with: everybody goes out as they are.
        readyToLaunch.insert(readyToLaunch.end(), dockedFighters.begin(), dockedFighters.end());
        LaunchStep();
    }
}

void SIM_CarrierModule::RepairStep(float amount)
{
    // The first damaged module in docking order gets the whole amount, so earlier arrivals are
    // finished before later ones.
    for (SIM_Ship* fighter : dockedFighters)
    {
        for (const auto& module : fighter->modules)
        {
            if (module->healthRatio >= 1.0f)
            {
                continue;
            }
            // One module of one fighter per slow update.
            const float before = module->GetIntactPoints();
            module->Repair(amount);
            // The statistic counts the points really gained, while the supplies below pay the full
            // amount even when the module needed less.
            AddStatPrevented(module->GetIntactPoints() - before);
            if (module->healthRatio >= 1.0f)
            {
                module->beingRepaired = false;
            }
            supplies -= amount;
            if (fighter->integrity >= 1.0f)
            {
                readyToLaunch.push_back(fighter);
                fighter->GetDrawnShip().ClearDamageEmitters();
                fighter->GetDrawnShip().ClearDamageMarks();
            }
            return;
        }
    }
}

void SIM_CarrierModule::LaunchStep()
{
    // Walked as it stands; a fighter listed twice goes out once.
    std::vector<SIM_Ship*> launching = std::move(readyToLaunch);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    readyToLaunch.clear();
    for (SIM_Ship* fighter : launching)
    {
        // Compares pointers before the ship is touched, which also makes the second listing of a
        // fighter harmless.
        const auto place = std::find(dockedFighters.begin(), dockedFighters.end(), fighter);
        if (place == dockedFighters.end())
        {
            continue; // already launched
        }
        dockedFighters.erase(place);
        // The fighter takes the bay's present position before its AI chooses a state, as the
        // carrier may have moved since it docked.
        GetWorldPosition(fighter->x, fighter->y);
        if (fighter->tacticalModule != nullptr)
        {
            fighter->tacticalModule->ChooseState();
        }
        fighter->docked = false;
        fighter->launchedBy = this;
        fighter->GetDrawnShip().ResetWantedDrawLayer();
    }
}

void SIM_CarrierModule::OnDestroyed()
{
    SIM_ShipModule::OnDestroyed();
    // The list is taken out first, so calls made while a fighter is destroyed can change
    // dockedFighters without upsetting this loop.
    std::vector<SIM_Ship*> lost = std::move(dockedFighters);
    dockedFighters.clear();
    for (SIM_Ship* fighter : lost)
    {
        if (!fighter->IsOutOfPlay())
        {
            fighter->Destroy();
        }
    }
}

void SIM_CarrierModule::ForgetShip(const SIM_Ship& other)
{
    // Removes each entry for the ship, including repeated ones.
    std::erase(dockedFighters, &other);
    std::erase(readyToLaunch, &other);
}
