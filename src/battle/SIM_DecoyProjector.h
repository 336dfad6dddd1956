#pragma once
#include <memory>

#include "battle/SIM_DecoyProjectorState.h"
#include "battle/SIM_ShipModule.h"

class SIM_DecoyShip;

// Charges up, then puts a decoy of its ship out beside it until the charge is spent, and
// charges again. It launches only while its ship is not cloaked (or has no cloak); a
// destroyed projector stops charging and parks its decoy.
class SIM_DecoyProjector : public SIM_ShipModule
{
public:
    explicit SIM_DecoyProjector(SIM_ShipModuleType& type);
    ~SIM_DecoyProjector() override;

    void Initialise() override;
    void Update(const SIM_BattleFrame& frame) override;
    void OnDestroyed() override;

    std::unique_ptr<SIM_DecoyShip> decoy;
    float charge = 0.0f;
    float rechargeRate = 0.0f;
    float consumptionRate = 0.0f;
    SIM_DecoyProjectorState decoyState = SIM_DecoyProjectorState::CHARGING;
};
