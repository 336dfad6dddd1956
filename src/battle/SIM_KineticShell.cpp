/*
 * Carries a hit that has already been rolled to its target. Launch stores the flight and its
 * heading, Update adds up the distance covered, and once that reaches the launch distance
 * HitTarget deals the damage and the shell becomes free again. The flight is only a count of
 * distance: the shell has no position of its own, and a target that moves meanwhile is still hit.
 * The target pointer is used on landing, so the owning weapon clears shells whose ship goes away.
 */
#include "battle/SIM_KineticShell.h"

#include <cmath>

#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_KineticWeapon.h"
#include "battle/SIM_Shield.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipTargetData.h"
#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"

namespace
{
} // namespace

void SIM_KineticShell::TargetPointInWorld(float& wx, float& wy) const
{
    // Without a target point the shell aims at the ship's centre.
    if (targetPoint != nullptr)
    {
        targetShip->LocalToWorld(targetPoint->x, targetPoint->y, wx, wy);
    }
    else
    {
        wx = targetShip->x;
        wy = targetShip->y;
    }
}

void SIM_KineticShell::Launch(SIM_Ship* ship, const SIM_ShipTargetData* point, float flightDistance,
                              float fromX, float fromY)
{
    VLT_ASSERT(ship != nullptr);
    if (ship == nullptr)
    {
        return;
    }
    progress = 0.0f;
    distance = flightDistance;
    startX = fromX;
    startY = fromY;
    targetShip = ship;
    targetPoint = point;
    active = true;
    float tx = 0.0f;
    float ty = 0.0f;
    TargetPointInWorld(tx, ty);
    // Fixed at launch; the damage direction and the push use this heading even if the target has
    // moved by the time the shell lands.
    heading = GetAngleBetween(startX, startY, tx, ty);
    insideShield = false;
    if (ship->shield != nullptr)
    {
        const float radius = ship->GetDrawnShip().GetShieldRadius();
        // A shot from within the bubble meets no shield: with radius 100, a muzzle 60 from the
        // centre gives 3600 < 10000.
        insideShield = DistanceSquared(startX, startY, ship->x, ship->y) < radius * radius;
    }
}

void SIM_KineticShell::Update(const SIM_BattleFrame& frame)
{
    // At speed 20 and frame factor 1, a distance of 310 is reached on the 16th step, with progress
    // at 320.
    progress += speed * frame.frameFactor;
    if (progress < distance)
    {
        return;
    }
    HitTarget();
    active = false;
    // The bubble is read after the damage, so a shield that this hit lowers shows no impact.
    const SIM_DrawnShip& drawn = targetShip->GetDrawnShip();
    if (drawn.IsShieldRaised() && !insideShield)
    {
        float tx = 0.0f;
        float ty = 0.0f;
        TargetPointInWorld(tx, ty);
        // The entry starts at the aim point, and the intersection looks for where the line from
        // the muzzle crosses the bubble.
        GVector2 entry{tx, ty};
        const bool found = IntersectLineCircle(entry, drawn.GetShieldRadius(), targetShip->x,
                                               targetShip->y, startX, startY, tx, ty);
        if (!SIM_Shield::LetsThrough(*targetShip, shieldPenetration))
        {
            targetShip->GetDrawnShip().AddShieldImpact(3.0f, entry.x, entry.y);
        }
        else if (found)
        {
            targetShip->GetDrawnShip().ShowPenetratingHit(entry.x, entry.y);
        }
    }
}

void SIM_KineticShell::HitTarget()
{
    module->RecordHit();
    // Heading 0 points to negative y and heading 90 to positive x.
    GVector2 direction{std::sin(heading * kDegreesToRadians),
                       -std::cos(heading * kDegreesToRadians)};
    NormalizeVector2(direction);
    // The range factor uses the distance flown, including the overshoot of the last step.
    const float dealt = module->GetRangeFactor(progress) * damage;
    targetShip->TakeDamage(module, dealt, armourPenetration, shieldPenetration, targetPoint,
                           direction.x, direction.y, insideShield);
    // The roll at firing was a hit, but the miss tally follows what TakeDamage left in the ship's
    // hit flag.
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
