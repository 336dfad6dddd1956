#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/SIM_CommsMessageId.h"
#include "battle/SIM_MapObject.h"
#include "battle/SIM_ModuleDamage.h"
#include "battle/SIM_ShipCombatStats.h"
#include "battle/SIM_ShipState.h"
#include "battle/SIM_TargetManager.h"
#include "data/SIM_ShipClass.h"
#include "engine/GSlotPool.h"

class SIM_Battle;
class SIM_CamoflageShieldModule;
class SIM_CarrierModule;
class SIM_CollisionAvoider;
class SIM_DrawnShip;
class SIM_FighterSquadron;
class SIM_Limpet;
class SIM_Missile;
class SIM_Fleet;
class SIM_RadiationManager;
class SIM_Race;
class SIM_Shield;
class SIM_ShipDesign;
class SIM_ShipModule;
class SIM_ShieldSupportBeam;
class SIM_ShipOrders;
class SIM_ShipTargetData;
class SIM_TargetedModule;
class SIM_TacticalModule;
class SIM_TargetPainterModule;
class SIM_TractorModule;
class SIM_TractorProjector;
struct SIM_DamageEvent;

// One ship in battle: built from a design with one module per filled slot plus its AI
// module, it moves and turns every frame, gives its modules a slow update every 200 ms of
// battle time from its scheduler group, and is drawn (or stepped headless) through its
// drawn ship. Owned by its battle; deleting it removes it from every list that names it.
class SIM_Ship : public SIM_MapObject
{
public:
    struct Push
    {
        float dx = 0.0f;
        float dy = 0.0f;
    };
    // What the ship's aimed modules did a millisecond of battle while not ECM shocked:
    // damage dealt (with the hits their help gave) and damage kept off their side.
    struct AimedRate
    {
        float dealt = 0.0f;
        float kept = 0.0f;
    };
    using Handle = GSlotPool<SIM_Ship>::Handle;

    explicit SIM_Ship(SIM_Battle& battle);
    ~SIM_Ship() override;
    SIM_Ship(const SIM_Ship&) = delete;
    SIM_Ship& operator=(const SIM_Ship&) = delete;

    void SetAngle(float degrees) override;
    // The module pass: every per-frame module's PreUpdate, then every one's Update.
    void Render(const SIM_BattleFrame& frame) override;
    virtual bool IsDecoy() const { return false; }
    virtual void SlowUpdate(float dt);
    virtual void Update(const SIM_BattleFrame& frame);

    void SetFleet(SIM_Fleet& fleet);
    void InitFromDesign(SIM_ShipDesign& design, std::unique_ptr<SIM_ShipOrders> orders);
    void AddModule(const struct SIM_DesignSlot* slot, std::unique_ptr<SIM_ShipModule> module,
                   bool perFrame);
    // A module of the slot's type on a ship already built, set up exactly as building from a
    // design sets up each module (hull bonus, anomalies, stacking, shield), stats recounted.
    SIM_ShipModule& AddModuleOfType(const struct SIM_DesignSlot& slot);
    // Damage carried from an earlier battle: each listed slot's module is damaged down to
    // its health (through Damage, so a module at 0 is destroyed); a slot without a module
    // is skipped with a warning. A ship left below full health shows the damage on its drawn
    // ship from the start.
    void ApplyCarriedDamage(const std::vector<SIM_ModuleDamage>& damage);
    void RecalculateStats();
    void SetUpdateBucket(int bucket);
    SIM_ShipModule* GetModuleInSlot(int slotIndex) const;

private:
    SIM_ShipModule& BuildSlotModule(const struct SIM_DesignSlot& slot);

public:
    void UpdateMovement(const SIM_BattleFrame& frame);
    void TurnTowards(float desiredHeading, float f);
    void UpdateSpeed(float f);
    // One step of a speed towards the wanted one, never below standing still.
    static float SteppedSpeed(float current, float wanted, float step);
    void LeaveBattlefield();
    void AddPush(float angle, float force);
    void ApplyShockwave(float strength, float px, float py);
    void RefreshAttackClassFlag();
    // An ECM hit: shocks the ship with a chance of strength / ECM shield resistance (at
    // least 0.02); returns whether it did. The shocker, when named, books the damage the
    // ship's silenced modules would have dealt (the battle's records only).
    bool ApplyECMShock(float duration, float strength, SIM_ShipModule* shocker = nullptr);
    // So far in the battle; a shock silences exactly these modules.
    AimedRate AimedRateUnshocked() const;
    void AddAttacker(SIM_Ship& attacker);
    void UpdateThreat();
    void LocalToWorld(float localX, float localY, float& worldX, float& worldY) const;

