#pragma once
#include <memory>
#include <string>

class SIM_CampaignEnemyFleet;
class SIM_CampaignShip;
class SIM_CampaignState;

// Campaign pieces that the tests and the campaign file fuzzer build alike.

// A new player ship of the campaign, of the design, with its module records and the next free
// id, in no fleet.
SIM_CampaignShip* NewSampleShip(SIM_CampaignState& state, const std::string& design);
// An AI fleet from challenge "710004" at that world: four fighters (ship 2, 350 each), one of
// whose engines has lost 40%. Its save text covers every kind of line an AI fleet file has.
std::unique_ptr<SIM_CampaignEnemyFleet> DamagedFighterWing(int world, int creationTurn);
