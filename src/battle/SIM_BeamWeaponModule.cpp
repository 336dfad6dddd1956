/*
 * Settles a beam's hit or miss at the moment of firing and deals the damage later, while the beam
 * still shows. Fire makes the roll, stores damage and direction and sets damagePending; Update
 * then advances the clocks and calls ApplyHit once GetDamageTime has passed. GetEndPoint derives
 * the visible end of the beam from the same stored result, so the picture agrees with the roll.
 */
#include "battle/SIM_BeamWeaponModule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_Shield.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_ShipTargetData.h"
#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"

namespace
{
// Takes off at most one whole turn: 1.3 becomes 0.3, while 1.0 stays as it is.
float WrapOnce(float t)
{
    return t > 1.0f ? t - 1.0f : t;
}
} // namespace

SIM_BeamWeaponModule::SIM_BeamWeaponModule(SIM_ShipModuleType& moduleType,
                                           SIM_ShipOrders* shipOrders)
    : SIM_TargetedModule(moduleType, shipOrders)
{
    const GIniSection& config = moduleType.GetConfig();
    texture = config.GetString("texture");
    blastTexture = config.GetString("blasttexture");
    beamDuration = config.GetFloat("beam_duration", 0.0f);
    beamDamage = config.GetFloat("damage", 0.0f);
    beamWidth = config.GetFloat("beamwidth", 0.0f);
    // A quarter of the duration leaves room for both fades even on a miss, which shows half as
    // long: a 200 ms beam fades over 50 ms and its miss lasts 100 ms.
    fadeTime = std::min(100.0f, beamDuration * 0.25f);
    hasGrain = std::atoi(config.GetString("has_grain").substr(0, 63).c_str()) != 0;
    if (hasGrain)
    {
        grainTexture = config.GetString("grain");
        grainScale = beamWidth / 64.0f;
    }
    grainSpeed = config.GetFloat("grainspeed", 1.0f);
    fireDelay = config.GetFloat("firedelay", 0.0f);
    convergence = std::atoi(config.GetString("convergence").substr(0, 63).c_str()) != 0;
    LoadSounds();
}

// With a visible time of 1000 and a fade of 100, both 50 and 950 give 0.5; past the end the value
// turns negative and is clamped to 0. A fade of zero returns early, before the divisions.
float SIM_BeamWeaponModule::FadeAlpha(float elapsed, float visibleTime, float fade)
{
    if (fade <= 0.0f)
    {
        return 1.0f;
    }
    float alpha = 1.0f;
    if (elapsed < fade)
    {
        alpha = elapsed / fade;
    }
    else if (elapsed > visibleTime - fade)
    {
        alpha = (visibleTime - elapsed) / fade;
    }
    return std::clamp(alpha, 0.0f, 1.0f);
}

// impactX and impactY are written only when the answer is true. Call it after the damage was
// dealt, because SetImpactDamage moves the latest damage text.
bool SIM_BeamWeaponModule::ShowShieldImpact(SIM_Ship& ship, float shieldPenetration, float fromX,
                                            float fromY, float toX, float toY, float& impactX,
                                            float& impactY)
{
    SIM_DrawnShip& drawn = ship.GetDrawnShip();
    if (ship.shield == nullptr || !drawn.IsShieldRaised())
    {
        return false;
    }
    GVector2 entry{toX, toY};
    if (!IntersectLineCircle(entry, drawn.GetShieldRadius(), ship.x, ship.y, fromX, fromY, toX,
                             toY))
    {
        return false;
    }
    impactX = entry.x;
    impactY = entry.y;
    if (ship.shield->CanBePenetratedBy(shieldPenetration))
    {
        drawn.ShowPenetratingHit(entry.x, entry.y);
    }
    BattleViewHook()->SetImpactDamage(ship, entry.x, entry.y);
    return true;
}

void SIM_BeamWeaponModule::WobbleEnd(float missX, float missY, float fraction, float phaseX,
                                     float phaseY, float& endX, float& endY)
{
    const float t1 = WrapOnce(fraction + phaseX);
    const float t2 = WrapOnce(fraction + phaseY);
    endX = missX + 6.0f * std::sin(360.0f * t1 * kDegreesToRadians);
    endY = missY + 6.0f * std::sin(360.0f * t2 * kDegreesToRadians);
}

