/*
 * Pushes a ship away from neighbours it has come too close to. Update drives it: at intervals
 * PickNeighbours fills up to four slots, and in each update Compute sums their pushes into the
 * avoidance vector and weight. Links run both ways, neighbours_ to the avoiders picked and
 * pickers_ back to those that picked this one. Both ends must change together, so that a destroyed
 * avoider can be cleared from its pickers.
 */
#include "battle/SIM_CollisionAvoider.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "battle/SIM_Battle.h"
#include "battle/SIM_Ship.h"

SIM_CollisionAvoider::SIM_CollisionAvoider(SIM_Ship& ship, SIM_AvoiderIndex& index)
    : index_(index), ship_(ship), radius_(ship.width)
{
    // Re-picks of different ships fall in different frames.
    timer = ship.GetBattle().GetRandom().Next() * 2000.0f;
    index_.Add(*this);
}

SIM_CollisionAvoider::~SIM_CollisionAvoider()
{
    for (SIM_CollisionAvoider* picker : pickers_)
    {
        for (std::size_t i = 0; i < picker->neighbours_.size(); ++i)
        {
            if (picker->neighbours_[i] == this)
            {
                picker->neighbours_[i] = nullptr;
                picker->vectors_[i] = {0.0f, 0.0f};
            }
        }
    }
    // Leaves the pickers_ lists of its own neighbours, whose destructors would otherwise write
    // through a pointer to this dead avoider.
    DropNeighbours();
    index_.Remove(*this);
}

void SIM_CollisionAvoider::DropNeighbours()
{
    for (std::size_t i = 0; i < neighbours_.size(); ++i)
    {
        if (neighbours_[i] != nullptr)
        {
            std::erase(neighbours_[i]->pickers_, this);
        }
        neighbours_[i] = nullptr;
        vectors_[i] = {0.0f, 0.0f};
    }
}

void SIM_CollisionAvoider::Update(float dt)
{
    timer += dt;
    if (timer > 2000.0f)
    {
        PickNeighbours();
    }
    Compute();
}

void SIM_CollisionAvoider::PickNeighbours()
{
    timer = 0.0f;
    DropNeighbours();
    // The first four in list order, not the nearest four.
    SIM_AvoiderIndex::Neighbours found{};
    const std::size_t count = index_.FindNeighbours(*this, found);
    for (std::size_t i = 0; i < count; ++i)
    {
        neighbours_[i] = found[i];
        found[i]->pickers_.push_back(this);
        // A fresh slot clears directionKnown, so a direction cached for the former neighbour is
        // not reused.
        slots_[i] = NeighbourSlot{};
        slots_[i].ship = &found[i]->ship_;
        slots_[i].radiusSquared = found[i]->radius_ * found[i]->radius_;
    }
}

void SIM_CollisionAvoider::Compute()
{
    avoidanceX_ = 0.0f;
    avoidanceY_ = 0.0f;
    weight_ = 0.0f;
    for (std::size_t i = 0; i < neighbours_.size(); ++i)
    {
        vectors_[i] = {0.0f, 0.0f};
        if (neighbours_[i] == nullptr)
        {
            continue;
        }
        NeighbourSlot& slot = slots_[i];
        const float r2 = slot.radiusSquared;
        const float dx = ship_.x - slot.ship->x;
        const float dy = ship_.y - slot.ship->y;
        const float d = dx * dx + dy * dy;
        // The neighbour's radius counts, not this ship's. A zero radius also leaves here, so the
        // division below has a nonzero divisor.
        if (d >= r2)
        {
            continue;
        }
        // Nearness runs from 0 at the radius to 1 at the centre: with radius 100 and distance 50,
        // 1 - 2500 / 10000 = 0.75, which adds 0.1875 to the weight. Four ships at distance 0 give
        // weight 1.
        const float l = 1.0f - d / r2;
        weight_ += 0.25f * l;
        // The same offset, to the bit, gives the same direction.
        if (!slot.directionKnown ||
            std::bit_cast<std::uint32_t>(dx) != std::bit_cast<std::uint32_t>(slot.dx) ||
            std::bit_cast<std::uint32_t>(dy) != std::bit_cast<std::uint32_t>(slot.dy))
        {
            // Through the angle, so two ships on one point push apart along -x.
            const float angle = std::atan2(dy, dx == 0.0f && dy == 0.0f ? -1.0f : dx);
            slot.cosine = std::cos(angle);
            slot.sine = std::sin(angle);
            slot.dx = dx;
            slot.dy = dy;
            slot.directionKnown = true;
        }
        vectors_[i] = {l * slot.cosine, l * slot.sine};
        avoidanceX_ += vectors_[i][0];
        avoidanceY_ += vectors_[i][1];
    }
}
