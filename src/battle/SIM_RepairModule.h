#pragma once
#include "battle/SIM_RepairType.h"
#include "battle/SIM_ShipModule.h"

// Repair drones: once no damage has got past the ship's shields for peace_interval ms, they
// mend one damaged module of their own ship at a time (picked at random), from a limited
// store of supplies. A destroyed repair module lets go of what it was mending.
class SIM_RepairModule : public SIM_ShipModule
{
public:
    explicit SIM_RepairModule(SIM_ShipModuleType& type);

    void SetShip(SIM_Ship& owner) override;
    void SlowUpdate(float dt) override;
    void ApplyAnomalies() override;
    void SetStackEffectiveness(float factor) override;
    void ResetRepairTimer() override { peaceTime = 0.0f; }

    // supplies / maxSupplies clamped to 0..1; 0 for a module without a maximum.
    float GetSuppliesRatio() const;
    float GetStatusRatio() const override { return GetSuppliesRatio(); }
    // Drops the held target and picks a damaged module at random (none when nothing is
    // damaged).
    void PickTarget();

    float peaceTime = 0.0f;
    float peaceInterval = 0.0f;
    float repairRate = 0.0f;
    SIM_ShipModule* repairTarget = nullptr;
    float searchTime = 0.0f;
    SIM_RepairType repairType = SIM_RepairType::ANY;
    float supplies = 0.0f;
    float maxSupplies = 0.0f;

private:
    void LetGoOfTarget();
};
