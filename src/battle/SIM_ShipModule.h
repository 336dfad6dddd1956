#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/AnomalyTypes.h"

class SIM_ModuleStats;
class SIM_Ship;
class SIM_ShipModuleType;
struct SIM_BattleFrame;

// The base of every module a ship carries in battle, built from its module type: its place
// on the ship, its hit points, the hull's bonuses, the scenario's anomalies, the stacking
// rule for several modules of one class, and its statistics. A destroyed module stays on the
// ship and can be repaired; each class decides from `healthRatio` or `hitPoints` what it
// stops doing. Modules that need no target derive from it directly; the ones that aim at
// something derive from the targeted module.
class SIM_ShipModule
{
public:
    explicit SIM_ShipModule(SIM_ShipModuleType& type);
    virtual ~SIM_ShipModule();
    SIM_ShipModule(const SIM_ShipModule&) = delete;
    SIM_ShipModule& operator=(const SIM_ShipModule&) = delete;

    // After every module of the ship exists, before the hull bonus.
    virtual void Initialise() {}
    // Every slow tick of the ship's update group; dt is the scaled time since the group's
    // previous tick, and every timed effect is dt times a rate.
    virtual void SlowUpdate(float dt) {}
    // Every frame, for the modules the ship registered as per-frame (PreUpdate first).
    virtual void Update(const SIM_BattleFrame& frame) {}
    virtual void PreUpdate(const SIM_BattleFrame& frame) {}
    virtual void SetShip(SIM_Ship& owner) { ship = &owner; }
    virtual void ApplyAnomalies() {}
    // Raises the hit points by the hull's INTEGRITYBOOST and refills them.
    virtual void ApplyHullBonus();
    virtual void Repair(float amount);
    // The points a repair gives back: hit points, or the armour's absorption.
    virtual float GetIntactPoints() const { return hitPoints; }
    virtual void Damage(float amount);
    virtual void OnDestroyed();
    virtual bool IsShownInGUI() const { return true; }
    virtual bool PausesWhenCloaked() const { return pausesWhenCloaked; }
    virtual bool IsTargetedModule() const { return false; }
    // What the ship inspector's bar shows, in 0..1: a charge, supplies or a shield's strength;
    // 0 for a module that has none.
    virtual float GetStatusRatio() const { return 0.0f; }
    // A negative factor counts as 0.
    virtual void SetStackEffectiveness(float factor);
    // A hit reached the ship's armour: a repair module waits anew before it repairs.
    virtual void ResetRepairTimer() {}

    // The type's stack_effectiveness raised to (number of modules of this class on the
    // design - 1), given to SetStackEffectiveness; nothing at an effectiveness of exactly 1.
    void ApplyStacking();
    void GetWorldPosition(float& worldX, float& worldY) const;
    // The type's config value as a decimal integer cut to 63 characters (0 when missing or
    // not a number); the bool form is true for any non-zero value.
    void GetConfigInt(const char* key, std::int32_t& out) const;
    void GetConfigBool(const char* key, bool& out) const;
    // The type's config value as a number (0 when missing).
    float GetConfigValue(const char* key) const;
    // The battle scenario's anomaly flag (asserts that the battle has a scenario).
    bool IsDisabledByScenario(SIM_AnomalyFlag kind) const;
    void RecordStatCode(std::int32_t code);
    // kind 0 hull, 1 armour, 2 shield.
    void AddStatDamage(int kind, float amount);
    // The counters of what a module prevented or did besides damage (see SIM_ModuleStats).
    void AddStatPrevented(float amount);
    void AddStatEffect();
    const std::string& GetClassName() const;
    float GetWeight() const { return weight; }

    SIM_ShipModuleType* type = nullptr;
    SIM_Ship* ship = nullptr;
    // hitPoints / maxHitPoints, 0..1; the armour fraction for an armour module.
    float healthRatio = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float weight = 0.0f;
    float maxHitPoints = 0.0f;
    float hitPoints = 0.0f;
    bool pausesWhenCloaked = false;
    // Cleared while the ship is cloaked for modules that pause then; the ship skips the
    // slow update of a module that is not active.
    bool active = true;
    std::unique_ptr<SIM_ModuleStats> stats;
    // The hardpoints of the design slot, ship-local.
    std::vector<std::pair<float, float>> turretOffsets;
    bool beingRepaired = false;
    float stackFactor = 1.0f;
    bool highlighted = false;
    // Cleared once at set-up when the scenario disables this kind of module.
    bool enabled = true;
    std::int32_t slotIndex = -1;
    std::int32_t updateBucket = -1;
};
