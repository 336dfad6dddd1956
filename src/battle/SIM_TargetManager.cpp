/*
 * Keeps a list of targets whose front record is the current one. Setting a ship or a point
 * replaces the whole list, and Update drops the front record once its ship is out of play or its
 * point is reached. When a ship's point order ends by arrival or cancel, EndOrderedMove clears the
 * orderedMove flag of its tactical module.
 */
#include "battle/SIM_TargetManager.h"

#include <algorithm>

#include "battle/SIM_Ship.h"
#include "battle/SIM_TacticalModule.h"
#include "engine/ErrorFunctions.h"

void SIM_TargetManager::SetTargetShip(SIM_Ship* ship)
{
    ClearTargets();
    if (ship != nullptr)
    {
        targets_.push_back(SIM_TargetRecord{SIM_TargetRecord::Kind::SHIP, ship, 0.0f, 0.0f});
    }
}

void SIM_TargetManager::SetTargetPoint(float x, float y)
{
    VLT_ASSERT(ownerShip_ != nullptr);
    ClearTargets();
    targets_.push_back(SIM_TargetRecord{SIM_TargetRecord::Kind::POINT, nullptr, x, y});
}

void SIM_TargetManager::ClearTargetPoint()
{
    // A ship record at the front is left alone, so cancelling a move does not cancel an attack.
    if (!targets_.empty() && targets_.front().kind == SIM_TargetRecord::Kind::POINT)
    {
        targets_.erase(targets_.begin());
        EndOrderedMove();
    }
}

void SIM_TargetManager::GetTargetPosition(float& x, float& y) const
{
    VLT_ASSERT(!targets_.empty());
    if (targets_.empty())
    {
        return;
    }
    const SIM_TargetRecord& first = targets_.front();
    x = first.kind == SIM_TargetRecord::Kind::SHIP ? first.ship->x : first.x;
    y = first.kind == SIM_TargetRecord::Kind::SHIP ? first.ship->y : first.y;
}

void SIM_TargetManager::RemoveFirstTarget()
{
    if (!targets_.empty())
    {
        targets_.erase(targets_.begin());
    }
}

void SIM_TargetManager::Update()
{
    if (targets_.empty())
    {
        return;
    }
    const SIM_TargetRecord& first = targets_.front();
    if (first.kind == SIM_TargetRecord::Kind::SHIP)
    {
        if (first.ship->IsOutOfPlay())
        {
            RemoveFirstTarget();
        }
        return;
    }
    // Fighters never reach a point this way: only a new order or a cancel ends theirs.
    if (ownerKind_ == OwnerKind::SHIP && ownerShip_ != nullptr && !ownerShip_->IsFighter())
    {
        const float dx = ownerShip_->x - first.x;
        const float dy = ownerShip_->y - first.y;
        // Compares squares, so 1024 means closer than 32 units: 20 across and 24 down gives 976
        // and counts as reached.
        if (dx * dx + dy * dy < 1024.0f)
        {
            RemoveFirstTarget();
            EndOrderedMove();
        }
    }
}

void SIM_TargetManager::EndOrderedMove()
{
    // A module's manager has no AI to release, and a ship may have no tactical module.
    if (ownerKind_ == OwnerKind::SHIP && ownerShip_ != nullptr &&
        ownerShip_->tacticalModule != nullptr)
    {
        ownerShip_->tacticalModule->orderedMove = 0;
    }
}

void SIM_TargetManager::ForgetShip(const SIM_Ship& ship)
{
    // Searches the whole list, since a record further back would otherwise come to the front later
    // with a dangling pointer.
    std::erase_if(targets_, [&](const SIM_TargetRecord& record)
                  { return record.kind == SIM_TargetRecord::Kind::SHIP && record.ship == &ship; });
}
