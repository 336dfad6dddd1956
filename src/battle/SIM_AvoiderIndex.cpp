#include "battle/SIM_AvoiderIndex.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_CollisionAvoider.h"
#include "battle/SIM_Ship.h"

namespace
{
// The avoider test of the walk, written once so the grid can never test differently: the
// other ship lies within the other avoider's own radius of this ship.
bool Within(float otherX, float otherY, float otherRadius, float x, float y)
{
    const float dx = otherX - x;
    const float dy = otherY - y;
    return dx * dx + dy * dy < otherRadius * otherRadius;
}
} // namespace

void SIM_AvoiderIndex::Layout(float mapWidth, float mapHeight)
{
    grid_.Layout(mapWidth, mapHeight, kCellSize);
    stale_ = true;
    maxRadius_ = 0.0f;
    for (const SIM_CollisionAvoider* avoider : all_)
    {
        maxRadius_ = std::max(maxRadius_, avoider->GetRadius());
    }
}

void SIM_AvoiderIndex::Add(SIM_CollisionAvoider& avoider)
{
    avoider.order_ = nextOrder_++;
    all_.push_back(&avoider);
    maxRadius_ = std::max(maxRadius_, avoider.GetRadius());
    const SIM_Ship& ship = avoider.GetShip();
    grid_.Insert(avoider, avoider.gridKey_, avoider.order_, ship.x, ship.y);
    avoider.placedX_ = ship.x;
    avoider.placedY_ = ship.y;
    // Its ship is placed after it is built: the next lookup takes every position afresh.
    stale_ = true;
}

void SIM_AvoiderIndex::Remove(SIM_CollisionAvoider& avoider)
{
    grid_.Remove(avoider.gridKey_);
    std::erase(all_, &avoider);
}

void SIM_AvoiderIndex::BeginShipUpdates()
{
    inShipUpdates_ = true;
}

void SIM_AvoiderIndex::EndShipUpdates()
{
    inShipUpdates_ = false;
}

void SIM_AvoiderIndex::ShipStepped(SIM_CollisionAvoider& avoider)
{
    const SIM_Ship& ship = avoider.GetShip();
    // Written so that a position that is not a number is always placed again.
    if (!stale_ && !(std::abs(ship.x - avoider.placedX_) <= kSlack &&
                     std::abs(ship.y - avoider.placedY_) <= kSlack))
    {
        Refresh(avoider);
    }
}

void SIM_AvoiderIndex::Refresh(SIM_CollisionAvoider& avoider)
{
    const SIM_Ship& ship = avoider.GetShip();
    grid_.Move(avoider.gridKey_, ship.x, ship.y);
    avoider.placedX_ = ship.x;
    avoider.placedY_ = ship.y;
}

void SIM_AvoiderIndex::RefreshAll()
{
    for (SIM_CollisionAvoider* avoider : all_)
    {
        Refresh(*avoider);
    }
}

std::size_t SIM_AvoiderIndex::FindNeighbours(const SIM_CollisionAvoider& avoider, Neighbours& out)
{
    ++lookups_;
    switch (lookup_)
    {
    case Lookup::BRUTE_FORCE:
        return FindNeighboursBruteForce(avoider, out);
    case Lookup::GRID:
        return FindNeighboursInGrid(avoider, out);
    case Lookup::CHECKED:
        break;
    }
    Neighbours fromGrid{};
    const std::size_t inGrid = FindNeighboursInGrid(avoider, fromGrid);
    const std::size_t count = FindNeighboursBruteForce(avoider, out);
    if (inGrid != count || fromGrid != out)
    {
        ++mismatches_;
    }
    return count;
}

std::size_t SIM_AvoiderIndex::FindNeighboursBruteForce(const SIM_CollisionAvoider& avoider,
                                                       Neighbours& out) const
{
    out.fill(nullptr);
    const SIM_Ship& ship = avoider.GetShip();
    std::size_t count = 0;
    for (SIM_CollisionAvoider* other : all_)
    {
        if (count == out.size())
        {
            break;
        }
        if (other != &avoider &&
            Within(other->GetShip().x, other->GetShip().y, other->GetRadius(), ship.x, ship.y))
        {
            out[count++] = other;
        }
    }
    return count;
}

std::size_t SIM_AvoiderIndex::FindNeighboursInGrid(const SIM_CollisionAvoider& avoider,
                                                   Neighbours& out)
{
    // Every position afresh outside the ships' updates (anything may have moved a ship) and
    // after avoiders were added; within the updates each ship's cell follows it as it steps.
    if (!inShipUpdates_ || stale_)
    {
        RefreshAll();
        stale_ = false;
    }
    out.fill(nullptr);
    const SIM_Ship& ship = avoider.GetShip();
    const float x = ship.x;
    const float y = ship.y;
    // The (up to) four candidates lowest in list order, kept sorted by that order.
    std::array<std::uint64_t, kNeighbourCount> orders{};
    std::size_t count = 0;
    grid_.ForEachNear(
        x, y, maxRadius_ + kSlack,
        [&](const Grid::Entry& entry)
        {
            SIM_CollisionAvoider* other = entry.item;
            if (other == &avoider ||
                (count == kNeighbourCount && entry.order > orders[count - 1]) ||
                !Within(other->GetShip().x, other->GetShip().y, other->GetRadius(), x, y))
            {
                return;
            }
            std::size_t at = count < kNeighbourCount ? count : count - 1;
            while (at > 0 && orders[at - 1] > entry.order)
            {
                orders[at] = orders[at - 1];
                out[at] = out[at - 1];
                --at;
            }
            orders[at] = entry.order;
            out[at] = other;
            count = std::min(count + 1, kNeighbourCount);
        });
    return count;
}
