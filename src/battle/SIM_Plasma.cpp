/*
 * Flies a plasma torpedo from launch to hit or miss and keeps its animation going. The type's
 * settings are read once, and each launch then resets the flight state and rolls the outcome, so
 * the frames that follow only carry it out. Each frame burns fuel, steers, moves and then tests
 * for contact, either with the target point or with a raised shield bubble. Hits and misses are
 * booked with the launcher, which must be set before the first launch. Animation runs apart from
 * flight and changes nothing that decides a hit.
 */
#include "battle/SIM_Plasma.h"

#include <cmath>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_PlasmaLauncherModule.h"
#include "battle/SIM_Shield.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_ShipTargetData.h"
#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"

namespace
{
// Within 12 units of its point a torpedo has arrived.
constexpr float kArrivalRangeSq = 144.0f;
} // namespace

// The penetration values are copied from the launcher, not read from the settings, so the launcher
// must have its own before this runs.
void SIM_Plasma::InitFromType(SIM_ShipModuleType* moduleType, SIM_PlasmaLauncherModule* owner)
{
    VLT_ASSERT(moduleType != nullptr);
    VLT_ASSERT(owner != nullptr);
    if (moduleType == nullptr || owner == nullptr)
    {
        return;
    }
    launcher = owner;
    const GIniSection& config = moduleType->GetConfig();
    speed = config.GetFloat("speed", 0.0f);
    damage = config.GetFloat("damage", 0.0f);
    spriteSize = config.GetFloat("spritesize", 0.0f);
    fuel = config.GetFloat("fuel", 0.0f);
    turnSpeed = config.GetFloat("turnspeed", 0.0f);
    armourPenetration = owner->armourPenetration;
    shieldPenetration = owner->shieldPenetration;
    const std::string styleText = config.GetString("style");
    // Any other text, or none, falls back to STANDARD.
    style = styleText == "FRAGMENTED" ? SIM_PlasmaStyle::FRAGMENTED
            : styleText == "CUSTOM"   ? SIM_PlasmaStyle::CUSTOM
                                      : SIM_PlasmaStyle::STANDARD;
    if (style == SIM_PlasmaStyle::STANDARD)
    {
        animationGap = config.GetFloat("animationgap", 0.0f);
        frameCount = TruncateToInt(config.GetFloat("frames", 0.0f));
    }
    else if (style == SIM_PlasmaStyle::CUSTOM)
    {
        texture = config.GetString("plasma_texture");
    }
}

// Falls back in two steps: without a target point it gives the ship's centre, and without a ship
// the torpedo's own position.
void SIM_Plasma::TargetPointInWorld(float& wx, float& wy) const
{
    if (targetShip == nullptr)
    {
        wx = x;
        wy = y;
        return;
    }
    if (targetPoint != nullptr)
    {
        targetShip->LocalToWorld(targetPoint->x, targetPoint->y, wx, wy);
        return;
    }
    wx = targetShip->x;
    wy = targetShip->y;
}

void SIM_Plasma::Launch(SIM_Ship* ship, const SIM_ShipTargetData* point, float fromX, float fromY)
{
    VLT_ASSERT(ship != nullptr);
    // Refusing to launch without a launcher is what lets Update and HitTarget use it untested.
    if (ship == nullptr || launcher == nullptr)
    {
        return;
    }
    active = true;
    step = 0.0f;
    fuelLeft = fuel;
    x = fromX;
    y = fromY;
    animationTimer = 0.0f;
    animationStep = 0;
    targetShip = ship;
    targetPoint = point;
    launcher->BookHitChanceShares(*ship, damage);
    // The only roll of the flight: with a chance of 0.7, a draw of 0.4 hits and a draw of 0.7
    // misses.
    willHit = launcher->GetHitChance(*ship) > launcher->ship->GetBattle().GetRandom().Next();
    rangeSq = 9999.0f;
    float tx = 0.0f;
    float ty = 0.0f;
    TargetPointInWorld(tx, ty);
    // The nose starts out pointing at the target with no turn limit. A torpedo rolled to miss
    // keeps this heading, so it passes through where the point was at launch.
    heading = GetAngleBetween(x, y, tx, ty);
}

void SIM_Plasma::SteerTowards(float tx, float ty, float frameFactor)
{
    heading = TurnTowardsAngle(heading, GetAngleBetween(x, y, tx, ty), turnSpeed * frameFactor);
}

