/*
 * Flies a guided missile from launch to its end, then holds it until its trail has faded and it
 * can be launched again. InitFromType reads the settings and must come before Launch, which takes
 * the target, settles whether the missile will hit and enters it in the lists of the target and
 * the battle. After that, Render calls Update each frame to burn fuel, move, steer by the kind of
 * guidance and test for a hit. A flight normally ends in Deactivate, which undoes those list
 * entries and tells the point defence and jammers working on it. A missile with decoys owns more
 * missiles of this class and steps them itself.
 */
#include "battle/SIM_Missile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_DecoyShip.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_ECMBeamModule.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_MissileModule.h"
#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_PointDefenceModule.h"
#include "battle/SIM_RadiationManager.h"
#include "battle/SIM_Shield.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_TargetPainterModule.h"
#include "battle/ShipTargetPoint.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_ShipTargetData.h"
#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"

namespace
{
// Flags are written as integers; anything non-zero is set.
bool ReadFlag(const GIniSection& config, const char* key)
{
    // Only the first 63 characters count, and text that does not begin with a number reads as 0:
    // "2" is set, "yes" is not.
    return std::atoi(config.GetString(key).substr(0, 63).c_str()) != 0;
}

// The missile's battle, reached through its launcher; null before it joined a ship.
SIM_Battle* BattleOf(const SIM_MissileModule* launcher)
{
    return launcher != nullptr && launcher->ship != nullptr ? &launcher->ship->GetBattle()
                                                            : nullptr;
}

// The random streams of the launcher's battle (a missile in flight always has a launcher).
SIM_BattleRandom& RandomOf(const SIM_MissileModule* launcher)
{
    return launcher->ship->GetBattle().GetRandom();
}
} // namespace

// Names must match exactly, case included. The set has to stay the same as the one in
// InitFromType, where any other name ends in VLT_FATAL.
bool SIM_Missile::IsKnownWarhead(const std::string& text)
{
    return text == "EXPLOSIVE" || text == "SHIELD_DISRUPTOR" || text == "RADIATION" ||
           text == "DUMMY" || text == "ECMSHOCK";
}

SIM_Missile::~SIM_Missile()
{
    SIM_Battle* battle = BattleOf(launcher);
    // The battle is null when the launcher or its ship is missing; then, as during a reset, no
    // list is touched.
    if (battle == nullptr || battle->IsResetting())
    {
        return;
    }
    LeaveLists();
}

// May run twice for one flight, from Deactivate and again from the destructor. The second run
// changes nothing: std::erase ignores a missile that is not in the list, and engagedBy is already
// null.
void SIM_Missile::LeaveLists()
{
    if (SIM_Battle* battle = BattleOf(launcher))
    {
        std::erase(battle->LiveMissiles(), this);
    }
    if (targetShip != nullptr)
    {
        std::erase(targetShip->incomingMissiles, this);
    }
    if (engagedBy != nullptr)
    {
        SIM_PointDefenceModule* pd = engagedBy;
        // Cleared before the call, so the missile no longer points at the point defence while
        // ReleaseMissile runs.
        engagedBy = nullptr;
        pd->ReleaseMissile();
    }
}

