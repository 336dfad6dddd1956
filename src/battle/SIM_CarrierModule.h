#pragma once
#include <vector>

#include "battle/SIM_ShipModule.h"

// A hangar bay: fighters whose AI brings them home dock here, are repaired one module at a
// time from the bay's supplies and are launched again once whole. A bay out of supplies
// launches what it holds as it is; a destroyed bay takes its docked fighters with it.
class SIM_CarrierModule : public SIM_ShipModule
{
public:
    explicit SIM_CarrierModule(SIM_ShipModuleType& type);

    void SlowUpdate(float dt) override;
    void OnDestroyed() override;

    void DockFighter(SIM_Ship& fighter);
    // supplies / maxSupplies clamped to 0..1; 0 for a bay without a maximum.
    float GetSuppliesRatio() const;
    float GetStatusRatio() const override { return GetSuppliesRatio(); }
    // The ship is being deleted.
    void ForgetShip(const SIM_Ship& other);

    // In docking order.
    std::vector<SIM_Ship*> dockedFighters;
    float repairRate = 0.0f;
    float supplies = 0.0f;
    float maxSupplies = 0.0f;
    std::vector<SIM_Ship*> readyToLaunch;

private:
    void RepairStep(float amount);
    void LaunchStep();
};
