#pragma once
#include <vector>

#include "campaign/SIM_CampaignBattleOutcome.h"
#include "campaign/SIM_CampaignRef.h"

class SIM_CampaignFleet;
class SIM_CampaignShip;
class SIM_CampaignState;

// After a won battle every enemy ship still in existence becomes a captured ship of the
// campaign, waiting for the player to take it into a fleet.
class SIM_CampaignCaptureManager
{
public:
    explicit SIM_CampaignCaptureManager(SIM_CampaignState& owner) : owner_(owner) {}
    SIM_CampaignCaptureManager(const SIM_CampaignCaptureManager&) = delete;
    SIM_CampaignCaptureManager& operator=(const SIM_CampaignCaptureManager&) = delete;

    void CaptureSurvivingShips(SIM_CampaignFleet* fleet, const SIM_CampaignBattleOutcome& outcome);
    void AddCapturedShipsToFleet();
    // Captured ships not handed over are deleted.
    void Clear();

    // Owned by the campaign state like every ship; listed here until handed over.
    std::vector<SIM_CampaignShip*> captured;
    // Reads as null should the fleet go before the ships are handed over.
    SIM_CampaignFleetRef receivingFleet;

private:
    SIM_CampaignState& owner_;
};
