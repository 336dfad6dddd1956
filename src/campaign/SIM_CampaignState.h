#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "campaign/SIM_CampaignBattleManager.h"
#include "campaign/SIM_CampaignCaptureManager.h"
#include "campaign/SIM_CampaignDifficulty.h"
#include "campaign/SIM_CampaignFleetNames.h"
#include "campaign/SIM_CampaignOpponentLog.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignRandom.h"

class SIM_Campaign;
class SIM_CampaignShip;

// Everything of the campaign in play: the star map with its worlds, the progress with its
// fleets, every campaign ship, the AI fleets, the difficulty, the opponent log, the fleet
// names. The class-wide lists the rules walk are views of it. Creating, loading and quitting
// a campaign release what belonged to the one before, so two campaigns in one run behave
// like two runs.
class SIM_CampaignState
{
public:
    SIM_CampaignState();
    ~SIM_CampaignState();
    SIM_CampaignState(const SIM_CampaignState&) = delete;
    SIM_CampaignState& operator=(const SIM_CampaignState&) = delete;

    // Builds the star map from its map file and attaches it (the map's worlds then exist).
    SIM_Campaign* StartCampaign(const std::string& mapPath);
    // A star map built elsewhere (the benchmark's generated one), owned and attached.
    SIM_Campaign* AdoptCampaign(std::unique_ptr<SIM_Campaign> map);
    SIM_Campaign* Map() const { return map_.get(); }

    SIM_CampaignShip* CreateShip();
    void DeleteShip(SIM_CampaignShip* ship);
    const std::vector<SIM_CampaignShip*>& ShipList() const { return shipView_; }
    // Every ship goes (the fleets must be emptied or released too).
    void ReleaseShips();
    // A file that leaves the save folder with the next save (a destroyed ship's log).
    void RemoveWithNextSave(const std::string& relativePath);
    std::vector<std::string> TakeRemovals();

    SIM_CampaignProgress progress;
    SIM_CampaignBattleManager battles;
    SIM_CampaignCaptureManager captures;
    SIM_CampaignDifficulty difficulty;
    SIM_CampaignOpponentLog opponentLog;
    SIM_CampaignFleetNames fleetNames;
    // Seeded when the state is made (see SetNewCampaignSeed); a load puts it where the save
    // left it.
    SIM_CampaignRandom random;

private:
    std::unique_ptr<SIM_Campaign> map_;
    std::vector<std::unique_ptr<SIM_CampaignShip>> ships_;
    std::vector<SIM_CampaignShip*> shipView_;
    std::vector<std::string> removals_;
};

// The campaign in play (an empty one before any campaign starts).
SIM_CampaignState& GetCampaignState();
// The seed the random streams of every campaign state made from now on start from (a new
// campaign saves it); without one, the millisecond clock of the moment gives it. Tests and
// tools that replay campaigns set it.
void SetNewCampaignSeed(std::uint32_t seed);
// Releases the campaign in play entirely; the next use starts an empty one. The difficulty
// level chosen for it is kept.
void ReleaseCampaignState();
