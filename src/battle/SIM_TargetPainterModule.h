#pragma once
#include "battle/SIM_TargetedModule.h"

// Paints its target for the beam's duration: while painted, every missile fired at the ship
// hits it, and missile launchers prefer it. The painted ship's list holds the painter
// exactly while it paints.
class SIM_TargetPainterModule : public SIM_TargetedModule
{
public:
    SIM_TargetPainterModule(SIM_ShipModuleType& type, SIM_ShipOrders* orders);
    ~SIM_TargetPainterModule() override;

    void SlowUpdate(float dt) override;
    void Update(const SIM_BattleFrame& frame) override;
    void Fire() override;
    void ForgetShip(const SIM_Ship& other) override;
    void StopPainting();

    float flickerTimer = 0.0f;
    bool flickerOn = false;
    float paintElapsed = 0.0f;
    bool painting = false;
    float paintDuration = 0.0f;
    float flickerOffset = 0.0f;

private:
    // The ship the painter is on the list of (the target may change while it paints).
    SIM_Ship* paintedShip_ = nullptr;
};
