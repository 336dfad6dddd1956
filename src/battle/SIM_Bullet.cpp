/*
 * Flies one round from launch to its end. Launch rolls the outcome against the module's hit chance
 * and stores it in willHit, and Step then moves the bullet each frame: a miss keeps the heading
 * fixed at launch, a hit turns towards the target point again on every step. HitTarget settles the
 * damage and Deflect turns a hit into a straight flyer. InitFromModule must have run before
 * Launch, which reads the module pointer. Headings are in degrees with 0 pointing up the map, so x
 * grows with the sine and y falls with the cosine.
 */
#include "battle/SIM_Bullet.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_BulletWeaponModule.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_Shield.h"
#include "battle/SIM_Ship.h"
#include "battle/ShipTargetPoint.h"
#include "data/SIM_ShipTargetData.h"
#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"

void SIM_Bullet::InitFromModule(SIM_BulletWeaponModule& owner, float bulletSpeed, float bulletWidth,
                                float bulletHeight)
{
    module = &owner;
    speed = bulletSpeed;
    width = bulletWidth;
    height = bulletHeight;
    // The 64 units past the range are the stretch over which a straight bullet fades, so with a
    // range of 500 it fades from 500 and expires once past 564.
    maxTravel = owner.maxRange + 64.0f;
    fadeStart = owner.maxRange;
    damage = owner.damage;
    armourPenetration = owner.armourPenetration;
    shieldPenetration = owner.shieldPenetration;
    active = false;
}

void SIM_Bullet::TargetPointInWorld(float& wx, float& wy) const
{
    ShipTargetPointInWorld(*targetShip, targetPoint, wx, wy);
}

void SIM_Bullet::Launch(bool isCosmetic, SIM_Ship* ship, const SIM_ShipTargetData* point,
                        float startX, float startY)
{
    VLT_ASSERT(ship != nullptr);
    // Without a target the slot stays inactive and free for the next shot.
    if (ship == nullptr)
    {
        return;
    }
    travelled = 0.0f;
    targetShip = ship;
    targetPoint = point;
    x = startX;
    y = startY;
    cosmetic = isCosmetic;
    const float chance = module->GetHitChance(*ship);
    if (!cosmetic)
    {
        module->BookHitChanceShares(*ship, damage);
    }
    alpha = 1.0f;
    // The && stops at a cosmetic bullet before the random draw, so cosmetic shots do not advance
    // the battle's random sequence.
    willHit = !cosmetic && chance > module->ship->GetBattle().GetRandom().Next();
    if (!willHit)
    {
        float tx = 0.0f;
        float ty = 0.0f;
        TargetPointInWorld(tx, ty);
        // A miss is aimed once at where the point is now; Step reuses this sine and cosine, so a
        // target that moves away is not followed.
        SetAngle(GetAngleBetween(x, y, tx, ty));
        sine = std::sin(heading * kDegreesToRadians);
        cosine = std::cos(heading * kDegreesToRadians);
    }
    active = true;
    nearGun = true;
    insideShield = false;
    if (willHit && ship->shield != nullptr)
    {
        // A bullet fired from within the bubble skips the shield test in Step and goes on to the
        // hull point instead.
        const float radius = ship->GetDrawnShip().GetShieldRadius();
        if (DistanceSquared(x, y, ship->x, ship->y) < radius * radius)
        {
            insideShield = true;
        }
    }
    // A new bullet already moves in the frame it is fired.
    Step(module->GetLastFrameFactor());
}

void SIM_Bullet::RecordExpiry()
{
    // Cosmetic bullets end without touching the hit statistics or the miss tally.
    if (!cosmetic)
    {
        module->RecordMiss(damage);
        module->AddMissTally(*targetShip);
    }
    active = false;
}

void SIM_Bullet::Update(const SIM_BattleFrame& frame)
{
    Step(frame.frameFactor);
}