    // Every hit, from any weapon, blast or projectile: through the shield (unless
    // ignoreShields), the armour, and last the hull's modules. The source module may be null
    // (blasts); the hit point is the hull damage point the hit lands on (may be null), the
    // direction a unit vector along the hit. True when hull damage was dealt, false when the
    // shield or the armour stopped the whole shot. A blast without a source may name the
    // module whose record books the damage (bookedTo); it changes nothing else.
    virtual bool TakeDamage(SIM_ShipModule* source, float damage, float armourPenetration,
                            float shieldPenetration, const SIM_ShipTargetData* hitPoint,
                            float directionX, float directionY, bool ignoreShields,
                            SIM_ShipModule* bookedTo = nullptr);
    // What one armour module leaves of a hit; lucky is set when a shot too weak for the
    // armour got through by chance (3 in 100).
    float ArmourAbsorb(SIM_DamageEvent& event, SIM_Ship* attacker, float damage,
                       float armourPenetration, const SIM_ShipTargetData* hitPoint, bool& lucky);
    // Hull damage dealt to randomly drawn modules until it is used up or the ship dies.
    void DamageModules(float damage);
    // Starts the ship's destruction when its modules' hit points are gone; true when the
    // ship is out of play.
    bool CheckDestroyed();
    void ResetRepairTimers();
    // The hull damage point at the cursor (null for a hull without any); the cursor moves on.
    const SIM_ShipTargetData* NextDamagePoint();
    // Made on first use.
    SIM_RadiationManager& GetRadiationManager();
    // The nearest live missile of the other side that is still flying at a ship, or null.
    SIM_Missile* FindNearestEnemyMissile() const;
    // The same search; decoyPassedOver tells whether the nearest missile it would have
    // taken without the scanner was a harmless decoy the scanner passed over (for the
    // scanner's record only).
    SIM_Missile* FindNearestEnemyMissile(bool& decoyPassedOver) const;
    // A weapon module was destroyed or repaired: the AI rechecks whether any weapon works.
    void UpdateDisarmed();
    // A crew line on the battle's comms (player ships only, checked by the callers).
    void Say(SIM_CommsMessageId id, float priority) const;
    // Tractor beams: each holding projector slows the ship by its weight x its module's
    // health over the ship's mass (at most to a standstill).
    void AddTractorBeam(SIM_TractorProjector& beam);
    void RemoveTractorBeam(SIM_TractorProjector& beam);
    // A projector of that tractor module holds the ship.
    bool IsHeldByTractor(const SIM_TractorModule& module) const;
    void UpdateTractorSlowdown();
    // Limpets: an attached limpet adds its weight to the ship's mass.
    void AttachLimpet(SIM_Limpet& limpet);
    // Every attached limpet is shaken loose and drifts again.
    void KnockOffLimpets();
    // Every attached limpet is free for its launcher again (the ship left play).
    void ReleaseLimpets();
    // A limpet no longer on the ship (freed, or its launcher is gone) leaves the list.
    void DetachLimpet(SIM_Limpet& limpet);
    // The attached limpets follow the ship; those whose ship left play come free.
    void UpdateAttachedLimpets(const SIM_BattleFrame& frame);
    // The one shield-support beam feeding this ship's shield.
    void SetSupportedBy(SIM_ShieldSupportBeam& beam);
    void ClearSupportedBy(const SIM_ShieldSupportBeam& beam);
    // The ship stops holding and feeding others (it leaves play or warps out), so no other
    // ship stays slowed or spoken for by a beam that no longer runs.
    void StopProjecting();
    // Fit to keep a squadron's formation: in play, not slowed by a tractor beam, no limpets
    // mass, undamaged, and its AI fighting.
    bool CanKeepFormation() const;
    // The cloak comes up or drops: the modules that pause while cloaked stop or go on.
    void PauseModulesForCloak();
    void ResumeModulesAfterCloak();
    // Integrity 0, out of play, and every module's destroyed step run.
    void DestroyAllModules();
    void SetSelected(bool isSelected) { selected = isSelected; }
    // Player commands (direct control). The weapons that take manual targets get the ship as
    // their only fire target: all of them, or those listed (by index in targetedModules;
    // without a target the listed ones choose their own again). A weapon keeps firing at an
    // ordered ship whenever it is in range, and chooses for itself meanwhile.
    void SetFireTarget(SIM_Ship& target);
    void SetFireTargetForWeapons(SIM_Ship* target, const std::vector<std::int32_t>& weapons);
    // Every weapon drops its fire order.
    void ClearWeaponTargets();
    // Some weapon holds a fire order at a ship.
    bool HasFireTarget() const;
    // The weapons the player selected, as indexes in targetedModules.
    std::vector<std::int32_t> SelectedWeapons() const;
    // Selects every weapon of the weapon's type that takes manual targets; or none.
    void SelectWeaponsOfType(const SIM_TargetedModule& weapon);
    void DeselectWeapons();

