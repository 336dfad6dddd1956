#pragma once

class SIM_KineticWeapon;
class SIM_Ship;
class SIM_ShipTargetData;
struct SIM_BattleFrame;

// An invisible slug of a kinetic weapon, one of the module's four: the hit was rolled when
// the gun fired, and the damage lands once the shell has covered the distance to the aim
// point at its speed.
class SIM_KineticShell
{
public:
    void Launch(SIM_Ship* ship, const SIM_ShipTargetData* point, float flightDistance, float fromX,
                float fromY);
    void Update(const SIM_BattleFrame& frame);
    void HitTarget();

    bool active = false;
    SIM_KineticWeapon* module = nullptr;
    SIM_Ship* targetShip = nullptr;
    const SIM_ShipTargetData* targetPoint = nullptr;
    float progress = 0.0f;
    float distance = 0.0f;
    float speed = 0.0f;
    float startX = 0.0f;
    float startY = 0.0f;
    float armourPenetration = 0.0f;
    float shieldPenetration = 0.0f;
    bool insideShield = false;
    float heading = 0.0f;
    float damage = 0.0f;

private:
    void TargetPointInWorld(float& wx, float& wy) const;
};