void SIM_Bullet::Step(float frameFactor)
{
    if (nearGun && height < travelled)
    {
        nearGun = false;
    }
    // Tested before the move, so the last step may carry the bullet beyond maxTravel and it
    // expires on the following frame.
    if (travelled > maxTravel)
    {
        RecordExpiry();
        return;
    }
    const float step = speed * frameFactor;
    travelled += step;
    if (!willHit)
    {
        x += step * sine;
        y -= step * cosine;
        if (travelled > fadeStart)
        {
            // 32 units past the range gives 1 - 32/64 = 0.5.
            alpha = std::clamp(1.0f - (travelled - fadeStart) / 64.0f, 0.0f, 1.0f);
        }
    }
    else
    {
        float tx = 0.0f;
        float ty = 0.0f;
        TargetPointInWorld(tx, ty);
        SetAngle(GetAngleBetween(x, y, tx, ty));
        // Measured before the move below; the arrival test relies on this.
        const float dx = tx - x;
        const float dy = ty - y;
        const float radians = heading * kDegreesToRadians;
        x += step * std::sin(radians);
        y -= step * std::cos(radians);
        const SIM_DrawnShip& drawn = targetShip->GetDrawnShip();
        if (drawn.IsShieldRaised() && !insideShield)
        {
            const float radius = drawn.GetShieldRadius();
            if (Distance(x, y, targetShip->x, targetShip->y) < radius)
            {
                // The bullet met the bubble: the hit is dealt there, and the bubble either
                // lets it through or turns it back.
                HitTarget();
                // Starts as the bullet's own position; the line runs from there to the target
                // point.
                GVector2 entry{x, y};
                const bool found =
                    IntersectLineCircle(entry, radius, targetShip->x, targetShip->y, x, y, tx, ty);
                if (!SIM_Shield::LetsThrough(*targetShip, shieldPenetration))
                {
                    Deflect(entry.x, entry.y);
                }
                else
                {
                    if (found)
                    {
                        targetShip->GetDrawnShip().ShowPenetratingHit(entry.x, entry.y);
                    }
                    active = false;
                }
                BattleViewHook()->SetImpactDamage(*targetShip, entry.x, entry.y);
                return;
            }
        }
        else if (dx * dx + dy * dy - step * step < 144.0f)
        {
            HitTarget();
            active = false;
            return;
        }
    }
    const SIM_Battle& battle = module->ship->GetBattle();
    // Written as a negated "inside" test, so a position that is not a number also ends the bullet.
    // Homing bullets that leave the map expire as misses too.
    if (!(0.0f <= x && x <= battle.mapWidth && 0.0f <= y && y <= battle.mapHeight))
    {
        RecordExpiry();
    }
}

bool SIM_Bullet::CheckObstacleHit()
{
    SIM_BattleView& view = BattleViewHook().Get();
    if (!view.IsBulletOnScreen(*this))
    {
        return false;
    }
    if (view.BulletHitsDebris(*this))
    {
        return true;
    }
    // A homing bullet passes over asteroids, so its rolled hit is not lost to scenery.
    if (!willHit && view.BulletHitsAsteroid(*this))
    {
        module->ship->GetBattle().StopBullet(*this);
        return true;
    }
    return false;
}

void SIM_Bullet::HitTarget()
{
    module->RecordHit();
    GVector2 direction{std::sin(heading * kDegreesToRadians),
                       -std::cos(heading * kDegreesToRadians)};
    NormalizeVector2(direction);
    // The range factor is taken at the distance flown so far, not at the distance between the
    // ships.
    const float dealt = module->GetRangeFactor(travelled) * damage;
    const bool landed = targetShip->TakeDamage(module, dealt, armourPenetration, shieldPenetration,
                                               targetPoint, direction.x, direction.y, insideShield);
    if (landed)
    {
        module->ApplyRadiationPayload(*targetShip);
    }
    if (module->payload == SIM_BulletPayload::FLAK)
    {
        module->ApplyFlakPayload(*targetShip);
    }
    // Read after TakeDamage, and apart from landed: landed decides the radiation, this flag
    // decides the miss tally.
    if (targetShip->hit)
    {
        module->ClearMissTally(*targetShip);
    }
    else
    {
        module->AddMissTally(*targetShip);
    }
    targetShip->AddPush(heading, dealt);
}

void SIM_Bullet::Deflect(float entryX, float entryY)
{
    // The bearing from the entry point to the ship's centre is the axis of the bounce. With a = 0
    // and a heading of 30, d is 30, turned becomes -30, then 330, and the half turn below gives
    // 510 - 360 = 150: the bullet keeps its sideways motion and reverses the part towards the
    // ship.
    const float a = GetAngleBetween(entryX, entryY, targetShip->x, targetShip->y);
    float d = std::fabs(a - heading);
    if (d > 180.0f)
    {
        d = 360.0f - d;
    }
    float turned = a <= heading ? a - d : a + d;
    if (turned < 0.0f)
    {
        turned += 360.0f;
    }
    else if (turned >= 360.0f)
    {
        turned -= 360.0f;
    }
    turned += 180.0f;
    if (turned > 360.0f)
    {
        turned -= 360.0f;
    }
    SetAngle(turned);
    sine = std::sin(heading * kDegreesToRadians);
    cosine = std::cos(heading * kDegreesToRadians);
    // From here Step flies it straight with the sine and cosine just set, and asteroids can stop
    // it.
    willHit = false;
    // The ricochet fades out within 72 units.
    if (fadeStart - travelled > 8.0f)
    {
        // Moves the flown distance forward: with a range of 500 a bullet turned back at 200
        // continues from 492 and expires past 564. One already beyond 492 keeps its own value.
        travelled = fadeStart - 8.0f;
    }
    targetShip->GetDrawnShip().AddShieldImpact(3.0f, entryX, entryY);
}
