#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleListMembership.h"
#include "battle/SIM_Bullet.h"
#include "battle/SIM_TargetedModule.h"

enum class SIM_BulletPayload : std::int32_t
{
    NONE = 0,
    RADIATION = 1,
    FLAK = 2,
};

// A gun that fires visible bullets from a fixed pool of 64: one aimed bullet per fire cycle
// from its first turret, and a cosmetic one from each further turret, spread over the
// interval. Its bullets may carry radiation (on a hull hit) or flak (a burst around the aim
// point, whatever became of the hit). The battle steps every live bullet once per frame after
// the ships' module passes (SIM_Battle::UpdateBullets). Each turret's shot shows a muzzle
// blast for 200 ms, drawn from the time since that turret fired, which the module keeps.
class SIM_BulletWeaponModule : public SIM_TargetedModule
{
public:
    static constexpr int kPoolSize = 64;
    // A turret's muzzle blast shows for this long after its shot (ms of battle time).
    static constexpr float kBlastMs = 200.0f;

    SIM_BulletWeaponModule(SIM_ShipModuleType& type, SIM_ShipOrders* orders);
    ~SIM_BulletWeaponModule() override;

    void Initialise() override;
    void SetShip(SIM_Ship& owner) override;
    void Update(const SIM_BattleFrame& frame) override;
    void Fire() override;
    void Shoot(bool aimed, float fromX, float fromY) override { FireBullet(aimed, fromX, fromY); }
    void ForgetShip(const SIM_Ship& other) override;

    // Launches one bullet from (x, y) at the module's target; false when the pool was full.
    bool FireBullet(bool aimed, float fromX, float fromY);
    // Steps every active bullet; returns how many were active.
    int UpdateLiveBullets(const SIM_BattleFrame& frame);
    // The idle-time test of the bullets against the scenery on the screen: each active bullet
    // in turn (SIM_Bullet::CheckObstacleHit) until one meets something; true then.
    bool CheckObstacleHits();
    void ApplyRadiationPayload(SIM_Ship& victim);
    void ApplyFlakPayload(SIM_Ship& victim);
    // The frame factor of the frame being stepped (a bullet moves once in the frame it is
    // fired).
    float GetLastFrameFactor() const { return lastFrameFactor_; }

    std::string bulletTexture;
    bool hasOwnBulletTexture = false;
    float damage = 0.0f;
    std::array<SIM_Bullet, kPoolSize> bullets;
    std::int32_t textureCell = 0;
    std::string blastTexture;
    bool hasBlastTexture = false;
    std::int32_t bulletHighWater = 0;
    SIM_BulletPayload payload = SIM_BulletPayload::NONE;
    float radiationDecay = 0.0f;
    float radiationDamage = 0.0f;
    float flakRadius = 0.0f;
    float flakScalar = 0.0f;

private:
    float lastFrameFactor_ = 0.0f;
    SIM_BattleListMembership<SIM_BulletWeaponModule, &SIM_Battle::BulletWeapons> battleList_;
};
