#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "campaign/SIM_CampaignBattleManager.h"
#include "campaign/SIM_CampaignCaptureManager.h"
#include "campaign/SIM_CampaignDebugLog.h"
#include "campaign/SIM_CampaignDifficulty.h"
#include "campaign/SIM_CampaignFleetNames.h"
#include "campaign/SIM_CampaignHandle.h"
#include "campaign/SIM_CampaignOpponentLog.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignRandom.h"
#include "engine/GSlotPool.h"

class SIM_Campaign;
class SIM_CampaignEncounter;
class SIM_CampaignFleet;
class SIM_CampaignShip;
class SIM_ShipNameGenerator;

// Everything of one campaign: the star map with its worlds, the progress, every player fleet
// and campaign ship, the AI fleets, the difficulty, the opponent log, the fleet names and the
// random streams. Whoever plays a campaign is handed its state; the model's objects reach it
// through their owner (a ship or a fleet its state, a world its star map's), so two states in
// one run play apart, each from its own streams.
//
// Fleets and ships have this one owner. The campaign's own lists (the progress's fleets, a
// world's fleets, a battle's fleets, a fleet's ships) are kept by the deletions below; every
// other holder keeps a handle (SIM_CampaignRef), which finds nothing once the object or its
// state is gone.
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
    // The star map's worlds in map order (none without a map), and the first with that
    // EncounterID.
    const std::vector<SIM_CampaignEncounter*>& Worlds() const;
    SIM_CampaignEncounter* FindWorld(int encounterId) const;
    // Clears this turn's loyalty and threat changes of every world, and what changed hands.
    void ClearChangeLogs();

    // A new fleet, owned here and appended to the progress's fleets with the next fleet id.
    SIM_CampaignFleet* CreateFleet();
    SIM_CampaignFleet* AdoptFleet(std::unique_ptr<SIM_CampaignFleet> fleet);
    // The fleet goes: it leaves its world, every battle and the progress, its windows close,
    // its ships (not deleted) lose it, and every handle of it finds nothing from then on.
    void DestroyFleet(SIM_CampaignFleet* fleet);
    SIM_CampaignFleet* FindFleet(const SIM_CampaignHandle<SIM_CampaignFleet>& handle) const;
    // Every pending battle and report, every captured ship, fleet and campaign ship goes, and
    // with them the files queued to leave the save folder.
    void ReleaseForces();

    SIM_CampaignShip* CreateShip();
    // The ship goes: it leaves its fleet's list and the captured ships, and every handle of
    // it finds nothing from then on.
    void DeleteShip(SIM_CampaignShip* ship);
    SIM_CampaignShip* FindShip(const SIM_CampaignHandle<SIM_CampaignShip>& handle) const;
    const std::vector<SIM_CampaignShip*>& ShipList() const { return shipView_; }
    // One more than the highest ship id.
    int NextShipId() const;
    SIM_CampaignShip* FindShipById(int id) const;
    // A ship drawn from the campaign's stream; null without ships.
    SIM_CampaignShip* RandomShip();
    // Puts the ship list in the order of the ships' ids, which is the order they were made.
    void SortShipsById();
    // The names the new ships of this campaign take: the game's ship-name lists without the
    // names its ships have. The campaign keeps its own, since a battle's fleet reader loads
    // the game's lists again and would hand out the names of ships it did not load.
    SIM_ShipNameGenerator& ShipNames();
    // Builds them again from the lists, without the names of the ships there are now.
    void RebuildShipNames();
    // A file that leaves the save folder with the next save (a destroyed ship's log).
    void RemoveWithNextSave(const std::string& relativePath);
    std::vector<std::string> TakeRemovals();
    // Lives as long as this state (see SIM_CampaignRef).
    SIM_CampaignLifetime Lifetime() const { return lifetime_; }

    // Its debug.txt, in the save folder the progress names. Made first and let go of last, so
    // what the other parts log as they go (the AI fleets) still reaches it.
    SIM_CampaignDebugLog debugLog;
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
    void ReleaseShips();

    const std::uint32_t serial_;
    // Let go of first when the state goes, so no handle finds anything of it from then on.
    std::shared_ptr<SIM_CampaignState* const> lifetime_;
    std::unique_ptr<SIM_Campaign> map_;
    GSlotPool<SIM_CampaignFleet> fleets_;
    GSlotPool<SIM_CampaignShip> ships_;
    std::vector<SIM_CampaignShip*> shipView_;
    std::unique_ptr<SIM_ShipNameGenerator> shipNames_;
    std::vector<std::string> removals_;
};

// The campaign in play (an empty one before any campaign starts): what the game's frame and
// the campaign screen hand to everything that plays it.
SIM_CampaignState& GetCampaignState();
// The seed the random streams of every campaign state made from now on start from (a new
// campaign saves it); without one, the millisecond clock of the moment gives it. Tests and
// tools that replay campaigns set it.
void SetNewCampaignSeed(std::uint32_t seed);
// Releases the campaign in play entirely; the next use starts an empty one. The difficulty
// level chosen for it is kept.
void ReleaseCampaignState();
