/*
 * Flies a limpet from its launcher to an enemy fighter and keeps it stuck there. Update is a state
 * machine: a launched limpet coasts straight, then drifts around its own ship while scanning,
 * seeks a fighter it finds, and attaches on reaching it. Losing the target sends a seeking limpet
 * back to drifting but frees an attached one, while KnockOff returns it to drifting. The target is
 * a plain pointer, so ForgetShip must be called before a ship goes away. The launcher must outlive
 * the limpet, which reaches its battle and statistics through it.
 */
#include "battle/SIM_Limpet.h"

#include <cmath>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_LimpetLauncherModule.h"
#include "battle/SIM_Ship.h"
#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"

namespace
{
constexpr float kDriftScanInterval = 100.0f;
constexpr float kSeekScanInterval = 400.0f;

// fmod keeps the sign of its input, so negative results need the extra turn: -30 becomes 330, and
// 725 becomes 5.
float Wrap360(float angle)
{
    angle = std::fmod(angle, 360.0f);
    return angle < 0.0f ? angle + 360.0f : angle;
}

// A fighter a limpet may still go for, wherever it is.
bool IsFairGame(const SIM_Ship& ship, float limpetWeight)
{
    // The mass test passes over fighters already weighed down: with a limpet weight of 5, an extra
    // mass of 4 qualifies and 5 does not.
    return !ship.docked && !ship.IsOutOfPlay() && ship.state != SIM_ShipState::WARPING &&
           ship.state != SIM_ShipState::RETREATED && ship.IsFighter() &&
           ship.extraMass < limpetWeight;
}

// Being docked does not count here, so an attached limpet stays on a docked fighter; the seeking
// state tests for docking itself.
bool HasLeftPlay(const SIM_Ship& ship)
{
    return ship.IsOutOfPlay() || ship.state == SIM_ShipState::RETREATED;
}
} // namespace

// The launcher's numbers are copied, so later changes to it do not reach this limpet. The range is
// kept squared to compare with squared distances.
SIM_Limpet::SIM_Limpet(SIM_LimpetLauncherModule& launcher)
    : startLaunchSpeed(launcher.startLaunchSpeed), endLaunchSpeed(launcher.endLaunchSpeed),
      launchDuration(launcher.launchDuration), seekAcceleration(launcher.seekAcceleration),
      driftDeceleration(launcher.driftDeceleration), maxSeekSpeed(launcher.maxSeekSpeed),
      size(launcher.size), weight(launcher.weight),
      seekRangeSq(launcher.seekRange * launcher.seekRange), turnSpeed(launcher.turnSpeed),
      launcher_(&launcher)
{
}

SIM_BattleRandom& SIM_Limpet::Random() const
{
    // Needs the launcher to have a ship, so Launch and PickDriftPoint need one too.
    return launcher_->ship->GetBattle().GetRandom();
}

void SIM_Limpet::Launch(float fromX, float fromY)
{
    launchTimer = 0.0f;
    state = SIM_LimpetState::LAUNCHING;
    heading = 360.0f * Random().Next();
    // The launch flies straight, so its direction is worked out once and reused on each launching
    // step.
    launchSin = std::sin(heading * kDegreesToRadians);
    launchCos = std::cos(heading * kDegreesToRadians);
    x = fromX;
    y = fromY;
    speed = 0.0f;
    target = nullptr;
    const SIM_Ship* own = launcher_->ship;
    enemyFleet = own != nullptr && own->fleet != nullptr ? own->fleet->enemy : nullptr;
    VLT_ASSERT(enemyFleet != nullptr);
    scanTimer = 0.0f;
    // The spot on the fighter where this limpet will sit, within 4 units of its centre on each
    // axis; a roll of 0.75 gives 2.
    attachOffsetX = 8.0f * Random().Next() - 4.0f;
    attachOffsetY = 8.0f * Random().Next() - 4.0f;
    animationFrame = 0;
    animationTimer = 0.0f;
}

void SIM_Limpet::MoveAlongHeading(float distance)
{
    x += std::sin(heading * kDegreesToRadians) * distance;
    y -= std::cos(heading * kDegreesToRadians) * distance;
}

void SIM_Limpet::FollowTarget()
{
    target->LocalToWorld(attachOffsetX, attachOffsetY, x, y);
    // Adding the angle stored at contact makes the limpet turn with the ship: stored 300 and ship
    // heading 100 give 40.
    heading = Wrap360(target->heading + relativeAngle);
}

