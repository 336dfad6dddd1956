#pragma once
#include <functional>
#include <string>

#include "campaign/SIM_CampaignOnline.h"

class SIM_CampaignFleet;
class SIM_DeployedFleet;

// Now and then posts the player's fleet as a challenge for other players: once per band of
// what is left of it (all, three quarters, half, a quarter), at most once an hour, and only
// for a player who stored an online user name (which shows they chose to go online).
class SIM_FleetUploader
{
public:
    // The band of a fleet's in-service share: 0 whole, 1 at most 0.75, 2 at most 0.5, 3 at
    // most 0.25; -1 between 0.75 and 1.
    static int GetBand(float ratio);
    // The race, cost and ship classes the server is told of the fleet it gets.
    static SIM_CampaignFleetMakeup MakeupOf(const SIM_DeployedFleet& deployed,
                                            const std::string& race);
    // True when the fleet was uploaded.
    bool UploadIfDue(SIM_CampaignFleet& fleet, SIM_DeployedFleet& deployed);

    // Milliseconds of a steady clock; tests set their own.
    std::function<double()> clock;
    double lastUpload = -1.0;
};
