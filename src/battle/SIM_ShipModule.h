#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class SIM_Ship;
class SIM_ShipModuleType;
struct SIM_BattleFrame;

// One module of a ship in battle, built from its module type. This plain module keeps what
// every module has (type, place, hit points, active flag) and does nothing each frame; the
// module kinds with behaviour of their own derive from it.
class SIM_ShipModule
{
public:
    explicit SIM_ShipModule(SIM_ShipModuleType& type);
    virtual ~SIM_ShipModule() = default;
    SIM_ShipModule(const SIM_ShipModule&) = delete;
    SIM_ShipModule& operator=(const SIM_ShipModule&) = delete;

    virtual void Initialise() {}
    virtual void SlowUpdate(float dt) {}
    virtual void Update(const SIM_BattleFrame& frame) {}
    virtual void PreUpdate(const SIM_BattleFrame& frame) {}
    virtual void SetShip(SIM_Ship& owner) { ship = &owner; }
    virtual void ApplyAnomalies() {}
    virtual void ApplyHullBonus() {}
    virtual bool PausesWhenCloaked() const { return pausesWhenCloaked; }
    virtual bool IsTargetedModule() const { return false; }
    void GetWorldPosition(float& worldX, float& worldY) const;

    float GetHealth() const { return maxHitpoints > 0.0f ? hitpoints / maxHitpoints : 0.0f; }
    float GetWeight() const;
    // A number of the type's config (0 when missing).
    float GetConfigValue(const char* key) const;
    const std::string& GetClassName() const;

    SIM_ShipModuleType* type = nullptr;
    SIM_Ship* ship = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    std::vector<std::pair<float, float>> turretOffsets;
    std::int32_t slotIndex = -1;
    float hitpoints = 0.0f;
    float maxHitpoints = 0.0f;
    // The factory's value of the type's data item (ecm_strength, powerproduced, ...).
    float value = 0.0f;
    float stackFactor = 1.0f;
    bool active = true;
    float healthRatio = 1.0f;
    bool pausesWhenCloaked = false;
    bool highlighted = false;
    std::int32_t updateBucket = -1;
};
