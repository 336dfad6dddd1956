#pragma once
#include "battle/SIM_ShipModule.h"

// Armour plating: absorbs hits up to its remaining armour before they reach the hull. Its
// health is its armour fraction. Armour shot to zero stays at zero on cruisers and frigates;
// only fighters (repaired in a carrier) get it back.
class SIM_ArmourModule : public SIM_ShipModule
{
public:
    explicit SIM_ArmourModule(SIM_ShipModuleType& type);

    void Initialise() override;
    float GetIntactPoints() const override { return armour; }
    void ApplyHullBonus() override;
    void Repair(float amount) override;
    void Damage(float amount) override;
    void SetStackEffectiveness(float factor) override;

    float armour = 0.0f;
    float maxArmour = 0.0f;
    bool repairableFromZero = false;
};
