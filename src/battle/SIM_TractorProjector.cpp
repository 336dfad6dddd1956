/*
 * Holds one enemy ship at a time for a tractor module. SlowUpdate drives a two-state cycle: idle,
 * it recharges and then calls SearchForTarget, which passes its choice to StartHold; holding, it
 * spends power until Release puts it back to idle. Update only follows the held ship for drawing.
 * The state and the target pointer change together, and the held ship keeps its own list of beams,
 * so a hold must end through Release, ForgetShip or the destructor. Initialise has to run after
 * the parent module has its ship.
 */
#include "battle/SIM_TractorProjector.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_TargetManager.h"
#include "battle/SIM_TractorModule.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"

namespace
{
constexpr float kSearchInterval = 1000.0f;

// The player's ordered ship, when the first record of the manager names one.
SIM_Ship* OrderedShip(const SIM_TargetManager& manager)
{
    // Emptiness is tested first because front() on an empty list is undefined.
    if (manager.Empty() || manager.Targets().front().kind != SIM_TargetRecord::Kind::SHIP)
    {
        return nullptr;
    }
    return manager.Targets().front().ship;
}
} // namespace

SIM_TractorProjector::SIM_TractorProjector(SIM_ShipModuleType& moduleType,
                                           SIM_TractorModule& parent)
    : SIM_TargetedModule(moduleType, nullptr), parentModule_(&parent)
{
    const GIniSection& config = moduleType.GetConfig();
    beamWeight = config.GetFloat("beamweight", 0.0f);
    beamPower = config.GetFloat("beampower", 0.0f);
    // A new projector starts fully charged and can search without recharging first.
    power = beamPower;
    powerUsage = config.GetFloat("powerusage", 0.0f);
    powerRecharge = config.GetFloat("powerrecharge", 0.0f);
    // Tractors reach as far as their data says, whatever the scenario does to guns.
    maxRange = config.GetFloat("range", 0.0f);
    maxRangeSq = maxRange * maxRange;
    rangeSq = maxRangeSq;
}

SIM_TractorProjector::~SIM_TractorProjector()
{
    // The held ship still lists this beam, so the beam takes itself off before it goes. While the
    // battle is resetting the target is not touched.
    if (target != nullptr && ship != nullptr && !ship->GetBattle().IsResetting())
    {
        target->RemoveTractorBeam(*this);
    }
}

void SIM_TractorProjector::Initialise()
{
    // The constructor hands the base class no ship, so it is taken from the parent here, and the
    // enemy fleet follows from it. Without a fleet the projector can still take an ordered ship
    // but finds none by itself.
    ship = parentModule_->ship;
    VLT_ASSERT(ship != nullptr);
    opposingFleet = ship != nullptr && ship->fleet != nullptr ? ship->fleet->enemy : nullptr;
}

void SIM_TractorProjector::ApplyAnomalies()
{
    if (ship != nullptr && IsDisabledByScenario(SIM_AnomalyFlag::TRACTOR_INOPERABLE))
    {
        enabled = false;
    }
}

float SIM_TractorProjector::GetChargeRatio() const
{
    // A beam power of zero gives 0 instead of a division by zero.
    return beamPower > 0.0f ? std::clamp(power / beamPower, 0.0f, 1.0f) : 0.0f;
}

void SIM_TractorProjector::SlowUpdate(float dt)
{
    if (!enabled || ship == nullptr)
    {
        return;
    }
    SIM_TargetManager& orders = parentModule_->GetFireTargetManager();
    // An order for a ship that has left play is dropped before the search, which then chooses for
    // itself again.
    if (SIM_Ship* ordered = OrderedShip(orders); ordered != nullptr && ordered->IsOutOfPlay())
    {
        orders.ClearTargets();
    }
    if (tractorState == SIM_TractorState::IDLE)
    {
        // The shock stops both recharging and searching, but this test is reached only when idle,
        // so a hold already begun goes on.
        if (ship->ecmShocked)
        {
            return;
        }
        if (power < beamPower)
        {
            // The cap makes the power exactly equal to beamPower, which is what lets the next call
            // pass the test above. At 0.05 per ms and a dt of 100, each call adds 5, so a full
            // power of 100 takes 20 calls from empty.
            power = std::min(power + powerRecharge * dt, beamPower);
            return;
        }
        acquireTimer += dt;
        // The comparison is strict: with a dt of 100 the tenth call reaches 1000 and waits, and
        // the eleventh searches.
        if (acquireTimer > kSearchInterval)
        {
            acquireTimer = 0.0f;
            SearchForTarget();
        }
        return;
    }
    VLT_ASSERT(target != nullptr);
    if (target == nullptr)
    {
        tractorState = SIM_TractorState::IDLE;
        return;
    }
    // Holding drains power without recharging it. After a hold that ends early the rest is kept,
    // but the power must be full again before the next search.
    power -= powerUsage * dt;
    if (power <= 0.0f)
    {
        power = 0.0f;
        Release();
        return;
    }
    // Both sides are squared distances, so no square root is needed. The distance runs between the
    // two ships' centres, not from the turret.
    if (target->IsOutOfPlay() ||
        DistanceSquared(ship->x, ship->y, target->x, target->y) > rangeSq ||
        parentModule_->healthRatio <= 0.0f)
    {
        Release();
    }
}

