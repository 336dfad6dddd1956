#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "battle/SIM_MapObject.h"
#include "battle/SIM_PlasmaStyle.h"

class SIM_PlasmaLauncherModule;
class SIM_Ship;
class SIM_ShipModuleType;
class SIM_ShipTargetData;

// A plasma torpedo, one of the few a launcher holds and reuses. Rolled to hit at launch, it
// homes on its target point at a limited turn rate (a miss flies straight); it hits at the
// point or at the target's raised shield bubble, with damage scaled by the launcher's range
// factor at the distance it has flown, and a torpedo whose fuel (a flight distance) runs out
// is a miss. Speeds and turn rates are per 12 ms of battle time. Its launcher steps it.
class SIM_Plasma : public SIM_MapObject
{
public:
    // The explosion the drawn target shows where a torpedo meets its shield bubble.
    static constexpr int kBubbleExplosionType = 19;

    void InitFromType(SIM_ShipModuleType* type, SIM_PlasmaLauncherModule* launcher);
    void Launch(SIM_Ship* ship, const SIM_ShipTargetData* point, float fromX, float fromY);
    // The flight of one frame.
    void Update(const SIM_BattleFrame& frame);
    // The look of one frame (the STANDARD animation); the drawing side draws from the fields.
    void Render(const SIM_BattleFrame& frame) override;
    void SteerTowards(float tx, float ty, float frameFactor);
    void HitTarget();
    // Ends the flight without a hit, a miss or an effect (its launcher was wrecked).
    void Deactivate() { active = false; }
    // Forgets the ship (it is being deleted): a flight at it ends quietly.
    void ForgetShip(const SIM_Ship& other);
    void TargetPointInWorld(float& wx, float& wy) const;

    bool active = false;
    SIM_Ship* targetShip = nullptr;
    const SIM_ShipTargetData* targetPoint = nullptr;
    float speed = 0.0f;
    float damage = 0.0f;
    float step = 0.0f;
    float rangeSq = 9999.0f;
    float fuelLeft = 0.0f;
    float fuel = 0.0f;
    float turnSpeed = 0.0f;
    bool willHit = false;
    std::int32_t frameCount = 0;
    std::int32_t animationStep = 0;
    float animationGap = 0.0f;
    float animationTimer = 0.0f;
    SIM_PlasmaLauncherModule* launcher = nullptr;
    float armourPenetration = 0.0f;
    float shieldPenetration = 0.0f;
    float spriteSize = 0.0f;
    // The drawn angles of the core and of the three halo layers (STANDARD).
    float coreAngle = 0.0f;
    std::array<float, 3> layerAngles{};
    SIM_PlasmaStyle style = SIM_PlasmaStyle::STANDARD;
    // CUSTOM: the core's texture.
    std::string texture;

private:
    void AnimateStandard(float dt);
};
