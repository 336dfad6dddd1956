#pragma once
#include <vector>

#include "campaign/SIM_CampaignBattleOutcome.h"

class SIM_CampaignFleet;
class SIM_CampaignShip;

// After a won battle every enemy ship still in existence becomes a captured campaign ship,
// waiting for the player to take it into a fleet.
class SIM_CampaignCaptureManager
{
public:
    void CaptureSurvivingShips(SIM_CampaignFleet* fleet, const SIM_CampaignBattleOutcome& outcome);
    void AddCapturedShipsToFleet();
    // Captured ships not handed over are deleted.
    void Clear();

    std::vector<SIM_CampaignShip*> captured;
    SIM_CampaignFleet* receivingFleet = nullptr;
};
