#pragma once
#include <vector>

#include "battle/SIM_TargetedModule.h"

class SIM_Missile;

// A pulse around its ship that wipes out missile swarms: once its charge has passed the
// interval, it goes off at the first slow update that finds at least three enemy missiles
// within range. Every missile in range, of either side, is then destroyed by its chance, each
// after a short random delay; the ship's other smart bombs start charging anew.
class SIM_SmartBombModule : public SIM_TargetedModule
{
public:
    static constexpr int kTriggerCount = 3;

    struct PendingKill
    {
        SIM_Missile* missile = nullptr;
        float delay = 0.0f;
    };

    explicit SIM_SmartBombModule(SIM_ShipModuleType& type);

    void SetShip(SIM_Ship& owner) override;
    void SlowUpdate(float dt) override;
    void Update(const SIM_BattleFrame& frame) override;
    float GetChargeRatio() const override;
    void Detonate();

    float killChance = 0.0f;
    bool detonating = false;
    float bombCharge = 0.0f;
    float detonationTimer = 0.0f;
    std::vector<PendingKill> pendingKills;
};
