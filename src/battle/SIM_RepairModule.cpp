/*
 * Mends one module at a time out of a limited store. SlowUpdate first lets the peace timer run,
 * which ResetRepairTimer sets back to zero, then looks for a target through PickTarget and spends
 * supplies on it until it is whole or the store is empty. The beingRepaired flag on a module keeps
 * other repair modules from picking it, so LetGoOfTarget clears the flag together with the
 * pointer.
 */
#include "battle/SIM_RepairModule.h"

#include <algorithm>
#include <vector>

#include "battle/SIM_Battle.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/GIniSection.h"

SIM_RepairModule::SIM_RepairModule(SIM_ShipModuleType& moduleType) : SIM_ShipModule(moduleType)
{
    peaceInterval = GetConfigValue("peace_interval");
    repairRate = GetConfigValue("repair_rate");
    repairType = type->GetConfig().GetString("repair_type") == "ARMOR" ? SIM_RepairType::ARMOR
                                                                       : SIM_RepairType::ANY;
    supplies = GetConfigValue("maxrepairsupplies");
    maxSupplies = supplies;
}

void SIM_RepairModule::SetShip(SIM_Ship& owner)
{
    // The search starts at a random point of its cycle, drawn from the ship's battle.
    searchTime = owner.GetBattle().GetRandom().Next() * 50.0f;
    SIM_ShipModule::SetShip(owner);
}

void SIM_RepairModule::ApplyAnomalies()
{
    if (IsDisabledByScenario(SIM_AnomalyFlag::REPAIR_INOPERABLE))
    {
        enabled = false;
    }
}

void SIM_RepairModule::SetStackEffectiveness(float factor)
{
    SIM_ShipModule::SetStackEffectiveness(factor);
    // Scales the rate in place, so each further call would multiply it again.
    repairRate *= stackFactor;
}

float SIM_RepairModule::GetSuppliesRatio() const
{
    VLT_ASSERT(maxSupplies > 0.0f);
    // Guards the division even where the assertion does not stop the program.
    if (maxSupplies <= 0.0f)
    {
        return 0.0f;
    }
    return std::clamp(supplies / maxSupplies, 0.0f, 1.0f);
}

void SIM_RepairModule::LetGoOfTarget()
{
    if (repairTarget != nullptr)
    {
        repairTarget->beingRepaired = false;
        repairTarget = nullptr;
    }
}

void SIM_RepairModule::SlowUpdate(float dt)
{
    if (!enabled || ship == nullptr)
    {
        return;
    }
    // A wrecked repair module gives up its claim, so that another one can take over the work.
    if (healthRatio <= 0.0f)
    {
        LetGoOfTarget();
        return;
    }
    // Nothing is held at this point on account of an empty store: the update that used up the last
    // supplies also let go of the target.
    if (supplies <= 0.0f)
    {
        return;
    }
    // Starts from zero, so the first repair of a battle has to wait out the whole interval as
    // well.
    peaceTime += dt;
    if (peaceTime < peaceInterval)
    {
        // Still under fire: the drones wait beside their work.
        if (repairTarget != nullptr)
        {
            repairTarget->beingRepaired = false;
        }
    }
    else
    {
        bool working = true;
        if (repairTarget == nullptr)
        {
            // The search clock runs only in peace and without a target. If a target turns up, work
            // on it begins in this same update.
            searchTime += dt;
            if (searchTime >= 50.0f)
            {
                PickTarget();
            }
            working = repairTarget != nullptr;
        }
        if (working)
        {
            // A dt of 100 at rate 2 and half health gives 10 x 2 x 0.75 = 15 points; with only 6
            // supplies left it gives 6. Even a badly damaged module works at no less than half its
            // rate.
            const float amount =
                std::min(dt / 10.0f * repairRate * (0.5f + 0.5f * healthRatio), supplies);
            supplies -= amount;
            // Said once, because later updates return early on an empty store.
            if (supplies <= 0.0f && ship->playerShip)
            {
                ship->Say(SIM_CommsMessageId::COM_REPAIRSUPPLIESOUT, 0.9f);
            }
            // Supplies pay for the full amount, while the record gets only the points the target
            // really gained, which can be fewer near full health.
            const float before = repairTarget->GetIntactPoints();
            repairTarget->Repair(amount);
            AddStatPrevented(repairTarget->GetIntactPoints() - before);
            ship->GetDrawnShip().ShowRepairWork(*this);
            if (repairTarget->healthRatio >= 1.0f || supplies <= 0.0f)
            {
                LetGoOfTarget();
            }
        }
    }
    // The flag can stay set on a wreck, since PickTarget refuses destroyed modules anyway.
    if (repairTarget != nullptr && repairTarget->healthRatio <= 0.0f)
    {
        repairTarget = nullptr;
    }
}

void SIM_RepairModule::PickTarget()
{
    // Reset before the outcome is known, so a search that finds nothing is not repeated until
    // another 50 have passed.
    searchTime = 0.0f;
    LetGoOfTarget();
    std::vector<SIM_ShipModule*> candidates;
    const auto consider = [&](SIM_ShipModule* module)
    {
        // Leaves out the module itself, wrecks, undamaged modules and those already being mended.
        if (module == this || module->healthRatio <= 0.0f || module->healthRatio >= 1.0f ||
            module->beingRepaired)
        {
            return;
        }
        // The class name is checked first because the static_cast is valid only for a repair
        // module.
        if (module->GetClassName() == "SIM_RepairModule" &&
            static_cast<SIM_RepairModule*>(module)->GetSuppliesRatio() <= 0.0f)
        {
            return; // drones without supplies are not worth mending
        }
        candidates.push_back(module);
    };
    if (repairType == SIM_RepairType::ARMOR)
    {
        for (SIM_ShipModule* module : ship->armourModules)
        {
            consider(module);
        }
    }
    else
    {
        for (const auto& module : ship->modules)
        {
            consider(module.get());
        }
    }
    // The random index below needs at least one entry.
    if (candidates.empty())
    {
        return;
    }
    repairTarget = candidates[ship->GetBattle().GetRandom().Index(candidates.size())];
    if (ship->playerShip)
    {
        ship->Say(SIM_CommsMessageId::COM_REPAIRINITIATED, 0.2f);
    }
}
