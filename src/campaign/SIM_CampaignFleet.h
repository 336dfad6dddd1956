#pragma once
#include <array>
#include <set>
#include <string>
#include <vector>

#include "campaign/SIM_CampaignBattleOutcome.h"
#include "campaign/SIM_CampaignHandle.h"

class SIM_CampaignEncounter;
class SIM_CampaignShip;
class SIM_CampaignState;
class SIM_ShipDesign;
struct SIM_CampaignPendingBattle;

// A player fleet: campaign ships stationed at one world, with the totals the AI rules and
// the upload read. The fleet lists its ships; the campaign state owns fleets and ships.
class SIM_CampaignFleet
{
public:
    enum UploadBand : int
    {
        BAND_ONEHUNDRED = 0,
        BAND_SEVENTYFIVE = 1,
        BAND_FIFTY = 2,
        BAND_TWENTYFIVE = 3,
    };

    // What names the fleet to windows and queues; it finds nothing once the fleet is gone.
    const SIM_CampaignHandle<SIM_CampaignFleet>& GetHandle() const { return handle_; }
    // The campaign state the fleet belongs to (it made the fleet).
    SIM_CampaignState& Owner() const { return *owner_; }

    // "fleets/fleet<id>.txt", the fleet file's place in the save folder.
    std::string FileName() const;
    std::string SaveText() const;
    // False when a ship section could not be read (that ship is dropped, the rest stay) or
    // the file holds no ship at all. A ship whose id is in shipIds already (a copy of a ship
    // of this fleet or of a fleet loaded before) is left out with a line; the ids of the
    // ships kept are added.
    bool Load(const std::string& path, const std::string& logFolder, std::set<int>& shipIds);

    void AddShip(SIM_CampaignShip* ship);
    void RemoveShip(SIM_CampaignShip* ship);
    // Deletes every ship (their log files stay).
    void DestroyAllShips();
    // Without ships: leaves its world and the progress, and is deleted. True when deleted.
    bool DeleteIfEmpty();
    void UpdateTotals();
    // What is left of the fleet as its ships stand now, which the fleet's windows show: the
    // design cost of every ship (or fighter) still in it, and the hit points left of each at
    // its integrity. The totals above stay as the rules read them (until the next UpdateTotals
    // after a battle, the cost the fleet went in with).
    float RemainingCost() const;
    float RemainingHitpoints() const;
    void SetLocation(SIM_CampaignEncounter* world);
    void AssignRandomName();
    int CountShipsOfClass(int shipClass) const;
    SIM_CampaignShip* FindMovedShip() const;
    bool HasMovedShip() const { return FindMovedShip() != nullptr; }
    // The design of the fleet's dearest ship (the first on a tie); null without ships or when
    // no design costs anything.
    SIM_ShipDesign* GetFlagshipDesign() const;
    void SetShipsMoved();
    void LogWarp(const SIM_CampaignEncounter* from, const SIM_CampaignEncounter* to);
    void RefreshDesigns();

    // The travel rule: an engine, and a hull class the world does not bar.
    static bool CanTravelTo(const SIM_CampaignShip& ship, const SIM_CampaignEncounter& world);
    bool IsEntirelyUnmovable(const SIM_CampaignEncounter& world) const;
    bool IsPartlyMovable(const SIM_CampaignEncounter& world) const;
    // Moves the ships that cannot go to the world into a new fleet here; true when any did.
    bool SplitOffUnmovable(const SIM_CampaignEncounter& world);
    void RemoveShipsThatCannotTravel(const SIM_CampaignEncounter& world);
    bool HasRepairableShips() const;
    // A battle's losses: fighters counted per squadron, other ships take their damage; the
    // dead go (with their log files, at the next save). The totals other than the in-service
    // value stay as they were before the battle until the next UpdateTotals.
    void ApplyBattleLosses(const SIM_CampaignBattleOutcome& outcome,
                           const SIM_CampaignEncounter& world);
    // A retreat: every non-fighter ship that had not got away loses all its modules.
    void DestroyShipsLeftBehind(SIM_CampaignBattleOutcome& outcome) const;

    std::vector<SIM_CampaignShip*> ships;
    std::array<bool, 4> uploadFlags{};
    SIM_CampaignPendingBattle* pendingBattle = nullptr;
    SIM_CampaignEncounter* location = nullptr;
    SIM_CampaignEncounter* originWorld = nullptr;
    int fleetId = -1;
    int shipCount = 0;
    float totalCost = 0.0f;
    float inServiceValue = 0.0f;
    float totalHitpoints = 0.0f;
    std::string raceName;
    std::string displayName;
    bool committed = false;

private:
    friend class SIM_CampaignState;
    SIM_CampaignState* owner_ = nullptr;
    SIM_CampaignHandle<SIM_CampaignFleet> handle_;
};