    // Destruction in two steps: the ship starts dying (out of play), and its drawn ship
    // destroys it when the break-up is over; a ship that is not a fighter then hurts its
    // neighbours with its explosion.
    void BeginDestruction();
    void Destroy();

    // Forgets every pointer to the other ship (it is being deleted).
    void ForgetShip(const SIM_Ship& other);

    bool IsOutOfPlay() const { return outOfPlay; }
    bool IsFighter() const;
    SIM_ShipClass GetHullClass() const;
    SIM_Battle& GetBattle() const { return battle_; }
    SIM_Fleet* GetFleet() const { return fleet; }
    SIM_DrawnShip& GetDrawnShip() const { return *drawnShip; }
    SIM_TargetManager& GetTargetManager() { return targetManager; }
    SIM_CollisionAvoider* GetCollisionAvoider() const { return collisionAvoider.get(); }
    SIM_ShipOrders& GetOrders() const { return *orders; }
    Handle GetHandle() const { return handle_; }
    void SetHandle(Handle handle) { handle_ = handle; }

    float size = 0.0f;
    // The layer of the battle's drawing pass as the drawn ship last settled it, kept here so
    // the pass learns it without visiting every drawn ship twice a frame.
    int drawLayer = 1;
    std::vector<std::unique_ptr<SIM_ShipModule>> modules;
    std::vector<SIM_ShipModule*> perFrameModules;
    // The modules that aim (weapons and the aimed support modules), in slot order.
    std::vector<SIM_TargetedModule*> targetedModules;
    std::vector<SIM_ShipModule*> armourModules;
    std::vector<SIM_ShipModule*> repairModules;
    std::vector<SIM_ShipModule*> shieldModules;
    SIM_CamoflageShieldModule* cloakModule = nullptr;
    SIM_TacticalModule* tacticalModule = nullptr;
    float cosHeading = 1.0f;
    float sinHeading = 0.0f;
    float ecmShockTime = 0.0f;
    bool ecmShocked = false;
    // For the battle's records only: who shocked the ship last, and its time in play unshocked.
    SIM_ShipModule* ecmShocker = nullptr;
    float timeUnshocked = 0.0f;
    std::unique_ptr<SIM_CollisionAvoider> collisionAvoider;
    SIM_ShipDesign* design = nullptr;
    SIM_Fleet* fleet = nullptr;
    std::string name;
    std::int32_t shipid = -1;
    int updateBucket = -1;
    float integrity = 1.0f;
    float speed = 0.0f;
    float throttle = 1.0f;
    float acceleration = 0.025f;
    float destinationX = 0.0f;
    float destinationY = 0.0f;
    bool movingToDestination = false;
    float maxSpeed = 0.0f;
    float turnRate = 0.0f;
    // The speeds the ship would have under the same throttle if no tractor beam held it, and
    // if no limpet weighed on it: kept beside its own speed for the battle's records only.
    float speedWithoutTractors = 0.0f;
    float speedWithoutLimpets = 0.0f;
    float maxSpeedWithoutTractors = 0.0f;
    float maxSpeedWithoutLimpets = 0.0f;
    float accelerationWithoutLimpets = 0.025f;
    std::vector<Push> pushes;
    float slowdown = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool outOfPlay = false;
    SIM_ShipState state = SIM_ShipState::ACTIVE;
    // Held in the ship, which checks it every frame, rather than behind a pointer of its own.
    SIM_TargetManager targetManager{this};
    float strength = 0.0f;
    float moduleHitPoints = 0.0f;
    std::unique_ptr<SIM_DrawnShip> drawnShip;
    float mass = 0.0f;
    float thrust = 0.0f;
    float armourLeft = 0.0f;
    float armourMaximum = 0.0f;
    float armourPerModule = 0.0f;
    float armourFraction = 0.0f;
    bool inCombat = false;
    SIM_FighterSquadron* squadron = nullptr;
    SIM_Race* race = nullptr;
    float timeAlive = 0.0f;
    bool selected = false;
    std::unique_ptr<SIM_ShipOrders> orders;
    float scannerAccuracy = 0.0f;
    float targetBoost = 0.0f;
    bool playerShip = false;
    float hasWorkingWeapons = 1.0f;
    bool docked = false;
    float extraMass = 0.0f;
    bool attackClassFlag = false;
    bool hasShield = false;
    std::unique_ptr<SIM_Shield> shield;
    std::unique_ptr<SIM_RadiationManager> radiation;
    SIM_ShipCombatStats combatStats;
    // Set by every hit, cleared when the shield's resistance or the armour stops it.
    bool hit = false;
    std::int32_t damagePointCursor = 0;
    // The place in the squadron's wedge, leader-local.
    float formationX = 0.0f;
    float formationY = 0.0f;
    std::vector<SIM_Ship*> attackers;
    // Missiles flying at this ship, and the painters painting it (a painted ship is always
    // hit by missiles).
    std::vector<SIM_Missile*> incomingMissiles;
    std::vector<SIM_TargetPainterModule*> targetPainters;
    // The tractor projectors holding this ship and the limpets stuck to it.
    std::vector<SIM_TractorProjector*> tractorBeams;
    std::vector<SIM_Limpet*> limpets;
    SIM_ShieldSupportBeam* supportedBy = nullptr;
    // The bay that last launched this fighter, for its record only (null when none).
    SIM_CarrierModule* launchedBy = nullptr;
    float threat = 0.0f;

private:
    // Books to the ECM shields, by strength, what the ship's aimed modules keep doing in the
    // silence a shock would have brought without them, on average.
    void BookECMShieldShares(float shielded, float chanceTurnedAway, float duration) const;

    SIM_Battle& battle_;
    Handle handle_;
};

// The ship of that shipid in that fleet among all ships of the battle, or null (warned).
SIM_Ship* FindShipByID(const SIM_Battle& battle, std::int32_t shipid, const SIM_Fleet* fleet);