void SIM_TractorProjector::SearchForTarget()
{
    float mx = 0.0f;
    float my = 0.0f;
    parentModule_->GetWorldPosition(mx, my);
    if (SIM_Ship* ordered = OrderedShip(parentModule_->GetFireTargetManager()))
    {
        // An ordered ship that is docked, warping, retreated or too far away is passed over, and
        // the search below picks another.
        if (!ordered->docked && ordered->state != SIM_ShipState::WARPING &&
            ordered->state != SIM_ShipState::RETREATED &&
            DistanceSquared(mx, my, ordered->x, ordered->y) <= rangeSq)
        {
            StartHold(*ordered);
            return;
        }
    }
    if (target != nullptr)
    {
        Release();
    }
    if (opposingFleet == nullptr)
    {
        return;
    }
    SIM_Ship* best = nullptr;
    // With the weights below, this start value also limits how far away a candidate may be. For a
    // range of 1000, a free fighter counts up to 1000, a fighter held by another module to about
    // 707, and a larger ship held by another module to 500.
    float bestValue = 2.0f * rangeSq;
    for (SIM_Ship* candidate : opposingFleet->liveShips)
    {
        if (candidate->docked || candidate->state == SIM_ShipState::WARPING ||
            candidate->state == SIM_ShipState::RETREATED || candidate->IsDecoy())
        {
            continue;
        }
        float value = DistanceSquared(ship->x, ship->y, candidate->x, candidate->y);
        if (value > rangeSq)
        {
            continue;
        }
        if (!candidate->tractorBeams.empty())
        {
            // One tractor module never holds a ship twice; others' holds count against it.
            if (candidate->IsHeldByTractor(*parentModule_))
            {
                continue;
            }
            value *= 4.0f;
        }
        if (!candidate->IsFighter())
        {
            // A free larger ship at 300 scores 90000 * 2 = 180000 and loses to a free fighter at
            // 400, which scores 160000.
            value *= 2.0f;
        }
        if (value < bestValue)
        {
            bestValue = value;
            best = candidate;
        }
    }
    if (best != nullptr)
    {
        StartHold(*best);
    }
}

void SIM_TractorProjector::StartHold(SIM_Ship& held)
{
    tractorState = SIM_TractorState::HOLDING;
    target = &held;
    aimPoint = nullptr;
    aimWorldX = held.x;
    aimWorldY = held.y;
    // Registers the beam with the held ship; Release takes it off the same list.
    held.AddTractorBeam(*this);
    parentModule_->AddStatEffect();
    beamScroll = 0.0f;
    if (ship->playerShip)
    {
        ship->Say(SIM_CommsMessageId::COM_TRACTORATTACHED, 0.4f);
    }
}

void SIM_TractorProjector::Release()
{
    if (target != nullptr)
    {
        // The beam leaves the ship's list while the pointer is still set; after the lines below
        // the ship could no longer be reached. Calling this without a target does no more than
        // reset the state.
        target->RemoveTractorBeam(*this);
    }
    acquireTimer = 0.0f;
    tractorState = SIM_TractorState::IDLE;
    target = nullptr;
}

void SIM_TractorProjector::Update(const SIM_BattleFrame& frame)
{
    if (!enabled || ship == nullptr || !ShipIsFullyVisible())
    {
        return;
    }
    if (tractorState != SIM_TractorState::HOLDING || target == nullptr)
    {
        return;
    }
    aimWorldX = target->x;
    aimWorldY = target->y;
    SnapTurretsToAimPoint();
    beamScroll += frame.frameTime;
    if (beamScroll / 1000.0f > 1.0f)
    {
        // Subtracting instead of zeroing keeps the remainder: 1010 becomes 10, so the texture does
        // not jump.
        beamScroll -= 1000.0f;
    }
}

void SIM_TractorProjector::ForgetShip(const SIM_Ship& other)
{
    if (target == &other)
    {
        // The ship is being deleted: its list goes with it.
        target = nullptr;
        tractorState = SIM_TractorState::IDLE;
        acquireTimer = 0.0f;
    }
    SIM_TargetedModule::ForgetShip(other);
}
