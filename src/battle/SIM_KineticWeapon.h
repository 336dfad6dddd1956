#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "battle/SIM_BattleListMembership.h"
#include "battle/SIM_KineticShell.h"
#include "battle/SIM_TargetedModule.h"

// A magnetic gun that decides hit or miss as it fires: a miss is booked at once, a hit puts
// one of its four invisible shells in flight, which delivers the damage after the time the
// slug takes to the aim point. Further turrets only flash and sound, staggered over the
// interval. The battle steps the shells with the bullets (SIM_Battle::UpdateBullets). Each
// shot flashes and streaks at its turret over one fire interval; the module keeps the timers
// of that look (time since each turret fired, the flash frames toggled every 30 ms of battle
// time, the streak drawn per shot) and the battle's drawing reads them.
class SIM_KineticWeapon : public SIM_TargetedModule
{
public:
    static constexpr int kShellCount = 4;
    // The flash frames of every turret toggle this often (ms of battle time).
    static constexpr float kFlashFrameMs = 30.0f;
    static constexpr int kStreakVariants = 8;

    SIM_KineticWeapon(SIM_ShipModuleType& type, SIM_ShipOrders* orders);
    ~SIM_KineticWeapon() override;

    void SetShip(SIM_Ship& owner) override;
    void Update(const SIM_BattleFrame& frame) override;
    void Fire() override;
    void Shoot(bool aimed, float fromX, float fromY) override { FireShell(aimed, fromX, fromY); }
    void ForgetShip(const SIM_Ship& other) override;

    // The look's timers for this frame: the flash frames' toggle and each turret's time
    // since it fired (up to one fire interval, over which its flash fades).
    void AgeFlashes(float frameTime);
    // Sounds the shot from (x, y); an aimed shot rolls to hit and launches a shell.
    void FireShell(bool aimed, float fromX, float fromY);
    // Steps every shell in flight; returns how many were.
    int UpdateShells(const SIM_BattleFrame& frame);

    std::array<SIM_KineticShell, kShellCount> shells;
    float damage = 0.0f;
    float speed = 0.0f;
    std::string blastTexture;
    std::array<std::int32_t, kTurretSlots> flashFrame{0, 1, 0, 1};
    std::array<std::int32_t, kTurretSlots> streakVariant{};
    float flashFrameTimer = 0.0f;

private:
    SIM_BattleListMembership<SIM_KineticWeapon, &SIM_Battle::KineticWeapons> battleList_;
};
