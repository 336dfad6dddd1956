#pragma once
#include "battle/SIM_LimpetState.h"
#include "battle/SIM_MapObject.h"

class SIM_BattleRandom;
class SIM_Fleet;
class SIM_LimpetLauncherModule;
class SIM_Ship;

// A limpet mine of a launcher's rack of ten. Launched, it is thrown out in a random
// direction, slows down and drifts around its own ship until an enemy fighter carrying less
// limpet weight than it weighs comes within its seek range; then it chases the fighter and
// sticks to it, which makes the fighter heavier and slower. When that fighter leaves play
// the limpet is free for its launcher again. In flight its launcher steps it; attached, the
// battle step does (through the ship it sits on). Speeds are per 12 ms of battle time.
class SIM_Limpet : public SIM_MapObject
{
public:
    explicit SIM_Limpet(SIM_LimpetLauncherModule& launcher);

    void Launch(float fromX, float fromY);
    // The step of one frame (the drawing side draws the limpet from its fields).
    void Render(const SIM_BattleFrame& frame) override { Update(frame); }
    void Update(const SIM_BattleFrame& frame);
    void PickDriftPoint();
    void FindTarget();
    void Attach();
    // Back in the rack: no target; the launcher may choose targets again.
    void SetFree();
    // Shaken off its ship: it drifts again and looks for another fighter.
    void KnockOff();
    // Forgets the ship (it is being deleted).
    void ForgetShip(const SIM_Ship& other);
    SIM_LimpetLauncherModule& GetLauncher() const { return *launcher_; }

    float attachOffsetX = 0.0f;
    float attachOffsetY = 0.0f;
    float relativeAngle = 0.0f;
    SIM_LimpetState state = SIM_LimpetState::FREE;
    float launchTimer = 0.0f;
    float launchSin = 0.0f;
    float launchCos = 1.0f;
    float startLaunchSpeed = 0.0f;
    float endLaunchSpeed = 0.0f;
    float launchDuration = 0.0f;
    float seekAcceleration = 0.0f;
    float driftDeceleration = 0.0f;
    float maxSeekSpeed = 0.0f;
    float size = 0.0f;
    float weight = 0.0f;
    float speed = 0.0f;
    SIM_Ship* target = nullptr;
    SIM_Fleet* enemyFleet = nullptr;
    float scanTimer = 0.0f;
    float seekRangeSq = 0.0f;
    float turnSpeed = 0.0f;
    float driftX = 0.0f;
    float driftY = 0.0f;
    // The body's four-frame spin, for the drawing side.
    float animationTimer = 0.0f;
    int animationFrame = 0;

private:
    void MoveAlongHeading(float distance);
    void FollowTarget();
    // The random streams of the launcher's battle.
    SIM_BattleRandom& Random() const;

    SIM_LimpetLauncherModule* launcher_;
};