// Converging beams land later, one delay per turret plus one: 3 turrets at 100 ms give 400 ms
// instead of 100.
float SIM_BeamWeaponModule::GetDamageTime() const
{
    return converging ? static_cast<float>(GetTurretCount() + 1) * fireDelay : fireDelay;
}

void SIM_BeamWeaponModule::Fire()
{
    SIM_TargetedModule::Fire();
    if (target == nullptr)
    {
        return;
    }
    RecordShotFired();
    shotDamage = 0.0f;
    beamElapsed = 0.0f;
    pulseTimer = 0.0f;
    hitDirX = 0.0f;
    hitDirY = 0.0f;
    grainScroll = 0.0f;
    stoppedByShield = false;
    ignoreShields = false;
    damagePending = false;
    beamOn = true;
    autoTarget = false; // the target stays while the beam is on
    float mx = 0.0f;
    float my = 0.0f;
    GetWorldPosition(mx, my);
    BookHitChanceShares(*target,
                        GetRangeFactor(Distance(mx, my, target->x, target->y)) * beamDamage);
    // The hit and miss branches draw different amounts from the battle's generator. A seeded
    // replay depends on the number and order of these draws, so adding, dropping or swapping one
    // changes everything drawn afterwards.
    if (ship->GetBattle().GetRandom().Next() < GetHitChance(*target))
    {
        isHit = true;
        if (target->shield != nullptr && target->shield->state == SIM_ShieldState::UP &&
            target->shield->resistance > shieldPenetration)
        {
            stoppedByShield = true;
            splashAngle = ship->GetBattle().GetRandom().RangeB(-22.0f, 22.0f);
        }
        // Fixed at the range of the moment of firing; ships moving before the damage lands do not
        // change it.
        shotDamage = GetRangeFactor(Distance(mx, my, target->x, target->y)) * beamDamage;
        const float a = GetAngleBetween(mx, my, target->x, target->y) * kDegreesToRadians;
        GVector2 direction{std::sin(a), -std::cos(a)};
        NormalizeVector2(direction);
        hitDirX = direction.x;
        hitDirY = direction.y;
        beamTime = beamDuration;
        RecordHit();
        damagePending = true;
        hitShip = target;
        const float radius = target->GetDrawnShip().GetShieldRadius();
        if (target->shield != nullptr &&
            DistanceSquared(mx, my, target->x, target->y) < radius * radius)
        {
            ignoreShields = true; // fired from inside the bubble
        }
    }
    else
    {
        isHit = false;
        UpdateAimWorldPoint();
        // The aim point has to be refreshed first, since the miss is scattered up to 16 units per
        // axis around it.
        missX = aimWorldX + ship->GetBattle().GetRandom().RangeB(-16.0f, 16.0f);
        missY = aimWorldY + ship->GetBattle().GetRandom().RangeB(-16.0f, 16.0f);
        beamTime = 0.5f * beamDuration;
        wobblePhaseX = ship->GetBattle().GetRandom().NextB();
        wobblePhaseY = ship->GetBattle().GetRandom().NextB();
        RecordMiss(beamDamage);
        AddMissTally(*target);
    }
    if (converging)
    {
        beamTime += fireDelay * static_cast<float>(GetTurretCount());
    }
    soundChannel = PlayFireSound(mx, my);
    converging = false;
    // Beams join only with two or more turrets, a target further off than two ship widths, and a
    // bearing within 22.5 degrees of the heading.
    if (convergence && GetTurretCount() > 1 && ship != nullptr &&
        Distance(ship->x, ship->y, target->x, target->y) > 2.0f * ship->width &&
        AngleDifference(GetAngleBetween(ship->x, ship->y, target->x, target->y), ship->heading) <
            22.5f)
    {
        converging = true;
        float cx = 0.0f;
        float cy = 0.0f;
        for (int i = 0; i < GetTurretCount(); ++i)
        {
            float tx = 0.0f;
            float ty = 0.0f;
            GetTurretWorldPosition(i, tx, ty);
            cx += tx;
            cy += ty;
        }
        cx /= static_cast<float>(GetTurretCount());
        cy /= static_cast<float>(GetTurretCount());
        float ex = 0.0f;
        float ey = 0.0f;
        // Reads isHit, hitShip and ignoreShields, so it has to follow the roll above. The joining
        // point then lies half a ship width from the turrets' centre towards this end.
        GetEndPoint(cx, cy, ex, ey);
        aimWorldX = ex;
        aimWorldY = ey;
        const float a = GetAngleBetween(cx, cy, ex, ey) * kDegreesToRadians;
        convergeX = cx + std::sin(a) * 0.5f * ship->width;
        convergeY = cy - std::cos(a) * 0.5f * ship->width;
    }
}

