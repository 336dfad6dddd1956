#pragma once
#include <cstdint>
#include <string>

#include "battle/SIM_TargetedModule.h"

// A beam that deals its damage once, `firedelay` ms after it fired, and stays visible for
// its duration (half of it on a miss). Several turrets may converge their beams into one
// when the target lies ahead. The renderer draws the beam from the fields below.
class SIM_BeamWeaponModule : public SIM_TargetedModule
{
public:
    SIM_BeamWeaponModule(SIM_ShipModuleType& type, SIM_ShipOrders* orders);

    void Update(const SIM_BattleFrame& frame) override;
    void Fire() override;
    void ForgetShip(const SIM_Ship& other) override;
    virtual void ApplyBeamDamage(float damage, float directionX, float directionY);
    void ApplyHit();
    // When the pending damage lands, in ms after firing.
    float GetDamageTime() const;
    // Where the beam from (fromX, fromY) ends: the aim point, the target's visible bubble,
    // or the wobbling miss point.
    void GetEndPoint(float fromX, float fromY, float& endX, float& endY) const;

    // Shared with the lightning gun. The fade of a beam or arc: 0 to 1 over the fade time
    // after firing, 1, and back to 0 over the last fade time of its visible time.
    static float FadeAlpha(float elapsed, float visibleTime, float fade);
    // The flash where a hit from (fromX, fromY) to (toX, toY) meets the ship's visible
    // bubble; false when it has none or the line misses it.
    static bool ShowShieldImpact(SIM_Ship& ship, float shieldPenetration, float fromX, float fromY,
                                 float toX, float toY, float& impactX, float& impactY);
    // The end of a missed shot, wobbling around the miss point.
    static void WobbleEnd(float missX, float missY, float fraction, float phaseX, float phaseY,
                          float& endX, float& endY);

    std::string texture;
    std::string blastTexture;
    std::string grainTexture;
    float grainScroll = 0.0f;
    float grainSpeed = 1.0f;
    float beamElapsed = 0.0f;
    float pulseTimer = 0.0f;
    bool beamOn = false;
    float beamDuration = 0.0f;
    float beamTime = 0.0f;
    float beamDamage = 0.0f;
    bool isHit = true;
    float missX = 0.0f;
    float missY = 0.0f;
    float beamWidth = 0.0f;
    float impactX = 0.0f;
    float impactY = 0.0f;
    float beamAlpha = 0.0f;
    float fadeTime = 0.0f;
    float pulse = 0.0f;
    bool hasGrain = false;
    float grainScale = 0.0f;
    float wobblePhaseX = 0.0f;
    float wobblePhaseY = 0.0f;
    // The fire sound playing while the shot shows (the view's number for it), -1 none.
    std::int32_t soundChannel = -1;
    float splashAngle = 0.0f;
    bool stoppedByShield = false;
    float fireDelay = 0.0f;
    bool ignoreShields = false;
    bool converging = false;
    bool convergence = false;
    float convergeX = 0.0f;
    float convergeY = 0.0f;
    float hitDirX = 0.0f;
    float hitDirY = 0.0f;
    float shotDamage = 0.0f;
    bool damagePending = false;
    SIM_Ship* hitShip = nullptr;
};
