#pragma once

class SIM_DeployedFleet;
class SIM_Scenario;

// A challenge file as the battle preparation's worker reads it; the main thread turns it into
// the enemy's fleet (registering the designs it brings) when the worker is done.
class SIM_CampaignChallengeContent
{
public:
    virtual ~SIM_CampaignChallengeContent() = default;
    // Main thread: the fleet, already standing on the enemy's side, and the size of the map
    // it was deployed on; false when it is unusable.
    virtual bool Apply(const SIM_Scenario& world, SIM_DeployedFleet& enemy, float& mapX,
                       float& mapY) = 0;
};
