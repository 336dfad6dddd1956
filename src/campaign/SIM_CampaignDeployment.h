#pragma once
#include <cstdint>
#include <string>
#include <vector>

class SIM_CampaignEnemyFleet;
class SIM_CampaignFleet;
class SIM_DeployedFleet;
class SIM_DeployedShip;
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
// The same rule for the ships not yet in the fleet only (the deployment dialog's
// auto-deploy): the cells of the placed ships stay taken. Returns the records it added.
std::vector<SIM_DeployedShip*> AutoDeployWaiting(const std::vector<SIM_CampaignFleet*>& fleets,
                                                 const SIM_Scenario& world,
                                                 SIM_DeployedFleet& deployed);
// The damage the campaign ships and the AI fleet carry goes onto the deployed fleets' ship
// records, which the battle's set-up puts on the battle ships.
void ApplyCampaignDamage(SIM_DeployedFleet& player, SIM_DeployedFleet& enemy,
                         const std::vector<SIM_CampaignFleet*>& fleets,
                         const SIM_CampaignEnemyFleet* aiFleet);
// Drops the AI ships that died in earlier battles and sets the squadrons' survivors.
void ApplyEnemyLosses(SIM_DeployedFleet& fleet, const SIM_CampaignEnemyFleet& aiFleet);

// Whether a map point, cut to whole units, lies in the world's player deployment rectangle
// (its edges included): where a last deployment may place a ship again.
bool IsInsidePlayerZone(const SIM_Scenario& world, float mapX, float mapY);
// "<save folder>/deployments/<fleet id>.txt": where the player last placed the ships of a
// battle whose first committed fleet had that id.
std::string LastDeploymentPath(const std::string& saveFolder, int fleetId);
// Writes the placement as that fleet's last deployment; false (logged) when it could not be
// written, and the battle goes on without it.
bool SaveLastDeployment(const std::string& saveFolder, int fleetId, SIM_DeployedFleet& deployed);
// Places again the ships of the last deployment that are still waiting: a committed ship
// with the same id and name, not yet in the fleet, whose position lies in the world's
// player zone. Returns the number placed; a missing file places nothing.
int LoadLastDeployment(const std::string& saveFolder, const std::vector<SIM_CampaignFleet*>& fleets,
                       const SIM_Scenario& world, SIM_DeployedFleet& deployed);