void SIM_BeamWeaponModule::GetEndPoint(float fromX, float fromY, float& endX, float& endY) const
{
    // Tested before hitShip, which may still name the victim of an earlier shot after a miss.
    if (!isHit)
    {
        const float fraction = beamTime > 0.0f ? beamElapsed / beamTime : 0.0f;
        WobbleEnd(missX, missY, fraction, wobblePhaseX, wobblePhaseY, endX, endY);
        return;
    }
    endX = aimWorldX;
    endY = aimWorldY;
    if (hitShip == nullptr || ignoreShields || !hitShip->GetDrawnShip().IsShieldRaised())
    {
        return;
    }
    GVector2 entry{aimWorldX, aimWorldY};
    if (IntersectLineCircle(entry, hitShip->GetDrawnShip().GetShieldRadius(), hitShip->x,
                            hitShip->y, fromX, fromY, aimWorldX, aimWorldY))
    {
        endX = entry.x;
        endY = entry.y;
    }
    else
    {
        VLT_WARNING("Intersect code went wrong");
    }
}

void SIM_BeamWeaponModule::Update(const SIM_BattleFrame& frame)
{
    SIM_TargetedModule::Update(frame);
    if (beamOn)
    {
        pulseTimer += frame.frameTime;
        // Only one period comes off per frame. After a long frame the timer can stay above 120,
        // say 400 down to 280, and the cap below then holds the pulse at 1.
        if (pulseTimer > 120.0f)
        {
            pulseTimer -= 120.0f;
        }
        pulse = std::min(pulseTimer / 120.0f, 1.0f);
        grainScroll += grainSpeed * frame.frameTime;
        if (grainScroll > 250.0f)
        {
            grainScroll -= 250.0f;
        }
        beamElapsed += frame.frameTime;
        if (beamElapsed > beamTime)
        {
            beamOn = false;
            autoTarget = true;
            // The shot is over, and so is its sound.
            BattleViewHook()->StopBattleSound(soundChannel);
            soundChannel = -1;
        }
        SnapTurretsToAimPoint();
        beamAlpha = FadeAlpha(beamElapsed, beamTime, fadeTime);
        // The frame that switches the beam off still reaches this check, so a hit that has come
        // due by then is dealt.
        if (damagePending && beamElapsed >= GetDamageTime())
        {
            ApplyHit();
        }
    }
    else if (target != nullptr)
    {
        UpdateAimWorldPoint();
    }
    UpdateTurrets(frame);
}

// Needs a non-null hitShip; ApplyHit checks that before calling.
void SIM_BeamWeaponModule::ApplyBeamDamage(float damage, float directionX, float directionY)
{
    hitShip->TakeDamage(this, damage, armourPenetration, shieldPenetration, aimPoint, directionX,
                        directionY, ignoreShields);
}

void SIM_BeamWeaponModule::ApplyHit()
{
    VLT_ASSERT(hitShip != nullptr);
    if (hitShip != nullptr && !hitShip->IsOutOfPlay())
    {
        SIM_Ship& victim = *hitShip;
        ApplyBeamDamage(shotDamage, hitDirX, hitDirY);
        // Winning the roll is not the last word: the tally is cleared only if the victim counts as
        // hit once the damage was dealt, otherwise the shot adds to it like a miss.
        if (victim.hit)
        {
            ClearMissTally(victim);
        }
        else
        {
            AddMissTally(victim);
        }
        if (!ignoreShields)
        {
            float mx = 0.0f;
            float my = 0.0f;
            GetWorldPosition(mx, my);
            float ax = victim.x;
            float ay = victim.y;
            if (aimPoint != nullptr)
            {
                victim.LocalToWorld(aimPoint->x, aimPoint->y, ax, ay);
            }
            ShowShieldImpact(victim, shieldPenetration, mx, my, ax, ay, impactX, impactY);
        }
    }
    // Cleared even when the victim was already out of play, so a shot is spent after one attempt.
    damagePending = false;
}

// Dropping the pending damage along with the pointer keeps ApplyHit from running without a victim.
void SIM_BeamWeaponModule::ForgetShip(const SIM_Ship& other)
{
    if (hitShip == &other)
    {
        hitShip = nullptr;
        damagePending = false;
    }
    SIM_TargetedModule::ForgetShip(other);
}
