#pragma once
#include <array>
#include <memory>

#include "battle/SIM_Limpet.h"
#include "battle/SIM_TargetedModule.h"

// Launches limpet mines at enemy fighters (it chooses only fighters). It owns a rack of ten
// limpets; it fires while one is free and stops choosing targets while none is. An attached
// limpet stays on its fighter's list; when the launcher goes, they fall off.
class SIM_LimpetLauncherModule : public SIM_TargetedModule
{
public:
    static constexpr int kRackSize = 10;

    SIM_LimpetLauncherModule(SIM_ShipModuleType& type, SIM_ShipOrders* orders);
    ~SIM_LimpetLauncherModule() override;

    void Initialise() override;
    void SetShip(SIM_Ship& owner) override;
    void Update(const SIM_BattleFrame& frame) override;
    void Fire() override;
    void ForgetShip(const SIM_Ship& other) override;
    // The first limpet in the rack, or null.
    SIM_Limpet* FindFreeLimpet() const;
    // A limpet came back: target choice goes on while one is free, else it stops.
    void RefreshAutoTarget();

    float launchDuration = 0.0f;
    float startLaunchSpeed = 0.0f;
    float endLaunchSpeed = 0.0f;
    float weight = 0.0f;
    float seekAcceleration = 0.0f;
    float maxSeekSpeed = 0.0f;
    float size = 0.0f;
    float driftDeceleration = 0.0f;
    float seekRange = 0.0f;
    float turnSpeed = 0.0f;
    std::array<std::unique_ptr<SIM_Limpet>, kRackSize> limpets;
};