// Decoys pass through here too, with the type and launcher of their parent, so they read the same
// settings, has_decoys included; ReleaseDecoys switches that one off afterwards.
void SIM_Missile::InitFromType(SIM_ShipModuleType* moduleType, SIM_MissileModule* owner)
{
    VLT_ASSERT(moduleType != nullptr);
    VLT_ASSERT(owner != nullptr);
    if (moduleType == nullptr || owner == nullptr)
    {
        return;
    }
    launcher = owner;
    type = moduleType;
    const GIniSection& config = moduleType->GetConfig();
    speed = config.GetFloat("missilespeed", 0.0f);
    damage = config.GetFloat("damage", 0.0f);
    width = config.GetFloat("missilewidth", 0.0f);
    length = config.GetFloat("missilelength", 0.0f);
    fuel = config.GetFloat("fuel", 0.0f);
    turnSpeed = config.GetFloat("turnspeed", 0.0f);
    VLT_ASSERT(turnSpeed > 0.0f);
    // Penetration comes from the launcher's own fields rather than the config, so the missile gets
    // what the module holds at this moment.
    armourPenetration = owner->armourPenetration;
    shieldPenetration = owner->shieldPenetration;
    const float releaseRange = config.GetFloat("decoy_release_range", 0.0f);
    // Squared once here so that Update can compare it with rangeSq without a root: 200 becomes
    // 40000.
    decoyReleaseRangeSq = releaseRange * releaseRange;
    hasDecoys = ReadFlag(config, "has_decoys");
    submunitionsLive = ReadFlag(config, "submunitionslive");
    hasFlare = ReadFlag(config, "has_flare");
    guidance = SIM_MissileGuidance::DIRECT;
    trailFadeTime = config.GetFloat("trail_fade_time", 0.0f);
    if (ReadFlag(config, "has_splines"))
    {
        guidance = SIM_MissileGuidance::SPLINE;
    }
    // Checked after has_splines, so two stages win when both are given. The key only has to be
    // present; its value is not read.
    if (config.HasKey("twostage"))
    {
        guidance = SIM_MissileGuidance::TWO_STAGE;
        stageDelay = config.GetFloat("stage_separation_delay", 0.0f);
        secondStageSpeed = config.GetFloat("second_stage_speed", 0.0f);
        secondStageTurnSpeed = config.GetFloat("second_stage_turnspeed", 0.0f);
        stageSeparated = 0;
        // UpdateTwoStage overwrites speed in flight, so the first value is kept for Launch to put
        // back.
        firstStageSpeed = speed;
    }
    if (hasDecoys)
    {
        // Render and ReleaseDecoys index the submunitions up to this count, so it must not exceed
        // the number of slots. Without the key it is 3.
        submunitionCount = config.HasKey("num_submunitions")
                               ? std::min(config.GetInt("num_submunitions"), kMaxSubmunitions)
                               : 3;
    }
    const std::string& kind = config.GetString("warhead");
    if (kind == "EXPLOSIVE")
    {
        warhead = SIM_MissileWarhead::EXPLOSIVE;
    }
    else if (kind == "SHIELD_DISRUPTOR")
    {
        warhead = SIM_MissileWarhead::SHIELD_DISRUPTOR;
    }
    else if (kind == "RADIATION")
    {
        warhead = SIM_MissileWarhead::RADIATION;
        radiationDamage = config.GetFloat("radiation_damage", 0.0f);
        radiationDecay = config.GetFloat("radiation_decay", 0.0f);
    }
    else if (kind == "DUMMY")
    {
        warhead = SIM_MissileWarhead::DUMMY;
    }
    else if (kind == "ECMSHOCK")
    {
        warhead = SIM_MissileWarhead::ECMSHOCK;
        shockDuration = config.GetFloat("shock_duration", 0.0f);
        ecmStrength = config.GetFloat("ecm_strength", 0.0f);
    }
    else
    {
        // Fleets from outside the install data were checked when they were loaded.
        VLT_FATAL("Failed to load missile warhead type");
    }
    if (hasFlare)
    {
        flareCell = config.GetInt("flareuvid");
        flareSize = config.GetFloat("flaresize", 16.0f);
    }
}

// Needs targetShip to be set. Launch and ReturnToSender change it together with targetPoint, so
// the point always belongs to that ship.
void SIM_Missile::TargetPointInWorld(float& wx, float& wy) const
{
    ShipTargetPointInWorld(*targetShip, targetPoint, wx, wy);
}

