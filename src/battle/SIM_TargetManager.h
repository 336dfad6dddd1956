#pragma once
#include <vector>

#include "battle/SIM_TargetRecord.h"

class SIM_Ship;

// An ordered list of targets, the first being the current one: a ship's move or attack
// target (and, with the weapons, what a weapon fires at).
class SIM_TargetManager
{
public:
    enum class OwnerKind
    {
        SHIP = 1,
        MODULE = 2,
    };

    explicit SIM_TargetManager(SIM_Ship* ownerShip, OwnerKind kind = OwnerKind::SHIP)
        : ownerShip_(ownerShip), ownerKind_(kind)
    {
    }
    virtual ~SIM_TargetManager() = default;

    void ClearTargets() { targets_.clear(); }
    void SetTargetShip(SIM_Ship* ship);
    void SetTargetPoint(float x, float y);
    // Cancels a move order: drops a first point target.
    void ClearTargetPoint();
    // The first target's position (asserted to exist).
    void GetTargetPosition(float& x, float& y) const;
    void RemoveFirstTarget();
    // Drops a first target that is out of play or reached.
    void Update();
    // Drops every record of the ship (it is being deleted).
    void ForgetShip(const SIM_Ship& ship);

    const std::vector<SIM_TargetRecord>& Targets() const { return targets_; }
    bool Empty() const { return targets_.empty(); }

private:
    // A ship's move order is over: its AI flies on its own again.
    void EndOrderedMove();

    SIM_Ship* ownerShip_;
    OwnerKind ownerKind_;
    std::vector<SIM_TargetRecord> targets_;
};
