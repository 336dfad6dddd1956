#pragma once
#include <optional>

class SIM_DeployedFleet;
class SIM_Scenario;
class SIM_ShipPriceList;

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
    // Any thread: what the fleet costs by the game's rules (each ship's design cost times its
    // quantity), priced from the list rather than from what its uploader said; nothing when
    // that cannot be told here (Apply then judges the file).
    virtual std::optional<float> FleetCost(const SIM_ShipPriceList&) const { return std::nullopt; }
};