// Starts a flight and resets what the last one left behind, since the same object is launched
// again and again. The outcome is settled here: willHit is fixed before the missile moves, and the
// flight only plays it out. The heading must be known before BuildSplinePath, which lays its
// points along it.
void SIM_Missile::Launch(SIM_Ship* ship, const SIM_ShipTargetData* point, float fromX, float fromY)
{
    canBeReturned = true;
    trailVisible = true;
    active = true;
    VLT_ASSERT(ship != nullptr);
    if (ship == nullptr)
    {
        active = false;
        trailVisible = false;
        return;
    }
    step = 0.0f;
    fuelLeft = fuel;
    targetPoint = point;
    targetShip = ship;
    x = fromX;
    y = fromY;
    // Set afresh because the second stage replaces this rate and ReturnToSender doubles it.
    turnRate = turnSpeed;
    scrambled = false;
    trailAge = 0.0f;
    ownerFleet = launcher->ship != nullptr ? launcher->ship->fleet : nullptr;
    if (hasDecoys && decoysReleased)
    {
        for (std::unique_ptr<SIM_Missile>& sub : submunitions)
        {
            if (sub && sub->active)
            {
                sub.reset(); // its destructor releases the point defence and the lists
            }
        }
    }
    decoysReleased = false;
    // A dummy can never hit and a painted target is always hit, so neither case takes a draw for
    // the outcome.
    if (warhead == SIM_MissileWarhead::DUMMY)
    {
        willHit = false;
    }
    else if (!ship->targetPainters.empty())
    {
        willHit = true;
        // The painters' record: the share of the warhead the paint turned from a miss into
        // a hit, on average (no draw is made for it).
        const bool harms =
            warhead == SIM_MissileWarhead::EXPLOSIVE || warhead == SIM_MissileWarhead::RADIATION;
        // With damage 50 and a hit chance of 0.6 the gain is 50 * 0.4 = 20; two painters are then
        // credited with 10 each.
        const float gained = harms ? damage * (1.0f - launcher->GetHitChance(*ship)) : 0.0f;
        for (SIM_TargetPainterModule* painter : ship->targetPainters)
        {
            painter->stats->bonusDamage += gained / static_cast<float>(ship->targetPainters.size());
        }
    }
    else
    {
        const bool harms =
            warhead == SIM_MissileWarhead::EXPLOSIVE || warhead == SIM_MissileWarhead::RADIATION;
        launcher->BookHitChanceShares(*ship, harms ? damage : 0.0f);
        // With a hit chance of 0.3, a draw of 0.29 hits and a draw of 0.3 misses.
        willHit = launcher->GetHitChance(*ship) > RandomOf(launcher).Next();
    }
    rangeSq = 9999.0f;
    // From here on others hold a raw pointer to this missile, which LeaveLists has to remove
    // before the missile is deleted.
    ship->incomingMissiles.push_back(this);
    float tx = 0.0f;
    float ty = 0.0f;
    TargetPointInWorld(tx, ty);
    heading = GetAngleBetween(x, y, tx, ty);
    if (guidance == SIM_MissileGuidance::TWO_STAGE)
    {
        // Both stages leave the tube at an angle to one side or the other.
        if (RandomOf(launcher).Next() >= 0.5f)
        {
            // The second draw sets the size of the angle: 0.5 gives 22.5 + 11.25 = 33.75 degrees
            // here, and -45 + 11.25 = -33.75 in the other branch.
            heading += 22.5f + 22.5f * RandomOf(launcher).Next();
        }
        else
        {
            heading += -45.0f + 22.5f * RandomOf(launcher).Next();
        }
        heading = WrapAngle(heading);
    }
    engagedBy = nullptr;
    if (guidance == SIM_MissileGuidance::SPLINE)
    {
        BuildSplinePath(tx, ty);
        smokeEmitting = true;
    }
    if (SIM_Battle* battle = BattleOf(launcher))
    {
        battle->LiveMissiles().push_back(this);
    }
    terminal = false;
    // Headless battles have no spare frame time, so the missile pass steps every missile.
    drawnWithLauncher = false;
    if (guidance == SIM_MissileGuidance::TWO_STAGE)
    {
        stageSeparated = 0;
        speed = firstStageSpeed;
    }
}