void SIM_Limpet::Update(const SIM_BattleFrame& frame)
{
    const float dt = frame.frameTime;
    const float f = frame.frameFactor;
    animationTimer += dt;
    if (animationTimer > 20.0f)
    {
        animationTimer = 0.0f;
        animationFrame = (animationFrame + 1) % 4;
    }
    switch (state)
    {
    case SIM_LimpetState::FREE:
        return;
    case SIM_LimpetState::LAUNCHING:
    {
        launchTimer += dt;
        // A launch duration of zero counts as finished, so the first step already goes over to
        // drifting.
        float t = launchDuration > 0.0f ? launchTimer / launchDuration : 1.0f;
        if (t >= 1.0f)
        {
            t = 1.0f;
            state = SIM_LimpetState::DRIFTING;
            scanTimer = kDriftScanInterval; // the first scan comes at once
            PickDriftPoint();
        }
        // Speed runs evenly from start to end: from 10 to 2, the halfway speed is 6. Capping t at
        // 1 stops a long last step from passing the end speed.
        speed = startLaunchSpeed + (endLaunchSpeed - startLaunchSpeed) * t;
        x += launchSin * speed * f;
        y -= launchCos * speed * f;
        return;
    }
    case SIM_LimpetState::DRIFTING:
        scanTimer += dt;
        if (scanTimer >= kDriftScanInterval)
        {
            FindTarget();
            // Subtracting keeps the time left over, so scans stay 100 ms apart on average rather
            // than slipping with the step length.
            scanTimer -= kDriftScanInterval;
            if (target == nullptr)
            {
                // Within 20 units of the drift point a new one is chosen. This is tested only on
                // scan steps.
                if (DistanceSquared(x, y, driftX, driftY) < 400.0f)
                {
                    PickDriftPoint();
                }
            }
            else
            {
                state = SIM_LimpetState::SEEKING;
                scanTimer = 0.0f;
            }
        }
        // Drifting turns at a quarter of the seeking rate. The step that finds a target still
        // finishes its drift move.
        heading =
            TurnTowardsAngle(heading, GetAngleBetween(x, y, driftX, driftY), turnSpeed * f * 0.25f);
        MoveAlongHeading(speed * f);
        // Once per step, whatever its length.
        speed -= driftDeceleration;
        // With a positive endLaunchSpeed, this floor also sets a knocked-off limpet moving again
        // after its first drifting step.
        if (speed < endLaunchSpeed)
        {
            speed = endLaunchSpeed;
        }
        return;
    case SIM_LimpetState::SEEKING:
    {
        scanTimer += dt;
        if (scanTimer >= kSeekScanInterval)
        {
            // When the scan finds nobody in range, the current target is kept.
            FindTarget(); // a nearer fighter may take over
            scanTimer -= kSeekScanInterval;
        }
        VLT_ASSERT(target != nullptr);
        // This must come before the target is used below. The limpet does not move in this step
        // and scans again as it drifts.
        if (target == nullptr || HasLeftPlay(*target) || target->docked)
        {
            target = nullptr;
            state = SIM_LimpetState::DRIFTING;
            return;
        }
        speed = std::min(speed + seekAcceleration * dt, maxSeekSpeed);
        float ax = 0.0f;
        float ay = 0.0f;
        target->LocalToWorld(attachOffsetX, attachOffsetY, ax, ay);
        heading = TurnTowardsAngle(heading, GetAngleBetween(x, y, ax, ay), turnSpeed * f);
        const float step = speed * f;
        // A limpet closer than one step is put on the spot, so it cannot overshoot and circle:
        // with a step of 6, a gap of 5 attaches and a gap of 6 still flies.
        if (DistanceSquared(x, y, ax, ay) >= step * step)
        {
            MoveAlongHeading(step);
            return;
        }
        x = ax;
        y = ay;
        // Taken before attaching, while heading is still the limpet's own: 30 against a ship
        // heading of 90 stores 300.
        relativeAngle = Wrap360(heading - target->heading);
        Attach();
        return;
    }
    case SIM_LimpetState::ATTACHED:
        if (target == nullptr || HasLeftPlay(*target))
        {
            SetFree();
            return;
        }
        FollowTarget();
        return;
    }
}

void SIM_Limpet::PickDriftPoint()
{
    const SIM_Ship* own = launcher_->ship;
    const float ox = own != nullptr ? own->x : x;
    const float oy = own != nullptr ? own->y : y;
    // The point lies within 128 units of the launcher's ship on each axis, which keeps drifting
    // limpets around it.
    driftX = ox + 256.0f * Random().Next() - 128.0f;
    driftY = oy + 256.0f * Random().Next() - 128.0f;
}

void SIM_Limpet::FindTarget()
{
    if (enemyFleet == nullptr)
    {
        return;
    }
    SIM_Ship* best = nullptr;
    // Starting at 1000 squared limits the search to 1000 units, even with a longer seek range.
    float bestSq = 1000000.0f;
    for (SIM_Ship* candidate : enemyFleet->liveShips)
    {
        if (!IsFairGame(*candidate, weight))
        {
            continue;
        }
        const float dsq = DistanceSquared(x, y, candidate->x, candidate->y);
        // At equal distances the fighter listed first wins.
        if (dsq < bestSq)
        {
            bestSq = dsq;
            best = candidate;
        }
    }
    // The target changes only on success. A seek range of 300 accepts a fighter 250 away, as 62500
    // < 90000.
    if (best != nullptr && bestSq < seekRangeSq)
    {
        target = best;
    }
}

void SIM_Limpet::Attach()
{
    VLT_ASSERT(target != nullptr);
    if (target == nullptr)
    {
        state = SIM_LimpetState::DRIFTING;
        return;
    }
    state = SIM_LimpetState::ATTACHED;
    x = target->x + attachOffsetX;
    y = target->y + attachOffsetY;
    // The state is already ATTACHED when the ship is told, and the hit is recorded only after
    // that.
    target->AttachLimpet(*this);
    launcher_->RecordHit();
    launcher_->AddStatEffect();
}

void SIM_Limpet::SetFree()
{
    state = SIM_LimpetState::FREE;
    target = nullptr;
    // Called last, when this limpet already reads FREE and has no target.
    launcher_->RefreshAutoTarget();
}

void SIM_Limpet::KnockOff()
{
    state = SIM_LimpetState::DRIFTING;
    speed = 0.0f;
    target = nullptr;
    // The first scan waits a full 100 ms, unlike after a launch, and the limpet heads for the
    // drift point it last picked.
    scanTimer = 0.0f;
    launchTimer = 0.0f;
}

void SIM_Limpet::ForgetShip(const SIM_Ship& other)
{
    if (target != &other)
    {
        return;
    }
    // An attached limpet goes with its ship, while a seeking one only loses its target and drifts
    // on.
    if (state == SIM_LimpetState::ATTACHED)
    {
        SetFree();
    }
    else
    {
        target = nullptr;
        if (state == SIM_LimpetState::SEEKING)
        {
            state = SIM_LimpetState::DRIFTING;
        }
    }
}
