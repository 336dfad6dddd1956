#pragma once
#include <algorithm>

#include "battle/SIM_DecoyProjectorState.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_ShipModule.h"

class SIM_DecoyShip;

// Charges up, then puts a decoy of its ship out beside it until the charge is spent, and
// charges again. It launches only while its ship is not cloaked (or has no cloak); a
// destroyed projector stops charging and parks its decoy. The decoy is a ship of the battle,
// made for the projector and deleted with it.
class SIM_DecoyProjector : public SIM_ShipModule
{
public:
    explicit SIM_DecoyProjector(SIM_ShipModuleType& type);
    ~SIM_DecoyProjector() override;

    void Initialise() override;
    void Update(const SIM_BattleFrame& frame) override;
    void OnDestroyed() override;
    // The charge, held to 0..1.
    float GetStatusRatio() const override { return std::clamp(charge, 0.0f, 1.0f); }

    // Parked: out of play and out of its fleet's live list until the next launch.
    void ParkDecoy();

    // Null until Initialise.
    SIM_DecoyShip* decoy = nullptr;
    SIM_Ship::Handle decoyHandle;
    float charge = 0.0f;
    float rechargeRate = 0.0f;
    float consumptionRate = 0.0f;
    SIM_DecoyProjectorState decoyState = SIM_DecoyProjectorState::CHARGING;
};