// A missile can be launched again only when its flight is over and its trail has faded. Live
// submunitions must be finished too, as they fly on after their parent; the others are ended by
// the parent's Deactivate.
bool SIM_Missile::IsReady() const
{
    if (active || trailVisible)
    {
        return false;
    }
    if (hasDecoys && decoysReleased && submunitionsLive)
    {
        for (const std::unique_ptr<SIM_Missile>& sub : submunitions)
        {
            if (sub && sub->active)
            {
                return false;
            }
        }
    }
    return true;
}

void SIM_Missile::Render(const SIM_BattleFrame& frame)
{
    if (active)
    {
        Update(frame);
    }
    else if (trailVisible)
    {
        // The view reports when the trail is gone; until it returns false, IsReady keeps the
        // missile from being launched.
        trailVisible = BattleViewHook()->UpdateMissileTrail(*this, frame);
    }
    // Stepped whether or not the parent is still active, because live submunitions outlast it.
    if (hasDecoys)
    {
        for (int i = 0; i < submunitionCount; ++i)
        {
            if (submunitions[static_cast<std::size_t>(i)])
            {
                submunitions[static_cast<std::size_t>(i)]->Render(frame);
            }
        }
    }
}

// Books the full damage as missed and adds to the tally against this target. A missile with
// willHit false flies on after Launch, so its miss is counted when the fuel runs out and not at
// the draw.
void SIM_Missile::BookFuelMiss()
{
    launcher->RecordMiss(damage);
    launcher->AddMissTally(*targetShip);
}

