#pragma once
#include "battle/SIM_BattleListMembership.h"
#include "battle/SIM_Missile.h"
#include "battle/SIM_TargetedModule.h"

// A launcher with exactly one missile, reused: it fires only when that missile, its fading
// trail and any live submunitions of the previous shot are gone (the charge waits). The
// battle's missile pass steps the missile before the ships' module passes, unless the
// missile is drawn with its launcher, when the launcher's Update steps it.
class SIM_MissileModule : public SIM_TargetedModule
{
public:
    SIM_MissileModule(SIM_ShipModuleType& type, SIM_ShipOrders* orders);
    ~SIM_MissileModule() override;

    void Initialise() override;
    void SetShip(SIM_Ship& owner) override;
    void Update(const SIM_BattleFrame& frame) override;
    void Damage(float amount) override;
    void Fire() override;
    void ForgetShip(const SIM_Ship& other) override;

    SIM_Missile missile;

private:
    SIM_BattleListMembership<SIM_MissileModule, &SIM_Battle::MissileModules> battleList_;
};
