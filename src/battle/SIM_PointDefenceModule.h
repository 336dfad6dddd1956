#pragma once
#include <cstdint>
#include <string>

#include "battle/SIM_TargetedModule.h"

class SIM_Missile;

enum class SIM_PointDefenceState : std::int32_t
{
    RELOADING = 0,
    READY = 1,
    ENGAGING = 2,
};

// Shoots down enemy missiles near its ship: at a slow update a ready module engages the
// ship's nearest live enemy missile within its range that no other point defence holds,
// tracks it for the beam's duration, and then destroys it by a chance that falls with the
// missile's speed. It never chooses ship targets.
class SIM_PointDefenceModule : public SIM_TargetedModule
{
public:
    explicit SIM_PointDefenceModule(SIM_ShipModuleType& type);
    ~SIM_PointDefenceModule() override;

    void SetShip(SIM_Ship& owner) override;
    void SlowUpdate(float dt) override;
    void Update(const SIM_BattleFrame& frame) override;

    // The chance to destroy a missile of that speed: tracking / (speed x 30), 0.05..0.95.
    float GetKillChance(float missileSpeed) const;
    void ResolveInterception();
    // The missile ended or went away: nothing is engaged any more.
    void ReleaseMissile();

    float pdBeamDuration = 0.0f;
    SIM_PointDefenceState pdState = SIM_PointDefenceState::READY;
    SIM_Missile* engagedMissile = nullptr;
    // For the scanner's record only: without the ship's scanner this engagement would have
    // gone to a harmless decoy. Cleared whenever the engagement ends.
    bool decoyPassedOver = false;
    std::string beamTexture;
    float pdBeamWidth = 0.0f;
};
