#include "battle/SIM_MissileModule.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_Ship.h"

SIM_MissileModule::SIM_MissileModule(SIM_ShipModuleType& moduleType, SIM_ShipOrders* shipOrders)
    : SIM_TargetedModule(moduleType, shipOrders)
{
    LoadSounds();
}

SIM_MissileModule::~SIM_MissileModule() = default;

void SIM_MissileModule::SetShip(SIM_Ship& owner)
{
    SIM_TargetedModule::SetShip(owner);
    battleList_.Join(owner.GetBattle(), *this);
}

void SIM_MissileModule::Initialise()
{
    missile.InitFromType(type, this);
    SIM_TargetedModule::Initialise();
    // Launchers that shock or drain shields never waste themselves on fighters.
    if (missile.warhead == SIM_MissileWarhead::ECMSHOCK ||
        missile.warhead == SIM_MissileWarhead::SHIELD_DISRUPTOR)
    {
        noFighterTargets = true;
    }
}

void SIM_MissileModule::Update(const SIM_BattleFrame& frame)
{
    SIM_TargetedModule::Update(frame);
    // While the ship's cloak is not fully down the launcher's turret stays still and unseen.
    if (ShipIsFullyVisible())
    {
        if (turretSize > 0.0f && target != nullptr)
        {
            UpdateAimWorldPoint();
        }
        UpdateTurrets(frame);
    }
    // A missile in flight flies on whatever its launcher does.
    if (missile.drawnWithLauncher)
    {
        missile.DrawWithLauncher(frame);
    }
}

void SIM_MissileModule::Damage(float amount)
{
    SIM_TargetedModule::Damage(amount);
    if (healthRatio <= 0.0f)
    {
        missile.Explode();
    }
}

void SIM_MissileModule::Fire()
{
    if (!missile.IsReady())
    {
        return; // the charge stays: the launcher fires as soon as the missile is back
    }
    SIM_TargetedModule::Fire();
    RecordShotFired();
    float fx = 0.0f;
    float fy = 0.0f;
    GetLaunchPosition(fx, fy);
    missile.Launch(target, aimPoint, fx, fy);
    PlayFireSound(fx, fy);
}

void SIM_MissileModule::ForgetShip(const SIM_Ship& other)
{
    SIM_TargetedModule::ForgetShip(other);
    missile.ForgetShip(other);
}
