#pragma once
#include "battle/SIM_ShipModule.h"

// An engine: gives the ship its thrust, falling with its health to a quarter at 0 hit
// points.
class SIM_EngineModule : public SIM_ShipModule
{
public:
    explicit SIM_EngineModule(SIM_ShipModuleType& type);

    void SlowUpdate(float dt) override;
    void ApplyHullBonus() override;
    void Damage(float amount) override;
    void SetStackEffectiveness(float factor) override;

    float baseThrust = 0.0f;
    float thrust = 0.0f;
};
