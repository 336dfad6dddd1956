#pragma once
#include <array>
#include <string>

#include "battle/SIM_TargetedModule.h"

// Charges a capacitor and pours it into the shield of a damaged friendly ship: every 2000 ms
// while idle it picks the friend in range whose shield is weakest (above 0 and below 0.8 of
// full, no other beam feeding it), and once its fire cycle comes round it beams energy until
// the capacitor is dry, the shield is full or down, or the friend gets away. It never aims
// at enemies.
class SIM_ShieldSupportBeam : public SIM_TargetedModule
{
public:
    explicit SIM_ShieldSupportBeam(SIM_ShipModuleType& type);
    ~SIM_ShieldSupportBeam() override;

    void SlowUpdate(float dt) override;
    void Update(const SIM_BattleFrame& frame) override;
    void Fire() override;
    float GetChargeRatio() const override;
    void ForgetShip(const SIM_Ship& other) override;
    // The friend's shield is strictly between empty and 0.8 of full, up or down.
    static bool ShieldWantsSupport(const SIM_Ship& friendShip);
    void StopSupporting();

    std::string texture;
    float beamWidth = 0.0f;
    float beamTimer = 0.0f;
    // Per turret, where its brightness pulse is (drawing only).
    std::array<float, kTurretSlots> pulsePhase{};
    float pulseDuration = 0.0f;
    float capacitor = 0.0f;
    float beamRate = 0.0f;
    float rechargeRate = 0.0f;
    float capacitorSize = 0.0f;
    bool supporting = false;
    float minCapToDischarge = 0.0f;
};
