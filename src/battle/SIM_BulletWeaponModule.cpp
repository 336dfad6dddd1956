/*
 * Runs a gun's pool of bullets: the constructor reads the config, SetShip prepares the slots,
 * FireBullet launches from the first free one and UpdateLiveBullets steps those in flight.
 * bulletHighWater is one more than the highest slot used since Initialise and bounds the walks
 * over the pool. SetShip must come before the first shot, since it gives each bullet the module
 * pointer it launches with. Bullets call back into the module for statistics and payloads when
 * they hit.
 */
#include "battle/SIM_BulletWeaponModule.h"

#include <algorithm>
#include <cstdlib>

#include "battle/SIM_AreaOfEffect.h"
#include "battle/SIM_Battle.h"
#include "battle/SIM_RadiationManager.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"

SIM_BulletWeaponModule::SIM_BulletWeaponModule(SIM_ShipModuleType& moduleType,
                                               SIM_ShipOrders* shipOrders)
    : SIM_TargetedModule(moduleType, shipOrders)
{
    const GIniSection& config = moduleType.GetConfig();
    // At most the first 63 characters are read, and text that does not start with a number gives
    // cell 0.
    textureCell = std::atoi(config.GetString("color").substr(0, 63).c_str());
    damage = config.GetFloat("damage", 0.0f);
    LoadSounds();
    blastTexture = config.GetString("blasttexture");
    hasBlastTexture = !blastTexture.empty();
    // A kind other than these two leaves the payload at NONE, and the figures of a kind not chosen
    // stay 0.
    if (config.HasKey("payload"))
    {
        const std::string& kind = config.GetString("payload");
        if (kind == "RADIATION")
        {
            payload = SIM_BulletPayload::RADIATION;
            radiationDecay = config.GetFloat("radiation_decay", 0.0f);
            radiationDamage = config.GetFloat("radiation_damage", 0.0f);
        }
        else if (kind == "FLAK")
        {
            payload = SIM_BulletPayload::FLAK;
            flakRadius = config.GetFloat("aoe_radius", 0.0f);
            flakScalar = config.GetFloat("aoe_scalar", 0.0f);
        }
    }
    if (config.HasKey("bullet_texture"))
    {
        // Set by the key being there, even with an empty value, whereas hasBlastTexture depends on
        // the text not being empty.
        hasOwnBulletTexture = true;
        bulletTexture = config.GetString("bullet_texture");
    }
}

SIM_BulletWeaponModule::~SIM_BulletWeaponModule() = default;

void SIM_BulletWeaponModule::SetShip(SIM_Ship& owner)
{
    SIM_TargetedModule::SetShip(owner);
    // The bullets take the range as the battle's scenario scales it.
    const GIniSection& config = type->GetConfig();
    const float speed = config.GetFloat("speed", 0.0f);
    const float width = config.GetFloat("width", 0.0f);
    const float height = config.GetFloat("height", 0.0f);
    for (SIM_Bullet& bullet : bullets)
    {
        // Each bullet copies range, damage and penetration here, so later changes to the module's
        // values do not reach the pool until this runs again.
        bullet.InitFromModule(*this, speed, width, height);
    }
    battleList_.Join(owner.GetBattle(), *this);
}

void SIM_BulletWeaponModule::Initialise()
{
    SIM_TargetedModule::Initialise();
    // At 0 no slot is stepped or tested against scenery until FireBullet raises the mark.
    bulletHighWater = 0;
}

void SIM_BulletWeaponModule::Update(const SIM_BattleFrame& frame)
{
    // Stored before anything below can fire, because Launch reads it for the new bullet's first
    // step.
    lastFrameFactor_ = frame.frameFactor;
    AgeSinceFired(frame.frameTime, kBlastMs);
    SIM_TargetedModule::Update(frame);
    if (target != nullptr)
    {
        UpdateAimWorldPoint();
    }
    // The staggered turrets hold fire and stay still while the ship's cloak is not fully down.
    if (!ShipIsFullyVisible())
    {
        return;
    }
    // A destroyed gun drops out of the delayed shots, but its turrets are still updated below.
    if (healthRatio > 0.0f)
    {
        ProcessDelayedShots(frame);
    }
    UpdateTurrets(frame);
}

void SIM_BulletWeaponModule::Fire()
{
    SIM_TargetedModule::Fire();
    // Counted once per call, however many turrets take part.
    RecordShotFired();
    ShootFromEveryTurret();
}

bool SIM_BulletWeaponModule::FireBullet(bool aimed, float fromX, float fromY)
{
    auto free = std::find_if(bullets.begin(), bullets.end(),
                             [](const SIM_Bullet& bullet) { return !bullet.active; });
    // A full pool costs the shot: nothing is launched and no sound is played.
    if (free == bullets.end())
    {
        VLT_WARNING("not enough bullets");
        return false;
    }
    const int index = static_cast<int>(free - bullets.begin());
    // The high-water mark first: the bullet may already hit in its first step.
    bulletHighWater = std::max(bulletHighWater, index + 1);
    // An unaimed shot is launched as cosmetic, so it cannot hit and is not counted.
    free->Launch(!aimed, target, aimPoint, fromX, fromY);
    PlayFireSound(fromX, fromY);
    return true;
}

int SIM_BulletWeaponModule::UpdateLiveBullets(const SIM_BattleFrame& frame)
{
    int live = 0;
    for (int i = 0; i < bulletHighWater; ++i)
    {
        SIM_Bullet& bullet = bullets[static_cast<std::size_t>(i)];
        if (bullet.active)
        {
            // Counted before the step, so a bullet that ends in this frame is still included in
            // the result.
            ++live;
            bullet.Update(frame);
        }
    }
    return live;
}

bool SIM_BulletWeaponModule::CheckObstacleHits()
{
    for (int i = 0; i < bulletHighWater; ++i)
    {
        SIM_Bullet& bullet = bullets[static_cast<std::size_t>(i)];
        if (bullet.active && bullet.CheckObstacleHit())
        {
            return true;
        }
    }
    return false;
}

void SIM_BulletWeaponModule::ApplyRadiationPayload(SIM_Ship& victim)
{
    // SIM_Bullet::HitTarget calls this for every landed hit, whatever the payload, so the kind is
    // checked here; for flak the caller checks it.
    if (payload == SIM_BulletPayload::RADIATION)
    {
        victim.GetRadiationManager().AddSource(radiationDamage, radiationDecay);
    }
}

void SIM_BulletWeaponModule::ApplyFlakPayload(SIM_Ship& victim)
{
    SIM_AreaOfEffect::Burst burst;
    burst.radius = flakRadius;
    // Based on the module's full damage, not on what the range factor left of it: damage 20 with a
    // scalar of 0.5 bursts for 10 at any distance.
    burst.damage = flakScalar * damage;
    burst.armourPenetration = armourPenetration;
    burst.shieldPenetration = shieldPenetration;
    SIM_AreaOfEffect::ApplyAreaDamage(ship->GetBattle(), this, burst, &victim, aimWorldX,
                                      aimWorldY);
}

void SIM_BulletWeaponModule::ForgetShip(const SIM_Ship& other)
{
    SIM_TargetedModule::ForgetShip(other);
    // Bullets hold a plain pointer to their target and Step follows it, so those in flight at this
    // ship must stop before it is gone. They end without a recorded miss. Idle slots may keep the
    // old pointer, since Launch overwrites it.
    for (SIM_Bullet& bullet : bullets)
    {
        if (bullet.active && bullet.targetShip == &other)
        {
            bullet.Deactivate();
        }
    }
}
