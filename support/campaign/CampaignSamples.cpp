/*
 * Builds ready-made campaign objects, so that callers start from the same kind of ship and the
 * same enemy fleet. NewSampleShip returns a bare pointer to a ship the state made, while
 * DamagedFighterWing hands its fleet over to the caller.
 */
#include "campaign/CampaignSamples.h"

#include "campaign/SIM_CampaignEnemyFleet.h"
#include "campaign/SIM_CampaignEnemyShipData.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "data/SIM_ShipDesign.h"

SIM_CampaignShip* NewSampleShip(SIM_CampaignState& state, const std::string& design)
{
    SIM_CampaignShip* ship = state.CreateShip();
    ship->SetDesign(SIM_ShipDesign::GetDesign(design));
    ship->CreateModuleRecords();
    ship->id = state.NextShipId();
    return ship;
}

std::unique_ptr<SIM_CampaignEnemyFleet> DamagedFighterWing(int world, int creationTurn)
{
    auto fleet = std::make_unique<SIM_CampaignEnemyFleet>();
    fleet->challengeId = "710004";
    fleet->world = world;
    fleet->creationTurn = creationTurn;
    auto data = std::make_unique<SIM_CampaignEnemyShipData>();
    data->shipId = 2;
    data->quantity = 4;
    data->cost = 350.0f;
    data->shipClass = 2;
    data->moduleDamage.push_back({0.4f, 1, "fighter_engine"});
    // data is null after the move, so its fields are filled in before this.
    fleet->ships.push_back(std::move(data));
    return fleet;
}
