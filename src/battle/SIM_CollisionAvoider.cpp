#include "battle/SIM_CollisionAvoider.h"

#include <algorithm>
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
        const SIM_CollisionAvoider* n = neighbours_[i];
        if (n == nullptr)
        {
            continue;
        }
        const float r2 = n->radius_ * n->radius_;
        const float dx = ship_.x - n->ship_.x;
        const float dy = ship_.y - n->ship_.y;
        const float d = dx * dx + dy * dy;
        if (d >= r2)
        {
            continue;
        }
        const float l = 1.0f - d / r2;
        weight_ += 0.25f * l;
        // Through the angle, so two ships on one point push apart along -x.
        const float angle = std::atan2(dy, dx == 0.0f && dy == 0.0f ? -1.0f : dx);
        vectors_[i] = {l * std::cos(angle), l * std::sin(angle)};
        avoidanceX_ += vectors_[i][0];
        avoidanceY_ += vectors_[i][1];
    }
}
