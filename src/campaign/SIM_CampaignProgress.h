#pragma once
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "campaign/SIM_CampaignSaveSet.h"
#include "campaign/SIM_CampaignStats.h"
#include "campaign/SIM_CampaignTurnLedger.h"

class SIM_Campaign;
class SIM_CampaignEncounter;
class SIM_CampaignEnemiesDB;
class GIniSection;
class SIM_CampaignFile;
class SIM_CampaignFleet;
class SIM_CampaignShip;
class SIM_CampaignState;

// The player's side of one campaign: fleets, cash, crew, pilots, the maintenance bill,
// the turn counter, race, statistics and the enemies database, the name and save folder. It
// also runs the turn cycle.
class SIM_CampaignProgress
{
public:
    explicit SIM_CampaignProgress(SIM_CampaignState& owner);
    ~SIM_CampaignProgress();
    SIM_CampaignProgress(const SIM_CampaignProgress&) = delete;
    SIM_CampaignProgress& operator=(const SIM_CampaignProgress&) = delete;

    // A campaign name becomes a folder only as one plain path component.
    static bool IsSafeCampaignName(const std::string& name);
    // The user's campaignprogress folder; empty while it is not known.
    static std::string CampaignsFolder();
    // The save folder of the campaign of that name; empty for a name that is no safe campaign
    // name, or while the campaigns folder is not known, and then nothing of a campaign is read
    // or written: never a folder outside the campaigns folder or at the filesystem's root.
    static std::string CampaignFolder(const std::string& campaignName);
    // The same for writing into it: empty when not known (with the line that says why) or for
    // a name that is not safe.
    static std::string CampaignFolderToWrite(const std::string& campaignName);

    void AttachCampaign(SIM_Campaign* map);
    void NewProgress(const std::string& campaignName);
    // Reads the save from its folder, already opened (SIM_CampaignSaveSet::OpenFolder); false
    // (with a log line naming the file) when it is damaged.
    bool Load(const std::string& campaignName, const SIM_CampaignSaveSet::OpenedFolder& opened);
    // Writes the whole save as one set; false (logged) when it failed: the old save stays.
    bool Save();

    int GetNextFleetId() const;
    SIM_CampaignFleet* FindFleetById(int fleetId) const;
    // Gives the fleet the next fleet id and appends it to the fleets (the campaign state owns
    // it); null for no fleet.
    SIM_CampaignFleet* AddFleet(std::unique_ptr<SIM_CampaignFleet> fleet);

    void EarnCash(int amount);
    void SpendCash(int amount);
    void AddCrew(int amount);
    void AddPilots(int amount);
    void CalcMaintenance();
    // Takes the ship out of the campaign for its refund, its crew and its pilots; an empty
    // fleet goes with it, and its log file with the next save. The refund, or -1 when the
    // ship has no fleet at a world.
    int ScrapShip(SIM_CampaignShip* ship);
    void PayMaintenance();
    void ApplyCorrosion(int amount);
    void NextTurn();
    void AIBoredomAttack();
    // What the next turn will book from the player's factories (academies): each world at the
    // loyalty that turn's update gives it, each facility cut to whole credits (crew) by the
    // very rule the turn books by.
    int CashNextTurn() const;
    int CrewNextTurn() const;
    // What the player's facilities yield as they stand now, each at the loyalty its world had
    // when its output was last brought up to date: the factories' "current_cash" as a sum,
    // the academies' "current_crew" and "current_pilots" each cut to whole people before they
    // add up. Nothing is cut to whole credits and nothing of the next turn is foreseen, so
    // these can differ from what the next turn books.
    float GetPlayerCashPerTurn() const;
    int GetPlayerCrewPerTurn() const;
    int GetPlayerPilotsPerTurn() const;
    int CountPlayerWorlds() const;
    float GetConqueredShare() const;
    bool IsPlayerBeaten() const;
    void ReportOutcome(bool victory);
    const std::string& GetFolder() const { return folder; }

    // The player's fleets in the order they were added; the campaign state owns them.
    std::vector<SIM_CampaignFleet*> fleets;
    std::array<std::string, 3> territoryNames{"PLAYER", "UNKNOWN", "ENEMY"};
    int cash = 0;
    int crew = 0;
    int pilots = 0;
    int maintenance = 0;
    std::vector<SIM_CampaignEncounter*> worldsWon;
    SIM_Campaign* campaign = nullptr;
    std::string race;
    int turn = 0;
    // What the turn being resolved (or the last one) banked and paid; not saved, as the end
    // of the turn that shows it comes before its save.
    SIM_CampaignTurnLedger turnLedger;
    // How the campaign ended, "victory" or "defeat"; empty while it goes on. An ended campaign
    // is saved as such and plays no further turn.
    std::string outcome;
    bool IsOver() const { return !outcome.empty(); }
    bool conquered = false;
    std::unique_ptr<SIM_CampaignStats> stats;
    std::unique_ptr<SIM_CampaignEnemiesDB> enemies;
    std::string name;
    std::string folder;
    std::string map;

private:
    SIM_CampaignState& owner_;

    void Reset();
    void RemoveShip(SIM_CampaignShip* ship);
    void AssignRandomRaces();
    // The steps of Load, in its order. Each notes a fault in the file it reads, by section and
    // line. The fleet files, each into a fleet of its own: false when one cannot be read or
    // takes a fleet id another took; a file whose ships were all read before leaves its id in
    // copiedFleets.
    bool LoadFleetFiles(std::set<int>& copiedFleets);
    // The counters, race and outcome of the [config] section.
    void LoadConfig(const GIniSection& config, SIM_CampaignFile& file);
    // The fleets at their worlds as [fleets] lists them, in its order; a fleet it leaves
    // without a world goes. False when a line names a fleet or world not there.
    bool PlaceFleets(SIM_CampaignFile& file, const std::set<int>& copiedFleets);
    bool LoadWorldSections(SIM_CampaignFile& file);
    void LoadStats(SIM_CampaignFile& file);
    // The campaign's random streams from the save's seed and position.
    void RestoreRandom(const GIniSection& config, SIM_CampaignFile& file) const;
};
