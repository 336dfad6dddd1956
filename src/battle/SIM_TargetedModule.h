#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/SIM_BattleView.h"
#include "battle/SIM_ShipModule.h"

class SIM_BattleRandom;
class SIM_Fleet;
class SIM_FleetPositionIndex;
class SIM_Missile;
class SIM_Ship;
class SIM_ShipOrders;
class SIM_ShipTargetData;
class SIM_TargetManager;
struct SIM_BattleFrame;

// The base of every module that points at something (all weapons and the aimed support
// modules): it picks a fire target (the player's ordered one, else the best enemy in range by
// the ship's standing orders, re-chosen every 2000 ms), charges towards the next shot, tells
// the weapon class when to Fire, and keeps the hit-chance and range-factor tables, the miss
// tallies, the staggered shots of further turrets and the turret angles the renderer draws.
//
// A weapon class derives from it and overrides Fire (calling this Fire first) and, when its
// further turrets fire staggered over the interval, Shoot (see ShootFromEveryTurret).
class SIM_TargetedModule : public SIM_ShipModule
{
public:
    static constexpr int kTurretSlots = 4;
    static constexpr float kRetargetInterval = 2000.0f;

    // Ineffective shots at one ship: a ship missed often is scored lower.
    struct MissTally
    {
        std::int32_t count = 0;
        float time = 0.0f;
        SIM_Ship* ship = nullptr;
    };
    // A shot of a further turret, fired when its delay has passed.
    struct DelayedShot
    {
        std::int32_t turretIndex = 0;
        SIM_Ship* target = nullptr;
        const SIM_ShipTargetData* aimPoint = nullptr;
        float delay = 0.0f;
        float elapsed = 0.0f;
    };

    // Orders may be null: such a module only fires at an ordered target.
    SIM_TargetedModule(SIM_ShipModuleType& type, SIM_ShipOrders* orders);
    ~SIM_TargetedModule() override;

    void Initialise() override;
    void SlowUpdate(float dt) override;
    // The fire cycle.
    void Update(const SIM_BattleFrame& frame) override;
    // Takes the starting draws (TakeStartingDraws) from the owner's battle first.
    void SetShip(SIM_Ship& owner) override;
    // The random start of the fire cycle and the target timers; a module owned by another
    // (a tractor's projector) takes them when its owner joins a ship.
    void TakeStartingDraws(SIM_BattleRandom& random);
    bool PausesWhenCloaked() const override { return pausesWhenCloaked && !fireWhileCloaked; }
    bool IsTargetedModule() const override { return true; }

    // charge / effective interval in 0..1; 0 without a target.
    virtual float GetChargeRatio() const;
    float GetStatusRatio() const override { return GetChargeRatio(); }
    // One shot leaving (x, y): aimed for the first turret's, cosmetic for the others'.
    virtual void Shoot(bool aimed, float fromX, float fromY) {}
    // The aimed shot from the first turret (or the module itself without hardpoints), and one
    // further shot per turret queued evenly over the fire interval.
    void ShootFromEveryTurret();
    // A queued turret shot: dropped when the target or aim point changed meanwhile.
    void FireDelayedShot(const DelayedShot& shot);
    // One shot's common part: charge spent, aim point advanced, next interval drawn.
    virtual void Fire();

