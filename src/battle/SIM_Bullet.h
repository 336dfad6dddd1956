#pragma once
#include <cstdint>

#include "battle/SIM_MapObject.h"

class SIM_BulletWeaponModule;
class SIM_Ship;
class SIM_ShipTargetData;
struct SIM_BattleFrame;

// One visible round of a bullet weapon, a slot of its module's fixed pool. A bullet rolled to
// hit homes on the target's hull point and damages the ship when it arrives (or meets its
// raised shield bubble on the way, which may turn it back); a bullet rolled to miss flies
// straight on, fades beyond the weapon's maximum range and counts as a miss. The renderer
// draws active bullets from their position, heading, size and alpha.
class SIM_Bullet : public SIM_MapObject
{
public:
    void InitFromModule(SIM_BulletWeaponModule& owner, float bulletSpeed, float bulletWidth,
                        float bulletHeight);
    // Starts a free slot from (x, y) at the target ship's point.
    void Launch(bool isCosmetic, SIM_Ship* targetShip, const SIM_ShipTargetData* point,
                float startX, float startY);
    void Update(const SIM_BattleFrame& frame);
    // One frame's flight: per-frame motion is given per 12 ms, scaled by the frame factor.
    void Step(float frameFactor);
    void HitTarget();
    // Turns back off a shield bubble that stopped it at (x, y).
    void Deflect(float entryX, float entryY);
    // The idle-time test against the scenery the screen shows (the battle view answers; an
    // undrawn battle has none): false while the bullet is off the screen. A piece of debris
    // under it breaks and the bullet flies on; else a bullet that is to miss and lies on a
    // foreground asteroid ends there, counting as no miss (SIM_Battle::StopBullet). True
    // when the bullet met either.
    bool CheckObstacleHit();
    // The bullet is dropped (its target ship is being deleted).
    void Deactivate() { active = false; }

    bool active = false;
    SIM_Ship* targetShip = nullptr;
    const SIM_ShipTargetData* targetPoint = nullptr;
    float speed = 0.0f;
    float damage = 0.0f;
    float armourPenetration = 0.0f;
    float shieldPenetration = 0.0f;
    float maxTravel = 0.0f;
    float fadeStart = 0.0f;
    bool willHit = false;
    float sine = 0.0f;
    float cosine = 1.0f;
    float travelled = 0.0f;
    SIM_BulletWeaponModule* module = nullptr;
    float width = 0.0f;
    float height = 0.0f;
    bool nearGun = false;
    bool insideShield = false;
    bool cosmetic = false;
    // 0..1: a straight bullet fades over the 64 units past the maximum range.
    float alpha = 1.0f;

private:
    void RecordExpiry();
    void TargetPointInWorld(float& wx, float& wy) const;
};