// The order matters: the target is checked first, then fuel, then the aim point is found, and only
// then does the missile move and test for a hit. An active missile has a target, because Launch
// leaves it inactive without one and ForgetShip deactivates it before clearing the pointer.
void SIM_Missile::Update(const SIM_BattleFrame& frame)
{
    if (!active)
    {
        return;
    }
    // A target that left play, is warping or has retreated, or is a decoy no longer deployed, ends
    // the flight with a blast but books no miss.
    if (targetShip->IsOutOfPlay() || targetShip->state == SIM_ShipState::WARPING ||
        targetShip->state == SIM_ShipState::RETREATED ||
        (targetShip->IsDecoy() && !static_cast<SIM_DecoyShip*>(targetShip)->deployed))
    {
        Explode();
        return;
    }
    // Fuel is a distance, not a time: speed 0.5 over a frameTime of 16 moves the missile 8 and
    // burns 8.
    step = speed * frame.frameTime;
    fuelLeft -= step;
    if (fuelLeft <= 0.0f)
    {
        BookFuelMiss();
        Explode();
        return;
    }
    if (scrambled)
    {
        // Counts the whole time since Scramble, while wanderTimer starts again with each new
        // wander point. A scrambled missile is removed after 2000 units of frameTime even if it
        // never reaches a point.
        scrambledTimer += frame.frameTime;
        if (scrambledTimer > 2000.0f)
        {
            BookFuelMiss();
            Deactivate();
            return;
        }
        wanderTimer += frame.frameTime;
        if (wanderTimer > 200.0f)
        {
            PickWanderPoint();
        }
        trackedX = wanderX;
        trackedY = wanderY;
    }
    else
    {
        TargetPointInWorld(trackedX, trackedY);
    }
    // Measured before the move, so the decoy release and the hit test without a shield use the
    // distance at the start of this frame.
    rangeSq = DistanceSquared(x, y, trackedX, trackedY);
    switch (guidance)
    {
    case SIM_MissileGuidance::DIRECT:
        MoveForward();
        SteerTowards(trackedX, trackedY, frame);
        break;
    case SIM_MissileGuidance::SPLINE:
        UpdateSplinePath(frame);
        break;
    case SIM_MissileGuidance::TWO_STAGE:
        UpdateTwoStage(frame);
        break;
    }
    if (scrambled)
    {
        // Coming within one step of the wander point ends the flight early. Deactivate is used
        // rather than Explode, so there is no blast or sound.
        if (step * step > DistanceSquared(x, y, wanderX, wanderY))
        {
            launcher->AddMissTally(*targetShip);
            Deactivate();
        }
        return;
    }
    if (hasDecoys && !decoysReleased && rangeSq < decoyReleaseRangeSq)
    {
        ReleaseDecoys();
    }
    // A missile that is to miss still steers at its target and may release decoys, but skips the
    // hit tests and flies on until its fuel is gone or something else stops it.
    if (!willHit)
    {
        return;
    }
    const SIM_DrawnShip& drawn = targetShip->GetDrawnShip();
    if (!drawn.IsShieldRaised())
    {
        // The squared range less the step itself: missiles hit a little early, as always.
        rangeSq -= step;
        // With a step of 8 and a squared range of 70, 64 is compared with 62, so the missile hits
        // in this frame.
        if (step * step > rangeSq)
        {
            x = trackedX;
            y = trackedY;
            HitTarget();
            Deactivate();
        }
        return;
    }
    // A raised shield is met at its radius around the ship's centre, not at the target point, and
    // this test uses the position after the move.
    const float radius = drawn.GetShieldRadius();
    if (DistanceSquared(x, y, targetShip->x, targetShip->y) < radius * radius)
    {
        SIM_Ship& victim = *targetShip;
        HitTarget();
        float tx = 0.0f;
        float ty = 0.0f;
        TargetPointInWorld(tx, ty);
        // Begins at the missile's position; the line from there to the target point is then cut
        // with the shield circle to place the effects on its edge.
        GVector2 entry{x, y};
        const bool found = IntersectLineCircle(entry, radius, victim.x, victim.y, x, y, tx, ty);
        const bool penetrates =
            warhead == SIM_MissileWarhead::SHIELD_DISRUPTOR ||
            (victim.shield != nullptr && victim.shield->CanBePenetratedBy(shieldPenetration));
        if (found && penetrates)
        {
            victim.GetDrawnShip().ShowPenetratingHit(entry.x, entry.y);
        }
        victim.GetDrawnShip().AddShieldImpact(3.0f, entry.x, entry.y);
        BattleViewHook()->SetImpactDamage(victim, entry.x, entry.y);
        BattleViewHook()->PlayBattleSound(SIM_BattleView::kImpactSounds,
                                          "data/sounds/small_explosion.ogg", 1.0f,
                                          SIM_BattleView::kNearSound, x, y);
        Deactivate();
    }
}

// The step must already be set for this frame. Heading 0 moves towards -y and heading 90 towards
// +x.
void SIM_Missile::MoveForward()
{
    x += std::sin(heading * kDegreesToRadians) * step;
    y -= std::cos(heading * kDegreesToRadians) * step;
}

void SIM_Missile::SteerTowards(float tx, float ty, const SIM_BattleFrame& frame)
{
    const float turnStep = turnRate * frame.frameFactor;
    // The fuel burnt is the distance flown, so a submunition holds to its own launchHeading for
    // the first 64 units. This spreads the group out before each one turns to the target.
    if (submunition && fuel - fuelLeft < 64.0f)
    {
        heading = TurnTowardsAngle(heading, launchHeading, turnStep);
        return;
    }
    const float desired = GetAngleBetween(x, y, tx, ty);
    // A scrambled missile may turn four times as fast, which lets it follow wander points that
    // change often.
    heading = TurnTowardsAngle(heading, desired, scrambled ? 4.0f * turnStep : turnStep);
}