    // Accuracy factor of a shot at that ship: tracking against its speed, times its size.
    float GetHitChance(const SIM_Ship& target) const;
    // For the records of the target's cloak and engines and the own ship's target boosters:
    // the share of a shot of this damage the cloak or the target's speed took away or the
    // boost added, on average (no draw).
    void BookHitChanceShares(const SIM_Ship& victim, float shotDamage) const;
    // The part of a shot the target dodged by its speed, booked on its engines by thrust.
    static void BookSpeedShares(const SIM_Ship& victim, float dodged);
    // The part of a shot that landed because a tractor beam held the target or limpets weighed
    // on it (the chance at its speed less the chance at the speed it would have without them),
    // booked evenly on the tractor modules and limpet launchers responsible.
    static void BookSlowdownShares(const SIM_Ship& victim, float shotDamage, float tracking,
                                   bool cloaked);
    // Damage factor by distance: 0.5 at 0, 1.0 at the optimum, 0.5 at the maximum and beyond.
    float GetRangeFactor(float distance) const;
    int GetTurretCount() const { return static_cast<int>(turretOffsets.size()); }
    bool HasEnemyInRange() const;
    void AcquireTarget(int pass);
    // The enemy ship that scores best for this weapon from (mx, my), by walking the enemy
    // fleet or through its position index (the same answer); null when none qualifies.
    SIM_Ship* ChooseTargetByWalk(int pass, bool filter, float mx, float my) const;
    SIM_Ship* ChooseTargetNear(const SIM_FleetPositionIndex& positions, int pass, bool filter,
                               float mx, float my) const;
    // False when the ship is not a candidate; else its score.
    bool ScoreCandidate(const SIM_Ship& candidate, int pass, bool filter, float mx, float my,
                        float& score) const;
    bool TryOrderedTarget();
    void OnTargetChanged(SIM_Ship* oldTarget);
    // The target's world position of the aim point.
    void UpdateAimWorldPoint();
    void SnapTurretsToAimPoint();
    // Turns the turrets towards the aim point at the tracking speed (or keeps the fade of a
    // destroyed turret going); the renderer draws them from these angles.
    void UpdateTurrets(const SIM_BattleFrame& frame);
    // A missile guard (point defence, ECM beam) keeps its turrets on the missile it holds, near
    // its own ship, or lets them turn back to the ship's heading when it holds none.
    void TrackHeldMissile(const SIM_Missile* missile, const SIM_BattleFrame& frame);
    void LoadSounds();
    std::string ChooseFireSound() const;
    // One of the module's fire sounds, played once at that world point on the bank (the
    // weapons' unless told), at full strength within nearDistance; nothing without one. The
    // playing sound (for StopBattleSound), -1 when none plays.
    int PlayFireSound(float x, float y, int bank = SIM_BattleView::kWeaponSounds,
                      float nearDistance = SIM_BattleView::kNearSound);
    void QueueDelayedShot(int turretIndex, float delay);
    // Each turret's time since it fired grows by the frame's battle time while it is at most
    // the limit (how long its muzzle blast shows); the drawing reads it, no rule does.
    void AgeSinceFired(float frameTime, float limit);
    void ProcessDelayedShots(const SIM_BattleFrame& frame);
    void AddMissTally(SIM_Ship& target);
    void ClearMissTally(const SIM_Ship& target);
    int GetMissTally(const SIM_Ship& target) const;
    void PurgeMissTally();
    void RecordShotFired();
    void RecordMiss(float damage);
    void RecordHit();
    // The world position of a turret hardpoint (index below the number of hardpoints).
    void GetTurretWorldPosition(int index, float& wx, float& wy) const;
    // Where a launched missile, torpedo or limpet sets out: the first hardpoint, or the module
    // itself when it has none.
    void GetLaunchPosition(float& wx, float& wy) const;
    // Forgets every pointer to the ship (it is being deleted).
    virtual void ForgetShip(const SIM_Ship& other);
    // The ship has no cloak, or its cloak is fully down: aimed beams and turrets show.
    bool ShipIsFullyVisible() const;

    SIM_TargetManager& GetFireTargetManager() const { return *fireTargetManager; }

    bool noFighterTargets = false;
    SIM_Ship* target = nullptr;
    const SIM_ShipTargetData* aimPoint = nullptr;
    float retargetTimer = 0.0f;
    float trackingSpeed = 0.0f;
    float baseTrackingSpeed = 0.0f;
    float maxRange = 0.0f;
    float maxRangeSq = 0.0f;
    float optimumRange = 0.0f;
    float minRange = 0.0f;
    float minRangeSq = 0.0f;
    float charge = 0.0f;
    float fireInterval = 0.0f;
    float shotInterval = 0.0f;
    bool autoTarget = true;
    SIM_ShipOrders* orders = nullptr;
    SIM_Fleet* enemyFleet = nullptr;
    float shieldPenetration = 0.0f;
    float armourPenetration = 0.0f;
    bool orderCoOperative = false;
    bool orderVulture = false;
    bool orderRescuer = false;
    bool orderRetaliate = false;
    bool isMissileModule = false;
    bool isShieldDisruptor = false;
    bool orderAttackFighters = false;
    bool orderAttackFrigates = false;
    bool orderAttackCruisers = false;
    float aimWorldX = 0.0f;
    float aimWorldY = 0.0f;
    float turretSize = 0.0f;
    std::array<float, kTurretSlots> turretAngle{};
    std::array<float, kTurretSlots> turretRelAngle{};
    float effectiveInterval = 0.0f;
    std::vector<MissTally> missTally;
    float tallyTimer = 0.0f;
    float turretFade = 1.0f;
    bool classFilter = true;
    bool hasSalvo = false;
    std::int32_t salvoSize = 0;
    float salvoInterval = 0.0f;
    std::int32_t salvoCount = 0;
    std::vector<DelayedShot> delayedShots;
    std::array<float, kTurretSlots> sinceFired{1000.0f, 1000.0f, 1000.0f, 1000.0f};
    std::vector<std::string> fireSounds;
    float fireSoundVolume = 0.0f;
    bool selected = false;
    std::unique_ptr<SIM_TargetManager> fireTargetManager;
    bool playerSelectable = true;
    bool fireWhileCloaked = false;

protected:
    // Sets the target and keeps the attackers lists right.
    void SetTarget(SIM_Ship* newTarget);

private:
    float ComputeEffectiveInterval() const;
    static bool IsCloakedShip(const SIM_Ship& victim);
    // The hit chance at that tracking speed, with or without the target's cloak.
    static float HitChanceWith(const SIM_Ship& victim, float tracking, bool cloaked);
    // The same for the ship moving at that speed.
    static float HitChanceAtSpeed(const SIM_Ship& victim, float speed, float tracking,
                                  bool cloaked);

    bool fireCycleValid_ = true;
};
