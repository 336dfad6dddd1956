#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "battle/SIM_AvoiderIndex.h"

class SIM_Ship;

// Keeps a ship (not a fighter) from flying through its neighbours: every 2000 ms of battle
// time it picks up to four ships within their own radius, and every frame turns their
// nearness into an avoidance vector and a weight that the ship's step blends in.
//
// The battle keeps every live avoider in creation order (SIM_AvoiderIndex, which also finds
// the neighbours). An avoider that dies takes itself out of each neighbour slot that holds
// it, so no avoider keeps a dangling neighbour.
class SIM_CollisionAvoider
{
public:
    SIM_CollisionAvoider(SIM_Ship& ship, SIM_AvoiderIndex& index);
    virtual ~SIM_CollisionAvoider();
    SIM_CollisionAvoider(const SIM_CollisionAvoider&) = delete;
    SIM_CollisionAvoider& operator=(const SIM_CollisionAvoider&) = delete;

    void Update(float dt);
    void PickNeighbours();
    void Compute();

    SIM_Ship& GetShip() const { return ship_; }
    float GetRadius() const { return radius_; }
    float GetWeight() const { return weight_; }
    float GetAvoidanceX() const { return avoidanceX_; }
    float GetAvoidanceY() const { return avoidanceY_; }
    const std::array<SIM_CollisionAvoider*, 4>& Neighbours() const { return neighbours_; }
    float timer = 0.0f;

private:
    friend class SIM_AvoiderIndex;

    // What the avoider keeps of each chosen neighbour: its ship and radius, read once at the
    // pick rather than through the neighbour every frame, and the direction of its push with
    // the offset it was worked out for, so ships that hold their places do not pay for the
    // trigonometry again.
    struct NeighbourSlot
    {
        const SIM_Ship* ship = nullptr;
        float radiusSquared = 0.0f;
        bool directionKnown = false;
        float dx = 0.0f;
        float dy = 0.0f;
        float cosine = 0.0f;
        float sine = 0.0f;
    };

    void DropNeighbours();

    SIM_AvoiderIndex& index_;
    // The index's bookkeeping: place in creation order, cell in its grid and the position
    // it was placed at.
    std::uint64_t order_ = 0;
    SIM_SpatialGrid<SIM_CollisionAvoider>::Key gridKey_;
    float placedX_ = 0.0f;
    float placedY_ = 0.0f;
    std::vector<SIM_CollisionAvoider*> pickers_;
    std::array<SIM_CollisionAvoider*, 4> neighbours_{};
    std::array<std::array<float, 2>, 4> vectors_{};
    std::array<NeighbourSlot, 4> slots_{};
    SIM_Ship& ship_;
    float radius_ = 0.0f;
    float avoidanceX_ = 0.0f;
    float avoidanceY_ = 0.0f;
    float weight_ = 0.0f;
};
