#pragma once
#include <string>

#include "battle/SIM_TargetedModule.h"

// A beam weapon that does no damage: each shot may jam the target ship's systems for
// `shock_duration` ms, by the ship's chance against its ECM hardening. It chooses its
// targets as the guns do, but never fighters; each shot shows its beam for `beam_duration`.
class SIM_ECMShockModule : public SIM_TargetedModule
{
public:
    SIM_ECMShockModule(SIM_ShipModuleType& type, SIM_ShipOrders* orders);

    void Update(const SIM_BattleFrame& frame) override;
    void Fire() override;

    float shockBeamDuration = 0.0f;
    float shockElapsed = 0.0f;
    bool shockFiring = false;
    std::string beamTexture;
    float shockBeamWidth = 0.0f;
    float ecmStrength = 0.0f;
    float shockDuration = 0.0f;
    // Scroll of the drawn beam's texture, 0..250 ms.
    float shockScroll = 0.0f;
};
