#pragma once
#include <cstdint>
#include <string>

#include "battle/SIM_TargetedModule.h"

// A lightning arc: the damage lands the moment it fires, and the arc stays visible for its
// duration (half of it on a miss). The renderer draws the arc from the fields below.
class SIM_LightningGunModule : public SIM_TargetedModule
{
public:
    SIM_LightningGunModule(SIM_ShipModuleType& type, SIM_ShipOrders* orders);

    void Update(const SIM_BattleFrame& frame) override;
    void Fire() override;
    // Where the arc from (fromX, fromY) ends. A hit whose line misses the target's visible
    // bubble is logged and ends at the aim point.
    void GetEndPoint(float fromX, float fromY, float& endX, float& endY) const;

    std::string texture;
    float arcElapsed = 0.0f;
    bool arcOn = false;
    float arcDuration = 0.0f;
    float arcTime = 0.0f;
    float arcDamage = 0.0f;
    bool isHit = true;
    float missX = 0.0f;
    float missY = 0.0f;
    float impactX = 0.0f;
    float impactY = 0.0f;
    float arcWidth = 0.0f;
    float arcAlpha = 0.0f;
    float fadeTime = 0.0f;
    float wobblePhaseX = 0.0f;
    float wobblePhaseY = 0.0f;
    // The fire sound playing while the shot shows (the view's number for it), -1 none.
    std::int32_t soundChannel = -1;
    float frameTimer = 0.0f;
    std::int32_t frame = 0;
};