void SIM_Missile::UpdateTwoStage(const SIM_BattleFrame& frame)
{
    // The delay is compared with fuel burnt, so it is a distance: with fuel 1000 and a delay of
    // 100 the stages part once less than 900 is left. The step was worked out before this, so the
    // new speed counts from the next frame.
    if (stageSeparated == 0 && fuelLeft < fuel - stageDelay)
    {
        stageSeparated = 1;
        speed = secondStageSpeed;
        turnRate = secondStageTurnSpeed;
    }
    MoveForward();
    SteerTowards(trackedX, trackedY, frame);
}

// Lays points 0 to 4 along the present heading, 0.165 of the distance apart, and puts point 5 on
// the target. At distance 1200 they lie at 0, 198, 396, 594 and 792. Flight begins towards point
// 1, as point 0 is the start.
void SIM_Missile::BuildSplinePath(float tx, float ty)
{
    waypointIndex = 1;
    rangeSq = DistanceSquared(x, y, tx, ty);
    if (rangeSq < 10000.0f)
    {
        terminal = true;
        return;
    }
    waypointX[5] = tx;
    waypointY[5] = ty;
    const float d = std::sqrt(rangeSq);
    const float s = std::sin(heading * kDegreesToRadians);
    const float c = std::cos(heading * kDegreesToRadians);
    const float g = 0.165f * d;
    for (int k = 0; k < 5; ++k)
    {
        waypointX[static_cast<std::size_t>(k)] = x + s * static_cast<float>(k) * g;
        waypointY[static_cast<std::size_t>(k)] = y - c * static_cast<float>(k) * g;
    }
    // Points 1 to 4 are shifted on each axis by up to a twelfth of the distance, 100 either way at
    // 1200. The start and the target point stay exact.
    const float spread = d / 12.0f;
    for (std::size_t k = 1; k <= 4; ++k)
    {
        waypointX[k] += -spread + 2.0f * spread * RandomOf(launcher).Next();
        waypointY[k] += -spread + 2.0f * spread * RandomOf(launcher).Next();
    }
}

// Steers from point to point and, once terminal is set, straight at the tracked point. The index
// only grows, so the missile can skip points but never turns back to one it has passed.
void SIM_Missile::UpdateSplinePath(const SIM_BattleFrame& frame)
{
    MoveForward();
    if (terminal)
    {
        SteerTowards(trackedX, trackedY, frame);
        return;
    }
    auto at = [this](int i, float& wx, float& wy)
    {
        wx = waypointX[static_cast<std::size_t>(i)];
        wy = waypointY[static_cast<std::size_t>(i)];
    };
    float wx = 0.0f;
    float wy = 0.0f;
    at(waypointIndex, wx, wy);
    float nearest = Distance(x, y, wx, wy);
    // The margin grows with the step, so a fast missile does not overshoot a point and circle it.
    // After point 5 the path is used up and steering at the tracked point starts in the next
    // frame.
    if (nearest < 4.0f * step)
    {
        ++waypointIndex;
        if (waypointIndex > 5)
        {
            terminal = true;
            return;
        }
    }
    int best = waypointIndex;
    for (int i = waypointIndex; i <= 5; ++i)
    {
        at(i, wx, wy);
        const float d = Distance(x, y, wx, wy);
        if (d < nearest)
        {
            nearest = d;
            best = i;
        }
    }
    waypointIndex = best;
    // The points stay where they were laid while the target moves, so the path is dropped once the
    // tracked point is nearer than the next one.
    if (Distance(x, y, trackedX, trackedY) < nearest)
    {
        terminal = true;
    }
    at(waypointIndex, wx, wy);
    SteerTowards(wx, wy, frame);
}

// Picks a point around the present position: a draw of 0.75 gives an offset of 390 - 260 = 130.
// Taking the draws in two statements fixes their order, which a seeded battle needs to repeat
// itself.
void SIM_Missile::PickWanderPoint()
{
    const float r1 = RandomOf(launcher).NextB();
    const float r2 = RandomOf(launcher).NextB();
    wanderX = x + (520.0f * r1 - 260.0f);
    wanderY = y + (520.0f * r2 - 260.0f);
    wanderTimer = 0.0f;
}