void SIM_Plasma::Update(const SIM_BattleFrame& frame)
{
    if (!active)
    {
        return;
    }
    step = speed * frame.frameFactor;
    // Fuel comes off before the move, so the frame that empties it does not move the torpedo. With
    // fuel 100 and steps of 30 it flies 90 units and is a miss on the fourth frame.
    fuelLeft -= step;
    if (fuelLeft <= 0.0f || targetShip == nullptr)
    {
        launcher->RecordMiss(damage);
        if (targetShip != nullptr)
        {
            launcher->AddMissTally(*targetShip);
        }
        active = false;
        return;
    }
    float tx = 0.0f;
    float ty = 0.0f;
    TargetPointInWorld(tx, ty);
    if (willHit)
    {
        SteerTowards(tx, ty, frame.frameFactor);
    }
    // Measured before the move, unlike the bubble test below, which uses the new position.
    rangeSq = DistanceSquared(x, y, tx, ty);
    x += std::sin(heading * kDegreesToRadians) * step;
    y -= std::cos(heading * kDegreesToRadians) * step;
    // A target that warps away is lost: the torpedo flies on until its fuel is spent.
    if (targetShip->state == SIM_ShipState::WARPING ||
        targetShip->state == SIM_ShipState::RETREATED)
    {
        willHit = false;
    }
    // A miss never tests for contact, even when it crosses the target; it is booked once the fuel
    // runs out.
    if (!willHit)
    {
        return;
    }
    SIM_DrawnShip& drawn = targetShip->GetDrawnShip();
    if (!drawn.IsShieldRaised())
    {
        // The step itself, not its square, comes off the squared range.
        rangeSq -= step;
        // For example, 12.2 units away with a step of 5 gives 148.84 - 5 = 143.84, which is under
        // 144, so it arrives.
        if (rangeSq < kArrivalRangeSq)
        {
            x = tx;
            y = ty;
            HitTarget();
            active = false;
        }
        return;
    }
    // The bubble is centred on the ship, not on the target point, and while it is raised the
    // arrival range plays no part.
    const float radius = drawn.GetShieldRadius();
    if (!(DistanceSquared(x, y, targetShip->x, targetShip->y) < radius * radius))
    {
        return;
    }
    SIM_Ship& victim = *targetShip;
    HitTarget();
    // Asked after the hit, so it sees the shield in whatever state the damage left it.
    if (victim.shield != nullptr && victim.shield->CanBePenetratedBy(shieldPenetration))
    {
        GVector2 entry{x, y};
        if (IntersectLineCircle(entry, radius, victim.x, victim.y, x, y, tx, ty))
        {
            drawn.ShowPenetratingHit(entry.x, entry.y);
            BattleViewHook()->SetImpactDamage(victim, entry.x, entry.y);
        }
    }
    drawn.CreateAttachedExplosion(kBubbleExplosionType, x, y, 0.0f, 0.0f);
    active = false;
}

// Leaves the torpedo active; the caller must clear that, or the next frame could strike again.
void SIM_Plasma::HitTarget()
{
    if (targetShip == nullptr)
    {
        return;
    }
    SIM_Ship& victim = *targetShip;
    const float a = heading * kDegreesToRadians;
    // Heading 0 points up the map (negative y) and 90 points to positive x, giving (1, 0), the
    // same convention as the move in Update.
    GVector2 direction{std::sin(a), -std::cos(a)};
    NormalizeVector2(direction);
    // Full damage at the launcher's optimum range, half near the launcher and at its limit.
    const float dealt = launcher->GetRangeFactor(fuel - fuelLeft) * damage;
    victim.TakeDamage(launcher, dealt, armourPenetration, shieldPenetration, targetPoint,
                      direction.x, direction.y, false);
    // TakeDamage has to run first, as this flag is read for its outcome. RecordHit below counts
    // the strike either way.
    if (victim.hit)
    {
        launcher->ClearMissTally(victim);
    }
    else
    {
        launcher->AddMissTally(victim);
    }
    victim.AddPush(heading, dealt);
    launcher->RecordHit();
}

void SIM_Plasma::Render(const SIM_BattleFrame& frame)
{
    if (!active)
    {
        return;
    }
    if (style == SIM_PlasmaStyle::STANDARD)
    {
        AnimateStandard(frame.frameTime);
    }
    else if (style == SIM_PlasmaStyle::FRAGMENTED)
    {
        coreAngle = heading;
    }
}

void SIM_Plasma::AnimateStandard(float dt)
{
    // A type without a positive gap was reported when it loaded; its torpedoes stay still.
    if (!(animationGap > 0.0f) || launcher == nullptr || launcher->ship == nullptr)
    {
        return;
    }
    animationTimer += dt;
    SIM_LooksRandom& looks = launcher->ship->GetBattle().GetLooksRandom();
    // Catches up after a long frame: with a gap of 50 and the timer at 120 it advances twice and
    // keeps 20. The check for a positive gap above is what guarantees that this loop ends.
    while (animationTimer > animationGap)
    {
        ++animationStep;
        if (animationStep >= frameCount)
        {
            animationStep = 0;
        }
        animationTimer -= animationGap;
        // These angles come from GetLooksRandom, not from the GetRandom that Launch rolls hits
        // with.
        coreAngle = 360.0f * looks.Next();
        for (float& angle : layerAngles)
        {
            angle = 360.0f * looks.Next();
        }
    }
}

void SIM_Plasma::ForgetShip(const SIM_Ship& other)
{
    // The target stays set after a flight ends, so an idle torpedo must drop it too or be left
    // with a dangling pointer.
    if (targetShip == &other)
    {
        active = false;
        targetShip = nullptr;
        targetPoint = nullptr;
    }
}
