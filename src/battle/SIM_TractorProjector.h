#pragma once
#include <cstdint>

#include "battle/SIM_TargetedModule.h"

class SIM_Fleet;
class SIM_TractorModule;

enum class SIM_TractorState : std::int32_t
{
    IDLE = 0,
    HOLDING = 1,
};

// One beam of a tractor module. Idle, it recharges its power and, at full power, looks for
// an enemy ship to hold once a second (the player's ordered ship first, else the nearest,
// fighters and ships nobody holds counting nearer); holding, it drains its power and lets go
// when the power is spent, the ship gets away or leaves play, or its module is wrecked. It
// is not one of the ship's modules: its tractor module runs it. Its range is never scaled
// by the scenario.
class SIM_TractorProjector : public SIM_TargetedModule
{
public:
    SIM_TractorProjector(SIM_ShipModuleType& type, SIM_TractorModule& parent);
    ~SIM_TractorProjector() override;

    void Initialise() override;
    // dt is the parent module's slow-update time.
    void SlowUpdate(float dt) override;
    void Update(const SIM_BattleFrame& frame) override;
    void ApplyAnomalies() override;
    float GetChargeRatio() const override;
    void ForgetShip(const SIM_Ship& other) override;

    void SearchForTarget();
    void StartHold(SIM_Ship& held);
    void Release();
    SIM_TractorModule& GetParentModule() const { return *parentModule_; }
    bool IsHolding() const { return tractorState == SIM_TractorState::HOLDING; }

    float beamWeight = 0.0f;
    float power = 0.0f;
    float beamPower = 0.0f;
    SIM_TractorState tractorState = SIM_TractorState::IDLE;
    float powerUsage = 0.0f;
    float powerRecharge = 0.0f;
    float rangeSq = 0.0f;
    SIM_Fleet* opposingFleet = nullptr;
    // Scroll of the drawn beam's texture, 0..1000 ms.
    float beamScroll = 0.0f;
    float acquireTimer = 0.0f;

private:
    SIM_TractorModule* parentModule_;
};
