#pragma once
#include <array>
#include <cstdint>

#include "battle/SIM_AIState.h"
#include "battle/SIM_CommsMessageId.h"
#include "battle/SIM_ShipModule.h"

class SIM_CarrierModule;
class SIM_Fleet;
class SIM_FleetPositionIndex;
class SIM_Ship;
class SIM_ShipOrders;

// The AI that flies every ship in battle, the player's and the enemy's alike. A few times a
// second it reads the ship's standing orders and decides what the ship is doing (its state),
// which enemy it is after, where it goes and how hard it thrusts; the ship's movement does
// the flying and the weapons choose their own targets. It also brings damaged fighters home
// to a carrier, keeps ships in formation and escorts, and takes ships out of the fight when
// they are too damaged or have no weapon left. A module without a design slot, made by the
// ship for itself.
class SIM_TacticalModule : public SIM_ShipModule
{
public:
    explicit SIM_TacticalModule(SIM_ShipModuleType& type);

    void SlowUpdate(float dt) override;
    bool IsShownInGUI() const override { return false; }

    // Once, while the ship is built, with the ship's own copy of its orders (the ship keeps
    // it; the module lives exactly as long).
    virtual void SetOrders(SIM_ShipOrders* shipOrders);
    // When every ship of both fleets exists, and when the player edits the orders.
    void RefreshOrders();
    void ChooseState();
    void FightStep();
    // Whether the ship still has a working weapon (only ships that carry weapons can lose
    // them all).
    void UpdateDisarmed();
    void SetState(SIM_AIState newState);

    // The ship's first carrier module that still works and has supplies, or null.
    static SIM_CarrierModule* GetUsableCarrierModule(const SIM_Ship& ship);
    // The nearest ship of the own fleet with a usable carrier module, or null.
    SIM_Ship* FindNearestCarrier() const;
    // The best target, with or without the class filter of the attack orders.
    SIM_Ship* FindBestTarget(bool classFilter) const;
    // The attack priority of each class (cruiser, frigate, fighter).
    using Priorities = std::array<float, 3>;
    // The same answer two ways: walking the enemy fleet, or from the ship outward through the
    // fleet's position index.
    SIM_Ship* FindBestTargetByWalk(bool classFilter, const Priorities& priority) const;
    SIM_Ship* FindBestTargetOutward(const SIM_FleetPositionIndex& positions, bool classFilter,
                                    const Priorities& priority) const;
    // False when the ship is not a candidate; else its score (lower is better).
    bool ScoreTarget(const SIM_Ship& candidate, bool classFilter, const Priorities& priority,
                     float& score) const;
    void ClampToMap(float& x, float& y) const;
    // The other ship is being deleted.
    void ForgetShip(const SIM_Ship& other);

    float moveTimer = 0.0f;
    float stateTimer = 0.0f;
    float stateInterval = 200.0f;
    SIM_ShipOrders* orders = nullptr;
    float engageRange = 0.0f;
    float closeRange = 0.0f;
    SIM_AIState state = SIM_AIState::FIGHT;
    SIM_Ship* target = nullptr;
    SIM_Fleet* enemyFleet = nullptr;
    bool isFighter = false;
    bool inFormation = false;
    bool attackFighters = false;
    bool attackFrigates = false;
    bool attackCruisers = false;
    bool keepMoving = false;
    bool vulture = false;
    bool stickTogether = false;
    bool disarmed = false;
    SIM_Ship* carrier = nullptr;
    // 1 while a move order of the player is in force.
    std::int32_t orderedMove = 0;

private:
    // Steps 4 on of the fight step: keep or choose the target and place the ship in its band.
    void FightTargetPart();
    void ChooseTarget();
    void FormationStep();
    void RetreatStep();
    void SetRetreatDestination();
    void HeadForCarrier();
    void CarrierStep();
    void GetDockPoint(float& x, float& y) const;
    void SetDestination(float x, float y);
    // A crew line, for player ships only.
    void Say(SIM_CommsMessageId id, float priority) const;
};
