#pragma once
#include <cstdint>
#include <vector>

class SIM_Battle;
class SIM_CampaignEnemyFleet;
class SIM_CampaignFleet;
class SIM_DeployedFleet;
class SIM_Scenario;

// The geometry and damage transfer of a campaign battle's set-up, as plain functions the
// campaign deployment screens will call too.

// The smallest and largest ship positions of a fleet; the minimum starts at (startX, startY),
// the maximum at (0, 0).
void GetFleetBounds(const SIM_DeployedFleet& fleet, float& minX, float& minY, float& maxX,
                    float& maxY, float startX, float startY);
// Moves every ship: x keeps its distance from the right edge of the new map, y is centred.
void OffsetFleet(SIM_DeployedFleet& fleet, float centreY, float oldMapX, float oldMapY,
                 float newMapX, float newMapY);
// The player's deployed fleet for a battle: every ship of the committed fleets, with its
// campaign id, placed in the world's zone by design groups on the 96-unit grid.
void AutoDeploy(const std::vector<SIM_CampaignFleet*>& fleets, const SIM_Scenario& world,
                SIM_DeployedFleet& deployed);
// The damage the campaign ships and the AI fleet carry moves into a started battle.
void ApplyCampaignDamage(SIM_Battle& battle, const std::vector<SIM_CampaignFleet*>& fleets,
                         const SIM_CampaignEnemyFleet* aiFleet);
// Drops the AI ships that died in earlier battles and sets the squadrons' survivors.
void ApplyEnemyLosses(SIM_DeployedFleet& fleet, const SIM_CampaignEnemyFleet& aiFleet);
