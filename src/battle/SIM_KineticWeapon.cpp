/*
 * Fires a gun whose hits are rolled at the muzzle and delivered later by pooled shells. Fire
 * resets the flash timers and shoots from the turrets; an aimed shot reaches FireShell, which
 * either books a miss or launches a free shell. UpdateShells moves the shells separately from
 * Update, so those in flight go on even when Update returns early for a cloaked ship. The shells
 * point back to this module, so it must stay at one address.
 */
#include "battle/SIM_KineticWeapon.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"

SIM_KineticWeapon::SIM_KineticWeapon(SIM_ShipModuleType& moduleType, SIM_ShipOrders* shipOrders)
    : SIM_TargetedModule(moduleType, shipOrders)
{
    LoadSounds();
    const GIniSection& config = moduleType.GetConfig();
    damage = config.GetFloat("damage", 0.0f);
    speed = config.GetFloat("speed", 0.0f);
    blastTexture = config.GetString("blasttexture");
    // The shells copy these values here, so changing the module's fields later does not reach
    // them.
    for (SIM_KineticShell& shell : shells)
    {
        shell.module = this;
        shell.speed = speed;
        shell.damage = damage;
        shell.armourPenetration = armourPenetration;
        shell.shieldPenetration = shieldPenetration;
    }
    // A gun that has not fired yet shows no flash.
    sinceFired.fill(fireInterval + 1.0f);
}

SIM_KineticWeapon::~SIM_KineticWeapon() = default;

void SIM_KineticWeapon::SetShip(SIM_Ship& owner)
{
    SIM_TargetedModule::SetShip(owner);
    // The battle is reached through the owner, so the weapon can join its list only once it has a
    // ship.
    battleList_.Join(owner.GetBattle(), *this);
}

void SIM_KineticWeapon::Update(const SIM_BattleFrame& frame)
{
    // Ageing comes first, so a Fire later in this step keeps its zeroed timers until the next one.
    AgeFlashes(frame.frameTime);
    SIM_TargetedModule::Update(frame);
    // The staggered turrets hold fire and stay still while the ship's cloak is not fully down.
    if (!ShipIsFullyVisible())
    {
        return;
    }
    // A gun with no health left fires no staggered shots, but its turrets still move.
    if (healthRatio > 0.0f)
    {
        ProcessDelayedShots(frame);
    }
    UpdateTurrets(frame);
}

void SIM_KineticWeapon::AgeFlashes(float frameTime)
{
    flashFrameTimer += frameTime;
    // With 16 ms steps the frames toggle at 32 ms, because the timer must pass 30 and restarts
    // from zero. Neighbouring turrets start on opposite frames and stay opposite.
    if (flashFrameTimer > kFlashFrameMs)
    {
        flashFrameTimer = 0.0f;
        for (std::int32_t& frame : flashFrame)
        {
            frame = 1 - frame;
        }
    }
    AgeSinceFired(frameTime, fireInterval);
}

void SIM_KineticWeapon::Fire()
{
    SIM_TargetedModule::Fire();
    RecordShotFired();
    flashFrameTimer = 0.0f;
    sinceFired[0] = 0.0f;
    streakVariant[0] = TruncateToInt(
        ship->GetBattle().GetRandom().RangeB(0.0f, static_cast<float>(kStreakVariants)));
    ShootFromEveryTurret();
    for (int i = 1; i < GetTurretCount(); ++i)
    {
        // Turrets beyond the last slot share that slot, which keeps the index inside the array.
        streakVariant[static_cast<std::size_t>(std::min(i, kTurretSlots - 1))] = TruncateToInt(
            ship->GetBattle().GetRandom().RangeB(0.0f, static_cast<float>(kStreakVariants)));
    }
}

void SIM_KineticWeapon::FireShell(bool aimed, float fromX, float fromY)
{
    // The sound plays for unaimed shots too; nothing below it does.
    PlayFireSound(fromX, fromY);
    if (!aimed || target == nullptr)
    {
        return;
    }
    const float flight = Distance(fromX, fromY, aimWorldX, aimWorldY);
    const float chance = GetHitChance(*target);
    // The expected share is booked before the roll, so hits and misses both count towards it.
    BookHitChanceShares(*target, damage);
    // A roll equal to the chance is a miss, so a chance of zero never hits.
    if (chance <= ship->GetBattle().GetRandom().Next())
    {
        RecordMiss(damage);
        AddMissTally(*target);
        return;
    }
    // A shell is reused once it has landed or been dropped. With all of them in flight, the shot
    // launches nothing.
    auto free = std::find_if(shells.begin(), shells.end(),
                             [](const SIM_KineticShell& shell) { return !shell.active; });
    if (free == shells.end())
    {
        VLT_WARNING("Not enough shells");
        return;
    }
    free->Launch(target, aimPoint, flight, fromX, fromY);
}

int SIM_KineticWeapon::UpdateShells(const SIM_BattleFrame& frame)
{
    int live = 0;
    for (SIM_KineticShell& shell : shells)
    {
        if (shell.active)
        {
            // Counted before the update, so a shell that lands in this step is still included.
            ++live;
            shell.Update(frame);
        }
    }
    return live;
}

void SIM_KineticWeapon::ForgetShip(const SIM_Ship& other)
{
    SIM_TargetedModule::ForgetShip(other);
    for (SIM_KineticShell& shell : shells)
    {
        if (shell.active && shell.targetShip == &other)
        {
            // The shell holds a plain pointer to the ship and would use it on landing. Dropping
            // the shell means its damage is never dealt.
            shell.active = false;
        }
    }
}
