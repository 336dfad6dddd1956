/*
 * Runs a launcher that throws limpet mines from a fixed rack and uses them again when they come
 * back. The constructor reads the settings and fills the rack, Update aims and steps the limpets
 * in flight, and Fire launches the first free one. The state of each limpet links these parts:
 * FREE marks one that can be thrown, and RefreshAutoTarget switches target choice by whether one
 * is left. The rack owns the limpets, but a ship also keeps track of those stuck to it.
 */
#include "battle/SIM_LimpetLauncherModule.h"

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"

SIM_LimpetLauncherModule::SIM_LimpetLauncherModule(SIM_ShipModuleType& moduleType,
                                                   SIM_ShipOrders* shipOrders)
    : SIM_TargetedModule(moduleType, shipOrders)
{
    const GIniSection& config = moduleType.GetConfig();
    weight = config.GetFloat("limpet_weight", 0.0f);
    endLaunchSpeed = config.GetFloat("end_launch_speed", 0.0f);
    startLaunchSpeed = config.GetFloat("start_launch_speed", 0.0f);
    launchDuration = config.GetFloat("launch_duration", 0.0f);
    seekAcceleration = config.GetFloat("seek_acceleration", 0.0f);
    maxSeekSpeed = config.GetFloat("max_seek_speed", 0.0f);
    size = config.GetFloat("limpetsize", 0.0f);
    driftDeceleration = config.GetFloat("drift_decelleration", 0.0f);
    seekRange = config.GetFloat("seek_range", 0.0f);
    turnSpeed = config.GetFloat("turnspeed", 0.0f);
    for (std::unique_ptr<SIM_Limpet>& limpet : limpets)
    {
        // Made after the settings are read, so a limpet that takes its values from the launcher
        // finds them filled in.
        limpet = std::make_unique<SIM_Limpet>(*this);
    }
}

SIM_LimpetLauncherModule::~SIM_LimpetLauncherModule()
{
    // The null test comes first because a module that never joined a ship has no battle to ask.
    if (ship == nullptr || ship->GetBattle().IsResetting())
    {
        return;
    }
    // The ships they sit on must not keep them.
    for (std::unique_ptr<SIM_Limpet>& limpet : limpets)
    {
        if (limpet->state == SIM_LimpetState::ATTACHED && limpet->target != nullptr)
        {
            limpet->target->DetachLimpet(*limpet);
        }
    }
}

void SIM_LimpetLauncherModule::SetShip(SIM_Ship& owner)
{
    SIM_TargetedModule::SetShip(owner);
    // Limpets are thrown as far as the data says, whatever the scenario does to guns.
    const GIniSection& config = type->GetConfig();
    maxRange = config.GetFloat("max_range", 0.0f);
    optimumRange = config.GetFloat("optimum_range", 0.0f);
    // Has to follow every change of maxRange: a range of 300 gives 90000.
    maxRangeSq = maxRange * maxRange;
}

void SIM_LimpetLauncherModule::Initialise()
{
    SIM_TargetedModule::Initialise();
    // The first pass of the target choice looks at fighters only.
    orderAttackFighters = true;
    orderAttackFrigates = false;
    orderAttackCruisers = false;
}

void SIM_LimpetLauncherModule::Update(const SIM_BattleFrame& frame)
{
    SIM_TargetedModule::Update(frame);
    if (ShipIsFullyVisible())
    {
        if (target != nullptr)
        {
            UpdateAimWorldPoint();
        }
        UpdateTurrets(frame);
    }
    // Runs even when the ship is not fully visible, so limpets already thrown keep moving.
    // Attached ones are left out because they are stepped through the ship they sit on.
    for (std::unique_ptr<SIM_Limpet>& limpet : limpets)
    {
        if (limpet->state != SIM_LimpetState::FREE && limpet->state != SIM_LimpetState::ATTACHED)
        {
            limpet->Update(frame);
        }
    }
}

void SIM_LimpetLauncherModule::Fire()
{
    SIM_TargetedModule::Fire();
    RecordShotFired();
    SIM_Limpet* limpet = FindFreeLimpet();
    if (limpet == nullptr)
    {
        VLT_WARNING("limpet not ready");
        return;
    }
    float fx = 0.0f;
    float fy = 0.0f;
    GetLaunchPosition(fx, fy);
    limpet->Launch(fx, fy);
    // Comes after the launch so that the limpet just thrown no longer counts as free; if it was
    // the last one, the launcher drops its target.
    RefreshAutoTarget();
}

SIM_Limpet* SIM_LimpetLauncherModule::FindFreeLimpet() const
{
    for (const std::unique_ptr<SIM_Limpet>& limpet : limpets)
    {
        if (limpet->state == SIM_LimpetState::FREE)
        {
            return limpet.get();
        }
    }
    return nullptr;
}

void SIM_LimpetLauncherModule::RefreshAutoTarget()
{
    if (FindFreeLimpet() != nullptr)
    {
        autoTarget = true;
        return;
    }
    autoTarget = false;
    SetTarget(nullptr);
}

void SIM_LimpetLauncherModule::ForgetShip(const SIM_Ship& other)
{
    // Each limpet holds a target pointer of its own, so clearing only the module's target would
    // leave pointers to the deleted ship.
    for (std::unique_ptr<SIM_Limpet>& limpet : limpets)
    {
        limpet->ForgetShip(other);
    }
    SIM_TargetedModule::ForgetShip(other);
}
