#include "battle/SIM_DecoyProjector.h"

#include <algorithm>

#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_CamoflageShieldModule.h"
#include "battle/SIM_DecoyShip.h"
#include "battle/SIM_Ship.h"
#include "engine/GRandom.h"

SIM_DecoyProjector::SIM_DecoyProjector(SIM_ShipModuleType& moduleType) : SIM_ShipModule(moduleType)
{
    rechargeRate = GetConfigValue("recharge_rate");
    consumptionRate = GetConfigValue("consumption_rate");
}

SIM_DecoyProjector::~SIM_DecoyProjector() = default;

void SIM_DecoyProjector::Initialise()
{
    if (ship == nullptr)
    {
        return;
    }
    decoy = std::make_unique<SIM_DecoyShip>(*this);
    decoyState = SIM_DecoyProjectorState::CHARGING;
    charge = GRandom::Next();
    decoy->Park();
}

void SIM_DecoyProjector::Update(const SIM_BattleFrame& frame)
{
    const float dt = frame.frameTime;
    if (hitPoints <= 0.0f)
    {
        charge = 0.0f;
        decoyState = SIM_DecoyProjectorState::CHARGING;
        return;
    }
    if (decoyState == SIM_DecoyProjectorState::CHARGING)
    {
        charge += dt * rechargeRate * healthRatio;
        if (charge >= 1.0f)
        {
            charge = 1.0f;
            // A hologram beside a cloaked ship would give it away: wait at full charge.
            const SIM_CamoflageShieldModule* cloak = ship->cloakModule;
            if (cloak == nullptr || cloak->cloakState == SIM_CloakState::UNCLOAKED)
            {
                decoyState = SIM_DecoyProjectorState::DEPLOYED;
                if (decoy)
                {
                    decoy->Launch();
                }
            }
        }
    }
    else
    {
        charge -= dt * consumptionRate;
        if (charge < 0.0f)
        {
            decoyState = SIM_DecoyProjectorState::CHARGING;
            if (decoy)
            {
                decoy->Recall();
            }
            charge = 0.0f;
        }
    }
    charge = std::clamp(charge, 0.0f, 1.0f);
    if (decoy)
    {
        decoy->Render(frame);
    }
}

void SIM_DecoyProjector::OnDestroyed()
{
    SIM_ShipModule::OnDestroyed();
    if (decoy)
    {
        decoy->Park();
    }
}
