#pragma once
#include <memory>
#include <string>
#include <vector>

#include "campaign/SIM_CampaignBattleOutcome.h"
#include "campaign/SIM_CampaignHandle.h"
#include "campaign/SIM_CampaignModuleDamage.h"
#include "campaign/SIM_CampaignShipsLog.h"
#include "data/SIM_ShipClass.h"

class GIniSection;
class SIM_CampaignFile;
class SIM_CampaignFleet;
class SIM_CampaignState;
class SIM_ShipDesign;
class SIM_ShipModuleType;

// The most damage a module record measures its health against: an armour module's
// absorbable damage, any other module's hit points.
float CampaignModuleMaximum(const SIM_ShipModuleType& type);

// One ship, or one fighter squadron, of the player's campaign fleets: its design, name,
// quantity and integrity, a damage record per module carried between battles, and its log.
// Ships belong to the campaign state; fleets only list them.
class SIM_CampaignShip
{
public:
    SIM_CampaignShip();
    ~SIM_CampaignShip();
    SIM_CampaignShip(const SIM_CampaignShip&) = delete;
    SIM_CampaignShip& operator=(const SIM_CampaignShip&) = delete;

    // What names the ship to windows and icons; it finds nothing once the ship is gone.
    const SIM_CampaignHandle<SIM_CampaignShip>& GetHandle() const { return handle_; }
    // The campaign state the ship belongs to (it made the ship); its random stream is the
    // one the ship's damage draws from.
    SIM_CampaignState& Owner() const { return *owner_; }

    SIM_CampaignModuleDamage* GetRandomModuleRecord();

    // The ship's section of its fleet file, at its position in the fleet.
    std::string SaveText(int index) const;
    // A section of a fleet file being read, whose lines name that file. False when the design
    // does not exist or the section is damaged (logged).
    bool Load(const GIniSection& section, const std::string& logFolder, SIM_CampaignFile& file);
    void SetName(const std::string& text) { name = text; }
    void AssignRandomName();
    // Splits the ship, with the other ships of its fleet the player has picked, off into a
    // new fleet at the same world, which then shows itself. The new fleet, or null when the
    // ship has no fleet at a world. The old fleet may be left empty; the caller deletes it.
    SIM_CampaignFleet* MoveToNewFleet();
    void SetDesign(SIM_ShipDesign* newDesign);
    void CreateModuleRecords();
    void RecalcModuleHealth(SIM_CampaignModuleDamage& record) const;
    void RecalcIntegrity();
    // The damage a battle ship of this campaign ship took moves into the records.
    void TakeBattleDamage(const SIM_CampaignBattleOutcome::Ship& battleShip,
                          const SIM_CampaignEncounter* world);
    // The hull's class as a number (one of the k…HullClass below), -1 without a hull.
    int HullClass() const;
    static constexpr int kCruiserHullClass = static_cast<int>(SIM_ShipClass::CRUISER);
    static constexpr int kFrigateHullClass = static_cast<int>(SIM_ShipClass::FRIGATE);
    static constexpr int kFighterHullClass = static_cast<int>(SIM_ShipClass::FIGHTER);
    float DesignCost() const;
    std::string GetDesignName() const { return designName; }
    // What scrapping gives back: a quarter of the design's cost at the ship's integrity,
    // truncated, for each ship of a squadron.
    int ScrapRefund() const;
    // The crew that comes back when the ship is scrapped: fighters carry pilots, not crew.
    int ScrapCrew() const;
    // "logs/<id>_log.ini", the log's place in the save folder.
    std::string LogFileName() const;

    std::vector<std::unique_ptr<SIM_CampaignModuleDamage>> records;
    float armourIntegrity = 1.0f;
    float integrity = 1.0f;
    std::string name;
    std::string designName;
    SIM_ShipDesign* design = nullptr;
    int quantity = 1;
    int id = -1;
    int moved = 1;
    // Repaired whole in the drydock this turn, which holds the ship (moved) until the next.
    bool repairedThisTurn = false;
    SIM_CampaignFleet* fleet = nullptr;
    std::unique_ptr<SIM_CampaignShipsLog> log;
    bool captured = false;

private:
    // The module record of the section's line index, with its damage items.
    bool LoadRecord(const GIniSection& section, int index, SIM_CampaignFile& file);
    friend class SIM_CampaignState;
    SIM_CampaignState* owner_ = nullptr;
    SIM_CampaignHandle<SIM_CampaignShip> handle_;
};