// Applies the warhead's effect but leaves the missile active; Update calls Deactivate afterwards.
// The direction follows the heading, so 90 degrees gives (1, 0).
void SIM_Missile::HitTarget()
{
    SIM_Ship& victim = *targetShip;
    GVector2 direction{std::sin(heading * kDegreesToRadians),
                       -std::cos(heading * kDegreesToRadians)};
    NormalizeVector2(direction);
    switch (warhead)
    {
    case SIM_MissileWarhead::EXPLOSIVE:
        victim.TakeDamage(launcher, damage, armourPenetration, shieldPenetration, targetPoint,
                          direction.x, direction.y, false);
        // Read after TakeDamage, because a missile that arrives may still fail to count as a hit
        // on the ship, and the tally depends on that.
        if (victim.hit)
        {
            launcher->ClearMissTally(victim);
        }
        else
        {
            launcher->AddMissTally(victim);
        }
        break;
    case SIM_MissileWarhead::SHIELD_DISRUPTOR:
        // A ship without a shield loses nothing to this warhead, though it still gets the push
        // below.
        if (victim.shield != nullptr)
        {
            victim.shield->DrainStability(damage);
            launcher->ClearMissTally(victim);
        }
        break;
    case SIM_MissileWarhead::DUMMY:
        break;
    case SIM_MissileWarhead::RADIATION:
        // The radiation source is added only when TakeDamage returns true.
        if (victim.TakeDamage(launcher, damage, armourPenetration, shieldPenetration, targetPoint,
                              direction.x, direction.y, false))
        {
            victim.GetRadiationManager().AddSource(radiationDamage, radiationDecay);
        }
        break;
    case SIM_MissileWarhead::ECMSHOCK:
        if (victim.ApplyECMShock(shockDuration, ecmStrength, launcher))
        {
            launcher->AddStatEffect();
        }
        break;
    }
    // Reached by every warhead, whatever the switch did, so the push and the recorded hit do not
    // depend on damage getting through.
    victim.AddPush(heading, damage);
    launcher->RecordHit();
}

// Ends the flight without any effect on screen. trailVisible is left alone, so Render goes on
// fading the trail and IsReady stays false until that is done.
void SIM_Missile::Deactivate()
{
    active = false;
    trailAge = 0.0f;
    LeaveLists();
    for (SIM_ECMBeamModule* jammer : jammers)
    {
        jammer->OnMissileGone(*this);
    }
    jammers.clear();
    // Submunitions that are not live go with their parent; live ones carry on to the target by
    // themselves.
    if (decoysReleased && !submunitionsLive)
    {
        for (std::unique_ptr<SIM_Missile>& sub : submunitions)
        {
            if (sub && sub->active)
            {
                sub->Deactivate();
            }
        }
    }
    smokeEmitting = false;
}

// The test on active gives one blast per flight, even if two causes end the missile in the same
// frame.
void SIM_Missile::Explode()
{
    if (!active)
    {
        return;
    }
    Deactivate();
    BattleViewHook()->PlayBattleSound(SIM_BattleView::kImpactSounds,
                                      "data/sounds/explosion_missile_destroyed.ogg", 0.65f,
                                      SIM_BattleView::kNearSound, x, y);
    BattleViewHook()->ShowMissileBlast(x, y);
}

// Turns the missile into a wanderer that can no longer hit. It leaves the lists at once, so it no
// longer counts as incoming, but targetShip stays set because Update and the miss records still
// read it. A second call does nothing, so the timer is not restarted.
void SIM_Missile::Scramble()
{
    if (!active || scrambled)
    {
        return;
    }
    scrambled = true;
    PickWanderPoint();
    scrambledTimer = 0.0f;
    if (targetShip != nullptr)
    {
        std::erase(targetShip->incomingMissiles, this);
    }
    if (SIM_Battle* battle = BattleOf(launcher))
    {
        std::erase(battle->LiveMissiles(), this);
    }
    if (launcher->ship != nullptr && launcher->ship->playerShip)
    {
        launcher->ship->Say(SIM_CommsMessageId::COM_OURMISSILESCRAMBLED, 0.5f);
    }
}

