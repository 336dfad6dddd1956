#pragma once
#include "battle/SIM_ShipModule.h"

// A shield generator: holds shield points that the ship's shield pools, recharges them at
// every slow update while online, and goes offline for the rest of the battle once drained
// to nothing (repairing its hit points does not bring it back).
class SIM_ShieldModule : public SIM_ShipModule
{
public:
    explicit SIM_ShieldModule(SIM_ShipModuleType& type);

    void SlowUpdate(float dt) override;
    void ApplyAnomalies() override;
    void ApplyHullBonus() override;
    void SetStackEffectiveness(float factor) override;

    // Used by the ship's shield when it absorbs damage.
    void Drain(float amount);
    // shieldPoints / maxShieldPoints in 0..1; 0 without a maximum.
    float GetStrengthRatio() const;
    float GetStatusRatio() const override { return GetStrengthRatio(); }

    float maxShieldPoints = 0.0f;
    float shieldPoints = 0.0f;
    float resistance = 0.0f;
    bool online = true;
    // Points per ms of battle time.
    float rechargeRate = 0.0f;
};
