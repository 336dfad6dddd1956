#pragma once
#include <cstdint>
#include <string>

#include "battle/SIM_TargetedModule.h"

class SIM_Missile;

enum class SIM_JamState : std::int32_t
{
    SEARCHING = 0,
    JAMMING = 1,
};

// Jams an enemy missile near its ship: at a slow update it engages the ship's nearest enemy
// missile within range, rolls the outcome (three jams in four succeed), and when
// `beam_duration` ms of battle time have passed the missile is scrambled, or turned back at
// its own launcher with the RETURNTOSENDER payload. A failed jam still keeps the beam busy
// for the whole duration. It never chooses ships.
class SIM_ECMBeamModule : public SIM_TargetedModule
{
public:
    static constexpr float kJamSuccessChance = 0.75f;

    explicit SIM_ECMBeamModule(SIM_ShipModuleType& type);

    void SetShip(SIM_Ship& owner) override;
    void SlowUpdate(float dt) override;
    void Update(const SIM_BattleFrame& frame) override;
    // The missile's flight ended while this beam jammed it.
    void OnMissileGone(const SIM_Missile& missile);

    float jamRangeSq = 0.0f;
    SIM_JamState jamState = SIM_JamState::SEARCHING;
    // The missile engaged last; kept after the jam until the next search, so the turrets
    // follow it meanwhile.
    SIM_Missile* jammedMissile = nullptr;
    float jamBeamWidth = 0.0f;
    float jamDuration = 0.0f;
    float jamElapsed = 0.0f;
    bool jamSucceeds = false;
    std::string beamTexture;
    float pulseTimer = 0.0f;
    float pulsePeriod = 0.0f;
    // Brightness of the drawn beam, 0..1.
    float pulseAlpha = 0.0f;
    bool returnToSender = false;
};
