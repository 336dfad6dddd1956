/*
 * Runs one frame for the ships in battle: each ship moves, positions are settled, the buckets
 * whose time has come get their slow updates, and ships queued for removal are taken out last.
 * Ships are dealt to the buckets in turn, which spreads the slow work over frames. The buckets
 * hold plain pointers, so a ship must be forgotten here before it goes away.
 */
#include "battle/SIM_ShipUpdateScheduler.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_CollisionAvoider.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_Ship.h"

SIM_ShipUpdateScheduler::SIM_ShipUpdateScheduler(SIM_Battle& battle) : battle_(battle)
{
    ResetPhases();
}

void SIM_ShipUpdateScheduler::ResetPhases()
{
    for (int i = 0; i < kBucketCount; ++i)
    {
        // Staggered starts keep the buckets from all coming due on the same frame.
        buckets[i].accumulator = 20.0f * static_cast<float>(i);
    }
}

void SIM_ShipUpdateScheduler::Update(const SIM_BattleFrame& frame)
{
    std::vector<SIM_Ship*>& inBattle = battle_.ShipsInBattle();
    SIM_AvoiderIndex& avoiders = battle_.Avoiders();
    avoiders.BeginShipUpdates();
    // The size is read again at each step, so a ship appended during another's update is still
    // reached in this pass.
    for (std::size_t i = 0; i < inBattle.size(); ++i)
    {
        inBattle[i]->Update(frame);
        // Later ships' neighbour lookups see where this one went.
        if (SIM_CollisionAvoider* avoider = inBattle[i]->GetCollisionAvoider())
        {
            avoiders.ShipStepped(*avoider);
        }
    }
    avoiders.EndShipUpdates();
    // No ship moves again before the drawing pass is over: target searches may use the
    // fleets' position indexes.
    battle_.SettlePositions();
    for (int i = 0; i < kBucketCount; ++i)
    {
        UpdateBucket(i, frame.frameTime);
    }
    // Removal waits until here so that no ship leaves a list while it is being walked.
    std::vector<SIM_Ship*>& queue = battle_.RemovalQueue();
    for (std::size_t i = 0; i < queue.size(); ++i)
    {
        SIM_Ship* ship = queue[i];
        Forget(*ship);
        std::erase(inBattle, ship);
        if (ship->fleet != nullptr)
        {
            ship->fleet->UnlistShip(*ship);
        }
    }
    queue.clear();
}

void SIM_ShipUpdateScheduler::UpdateBucket(int index, float dt)
{
    SIM_UpdateBucket& bucket = buckets[index];
    bucket.accumulator += dt;
    if (bucket.accumulator <= kSlowInterval)
    {
        return;
    }
    for (std::size_t i = 0; i < bucket.ships.size(); ++i)
    {
        bucket.ships[i]->SlowUpdate(bucket.accumulator);
    }
    while (bucket.accumulator > kSlowInterval)
    {
        bucket.accumulator -= kSlowInterval;
    }
}

void SIM_ShipUpdateScheduler::AddShip(SIM_Ship& ship)
{
    buckets[nextBucket].ships.push_back(&ship);
    ship.SetUpdateBucket(nextBucket);
    nextBucket = (nextBucket + 1) % kBucketCount;
}

void SIM_ShipUpdateScheduler::Rebuild()
{
    for (SIM_UpdateBucket& bucket : buckets)
    {
        bucket.ships.clear();
    }
    // Starting from bucket 0 again makes the assignment depend only on the sequence of ships in
    // battle; the accumulators are left alone.
    nextBucket = 0;
    for (SIM_Ship* ship : battle_.ShipsInBattle())
    {
        AddShip(*ship);
    }
}

void SIM_ShipUpdateScheduler::Forget(const SIM_Ship& ship)
{
    for (SIM_UpdateBucket& bucket : buckets)
    {
        // Searches every bucket instead of relying on the ship's stored number. The others keep
        // their places, so bucket sizes can drift apart until a rebuild.
        std::erase(bucket.ships, &ship);
    }
}
