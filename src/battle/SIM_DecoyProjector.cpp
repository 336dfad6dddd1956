/*
 * Runs a charge cycle that puts a decoy of its ship into play and takes it back. Initialise has
 * the battle create the decoy and parks it; Update raises the charge to 1, launches, drains the
 * charge and parks the decoy again. Destruction of the module in battle parks the decoy at once,
 * while the projector's own destructor deletes it.
 */
#include "battle/SIM_DecoyProjector.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_CamoflageShieldModule.h"
#include "battle/SIM_DecoyShip.h"

SIM_DecoyProjector::SIM_DecoyProjector(SIM_ShipModuleType& moduleType) : SIM_ShipModule(moduleType)
{
    rechargeRate = GetConfigValue("recharge_rate");
    consumptionRate = GetConfigValue("consumption_rate");
}

SIM_DecoyProjector::~SIM_DecoyProjector()
{
    // By handle: when the battle is cleared the decoy may already be gone.
    if (ship != nullptr && decoy != nullptr)
    {
        SIM_Battle& battle = ship->GetBattle();
        if (SIM_Ship* own = battle.GetShip(decoyHandle))
        {
            battle.DeleteShip(*own);
        }
    }
}

void SIM_DecoyProjector::Initialise()
{
    if (ship == nullptr)
    {
        return;
    }
    decoy = &ship->GetBattle().CreateDecoy(*ship, this);
    decoyHandle = decoy->GetHandle();
    decoyState = SIM_DecoyProjectorState::CHARGING;
    // A random starting charge keeps projectors from launching in step.
    charge = ship->GetBattle().GetRandom().Next();
    ParkDecoy();
}

void SIM_DecoyProjector::ParkDecoy()
{
    if (decoy != nullptr)
    {
        decoy->Recall();
        decoy->outOfPlay = true;
    }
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
        // Damage slows charging but not the drain below. At rate 0.0001 and half health, 0.00005
        // per ms fills it in 20000 ms.
        charge += dt * rechargeRate * healthRatio;
        if (charge >= 1.0f)
        {
            charge = 1.0f;
            // A hologram beside a cloaked ship would give it away: wait at full charge.
            const SIM_CamoflageShieldModule* cloak = ship->cloakModule;
            if (cloak == nullptr || cloak->cloakState == SIM_CloakState::UNCLOAKED)
            {
                decoyState = SIM_DecoyProjectorState::DEPLOYED;
                if (decoy != nullptr)
                {
                    decoy->outOfPlay = false;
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
            ParkDecoy();
            charge = 0.0f;
        }
    }
    charge = std::clamp(charge, 0.0f, 1.0f);
    if (decoy != nullptr)
    {
        // Also keeps a parked decoy moving with its owner; after a launch in this same frame it
        // applies the new offset.
        decoy->Follow();
    }
}

void SIM_DecoyProjector::OnDestroyed()
{
    SIM_ShipModule::OnDestroyed();
    ParkDecoy();
}