// Sends the missile back at the ship that launched it, at most once per launch. It gets full fuel
// and twice the turn rate, and willHit keeps the result settled at launch. If the sender has no
// point to aim at, the old target stays.
void SIM_Missile::ReturnToSender()
{
    if (!canBeReturned)
    {
        return;
    }
    SIM_Ship* sender = launcher->ship;
    const SIM_ShipTargetData* point = sender != nullptr ? sender->NextDamagePoint() : nullptr;
    if (sender != nullptr && point != nullptr)
    {
        if (targetShip != nullptr)
        {
            // Must come before targetShip changes, or the old target would keep a pointer that
            // LeaveLists no longer finds.
            std::erase(targetShip->incomingMissiles, this);
        }
        targetShip = sender;
        targetPoint = point;
        sender->incomingMissiles.push_back(this);
        turnRate *= 2.0f;
        canBeReturned = false;
        fuelLeft = fuel;
        // The missile now counts for the other side, since it flies against its sender's fleet.
        ownerFleet = sender->fleet != nullptr ? sender->fleet->enemy : nullptr;
        if (guidance == SIM_MissileGuidance::SPLINE)
        {
            float tx = 0.0f;
            float ty = 0.0f;
            TargetPointInWorld(tx, ty);
            BuildSplinePath(tx, ty);
            smokeEmitting = true;
        }
    }
    jammers.clear();
}

// Each entry gets one OnMissileGone call when Deactivate runs.
void SIM_Missile::AddJammer(SIM_ECMBeamModule* ecmBeam)
{
    VLT_ASSERT(ecmBeam != nullptr);
    if (ecmBeam != nullptr)
    {
        jammers.push_back(ecmBeam);
    }
}

// Launches the submunitions from the parent's position at the same ship, each at its own damage
// point. Slots are filled on first use and kept for later launches.
void SIM_Missile::ReleaseDecoys()
{
    decoysReleased = true;
    for (int i = 0; i < submunitionCount; ++i)
    {
        std::unique_ptr<SIM_Missile>& slot = submunitions[static_cast<std::size_t>(i)];
        if (!slot)
        {
            slot = std::make_unique<SIM_Missile>();
        }
        SIM_Missile& sub = *slot;
        sub.submunition = true;
        sub.InitFromType(type, launcher);
        sub.Launch(targetShip, targetShip->NextDamagePoint(), x, y);
        // Without this a submunition would release decoys of its own, because it has read the same
        // settings as its parent.
        sub.hasDecoys = false;
        // Set after Launch, which points the heading at the target. The submunition starts on its
        // parent's course and turns to launchHeading, up to 40 degrees to either side: a draw of
        // 0.75 gives 20.
        sub.heading = heading;
        sub.launchHeading = WrapAngle(heading + (80.0f * RandomOf(launcher).Next() - 40.0f));
        if (!submunitionsLive)
        {
            // Overrides the result Launch has just settled, so these submunitions fly like
            // missiles but do no damage.
            sub.willHit = false;
        }
    }
}

// Deactivate must run while targetShip is still set, so that the lists are cleaned. An idle
// missile has to drop the pointer too, because LeaveLists in the destructor would follow it.
void SIM_Missile::ForgetShip(const SIM_Ship& other)
{
    if (targetShip == &other)
    {
        if (active)
        {
            Deactivate();
        }
        targetShip = nullptr;
    }
    for (std::unique_ptr<SIM_Missile>& sub : submunitions)
    {
        if (sub)
        {
            sub->ForgetShip(other);
        }
    }
}
