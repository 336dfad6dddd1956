/*
 * Fires a lightning arc whose damage is settled at once and whose picture then runs on a timer.
 * Fire rolls the hit, deals the damage or picks a miss point, and sets arcTime, which Update
 * counts towards while it fades and animates the arc. GetEndPoint reads the same state to place
 * the arc's far end. While an arc is on, autoTarget is off, and Update turns it back on when the
 * arc ends.
 */
#include "battle/SIM_LightningGunModule.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_BeamWeaponModule.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_ShipTargetData.h"
#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"

SIM_LightningGunModule::SIM_LightningGunModule(SIM_ShipModuleType& moduleType,
                                               SIM_ShipOrders* shipOrders)
    : SIM_TargetedModule(moduleType, shipOrders)
{
    const GIniSection& config = moduleType.GetConfig();
    texture = config.GetString("texture");
    arcDuration = config.GetFloat("beam_duration", 0.0f);
    arcDamage = config.GetFloat("damage", 0.0f);
    arcWidth = config.GetFloat("beamwidth", 0.0f);
    // The fade takes a quarter of the arc and at most 100: a duration of 200 gives 50, one of 800
    // gives 100.
    fadeTime = std::min(100.0f, arcDuration * 0.25f);
    LoadSounds();
}

void SIM_LightningGunModule::Fire()
{
    SIM_TargetedModule::Fire();
    // Without a target no shot is recorded, and the arc's state stays as it was.
    if (target == nullptr)
    {
        return;
    }
    RecordShotFired();
    arcElapsed = 0.0f;
    frameTimer = 0.0f;
    frame = 0;
    arcOn = true;
    autoTarget = false;
    float mx = 0.0f;
    float my = 0.0f;
    GetWorldPosition(mx, my);
    // Booked before the roll with the damage at this range, so hits and misses count alike.
    BookHitChanceShares(*target,
                        GetRangeFactor(Distance(mx, my, target->x, target->y)) * arcDamage);
    if (ship->GetBattle().GetRandom().Next() < GetHitChance(*target))
    {
        isHit = true;
        // The reference keeps hold of the ship that was hit; target is tested again after the
        // damage before the aim point is refreshed.
        SIM_Ship& victim = *target;
        const float damage = GetRangeFactor(Distance(mx, my, victim.x, victim.y)) * arcDamage;
        const float a = GetAngleBetween(mx, my, victim.x, victim.y) * kDegreesToRadians;
        GVector2 direction{std::sin(a), -std::cos(a)};
        NormalizeVector2(direction);
        // The final false is where a kinetic shell passes insideShield: the arc counts as coming
        // from outside, however close the gun is.
        victim.TakeDamage(this, damage, armourPenetration, shieldPenetration, aimPoint, direction.x,
                          direction.y, false);
        // The tally follows the hit flag after the damage, not the roll, so a rolled hit can still
        // add to the misses.
        if (victim.hit)
        {
            ClearMissTally(victim);
        }
        else
        {
            AddMissTally(victim);
        }
        arcTime = arcDuration;
        if (target != nullptr)
        {
            UpdateAimWorldPoint();
            SIM_BeamWeaponModule::ShowShieldImpact(victim, shieldPenetration, mx, my, aimWorldX,
                                                   aimWorldY, impactX, impactY);
        }
        RecordHit();
    }
    else
    {
        isHit = false;
        UpdateAimWorldPoint();
        // The miss point is set once per shot, up to 16 units from the aim point on each axis; the
        // random phases then make the end wobble around it.
        missX = aimWorldX + ship->GetBattle().GetRandom().RangeB(-16.0f, 16.0f);
        missY = aimWorldY + ship->GetBattle().GetRandom().RangeB(-16.0f, 16.0f);
        wobblePhaseX = ship->GetBattle().GetRandom().NextB();
        wobblePhaseY = ship->GetBattle().GetRandom().NextB();
        // A duration of 600 shows a miss for 300.
        arcTime = 0.5f * arcDuration;
        RecordMiss(arcDamage);
        AddMissTally(*target);
    }
    soundChannel = PlayFireSound(mx, my);
}

void SIM_LightningGunModule::GetEndPoint(float fromX, float fromY, float& endX, float& endY) const
{
    if (!isHit)
    {
        // The test avoids dividing by zero when the arc has no duration.
        const float fraction = arcTime > 0.0f ? arcElapsed / arcTime : 0.0f;
        SIM_BeamWeaponModule::WobbleEnd(missX, missY, fraction, wobblePhaseX, wobblePhaseY, endX,
                                        endY);
        return;
    }
    endX = aimWorldX;
    endY = aimWorldY;
    if (target == nullptr || !target->GetDrawnShip().IsShieldRaised())
    {
        return;
    }
    // With the bubble up, the arc stops where its line enters the bubble instead of reaching the
    // hull.
    GVector2 entry{aimWorldX, aimWorldY};
    if (IntersectLineCircle(entry, target->GetDrawnShip().GetShieldRadius(), target->x, target->y,
                            fromX, fromY, aimWorldX, aimWorldY))
    {
        endX = entry.x;
        endY = entry.y;
    }
    else
    {
        // Drawn to the aim point, as the beam does; this never stops the game.
        VLT_WARNING("Intersect code went wrong");
    }
}

void SIM_LightningGunModule::Update(const SIM_BattleFrame& battleFrame)
{
    SIM_TargetedModule::Update(battleFrame);
    if (arcOn)
    {
        arcElapsed += battleFrame.frameTime;
        // An arc of 300 at 16 ms steps ends on the 19th, at 304.
        if (arcElapsed > arcTime)
        {
            arcOn = false;
            autoTarget = true;
            // The shot is over, and so is its sound.
            BattleViewHook()->StopBattleSound(soundChannel);
            soundChannel = -1;
        }
        // Turrets are held on the aim point while the arc shows, so the gun does not swing away
        // from its own arc.
        SnapTurretsToAimPoint();
        arcAlpha = SIM_BeamWeaponModule::FadeAlpha(arcElapsed, arcTime, fadeTime);
        frameTimer += battleFrame.frameTime;
        // At 16 ms steps a frame lasts 64 ms, because the timer must pass 60 and restarts from
        // zero; the eight frames then take 512 ms.
        if (frameTimer > 60.0f)
        {
            frameTimer = 0.0f;
            frame = (frame + 1) % 8;
        }
    }
    else if (target != nullptr)
    {
        // Between arcs the aim point follows the target, for the turrets to turn towards.
        UpdateAimWorldPoint();
    }
    UpdateTurrets(battleFrame);
}
