#pragma once
#include <array>
#include <cstdint>

#include "battle/SIM_BattleListMembership.h"
#include "battle/SIM_Plasma.h"
#include "battle/SIM_TargetedModule.h"

// Launches plasma torpedoes: it holds up to four and fires whenever one of the first
// `maxsimultaneous` is free (the charge waits otherwise). Its Update steps its torpedoes,
// cloaked or not; a wrecked launcher's torpedoes fizzle out at once.
class SIM_PlasmaLauncherModule : public SIM_TargetedModule
{
public:
    static constexpr int kMaxTorpedoes = 4;

    SIM_PlasmaLauncherModule(SIM_ShipModuleType& type, SIM_ShipOrders* orders);
    ~SIM_PlasmaLauncherModule() override;

    void Initialise() override;
    void SetShip(SIM_Ship& owner) override;
    void Update(const SIM_BattleFrame& frame) override;
    void Damage(float amount) override;
    void Fire() override;
    void ForgetShip(const SIM_Ship& other) override;
    // The first free torpedo among those in use, or null.
    SIM_Plasma* FindFreeTorpedo();

    std::array<SIM_Plasma, kMaxTorpedoes> torpedoes;
    std::int32_t simultaneousCount = 1;

private:
    SIM_BattleListMembership<SIM_PlasmaLauncherModule, &SIM_Battle::PlasmaLaunchers> battleList_;
};
