#pragma once
#include <string>
#include <vector>

class SIM_CampaignShip;
class SIM_CampaignEncounter;

enum SIM_CampaignLogKind : int
{
    LOG_CONSTRUCTION = 0,
    LOG_REPAIR = 1,
    LOG_HYPERSPACEJUMP = 2,
    LOG_BATTLE = 3,
    LOG_CAPTURED = 4,
    LOG_UNKNOWN = 5,
};

struct SIM_CampaignShipLogEntry
{
    std::string turnText;
    std::string text;
    SIM_CampaignLogKind kind = LOG_CONSTRUCTION;
};

// A ship's career: construction, repairs, jumps, battles and capture, oldest first, kept in
// <campaign>/logs/<ship id>_log.ini.
class SIM_CampaignShipsLog
{
public:
    explicit SIM_CampaignShipsLog(SIM_CampaignShip* ship) : ship_(ship) {}

    void AddConstructionEntry(const std::string& worldName);
    void AddRepairEntry(float amount, float integrity);
    void AddWarpEntry(const SIM_CampaignEncounter* from, const SIM_CampaignEncounter* to);
    void AddBattleEntry(const SIM_CampaignEncounter* world, float hull, float shield, float armour,
                        float integrity);
    void AddFighterBattleEntry(const SIM_CampaignEncounter* world, float hull, float shield,
                               float armour, int fightersLost);
    void AddCapturedEntry(const SIM_CampaignEncounter* world, float integrity);

    // The file's text: KIND,"text",turn per line.
    std::string SaveText() const;
    // Reads the file; a missing file is logged and leaves the log as it was.
    void Load(const std::string& path);

    static const char* GetKindName(SIM_CampaignLogKind kind);
    static SIM_CampaignLogKind GetKindFromName(const std::string& name);
    // The turn of the ship's campaign as an entry shows it ("0" for a log without a ship).
    std::string GetTurnText() const;
    // The ship whose career this is.
    SIM_CampaignShip* Ship() const { return ship_; }

    std::vector<SIM_CampaignShipLogEntry> entries;

private:
    void Add(SIM_CampaignLogKind kind, std::string text);

    SIM_CampaignShip* ship_ = nullptr;
};
