#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "campaign/SIM_CampaignEnemyFleet.h"

class SIM_CampaignState;
class SIM_DeployedFleet;

// The AI fleets of the campaign, by the world each holds. Its files join the campaign's
// whole save; changes between saves only mark it changed, so after a crash the folder never
// mixes two turns.
class SIM_CampaignEnemiesDB
{
public:
    // The database of that campaign, whose log its fleets write to.
    explicit SIM_CampaignEnemiesDB(SIM_CampaignState& owner) : owner_(owner) {}

    SIM_CampaignEnemyFleet* GetFleetByLocation(int world) const;
    // A new fleet for the world from the challenge's fleet, made in the campaign's turn; the
    // world's old fleet goes.
    SIM_CampaignEnemyFleet* AddFleetFromChallenge(int world, const std::string& challengeId,
                                                  const SIM_DeployedFleet& fleet, int turn);
    // Takes the world's fleet out of the list and hands it to the caller.
    std::unique_ptr<SIM_CampaignEnemyFleet> ClearEntry(int world);
    // A fleet made elsewhere (tests, the benchmark); another fleet of its world goes.
    SIM_CampaignEnemyFleet* Adopt(std::unique_ptr<SIM_CampaignEnemyFleet> fleet);
    // The turn's repairs at the worlds of the campaign the database belongs to.
    void UpdateTurn(const SIM_CampaignState& state);
    // Fleets made too many turns before the campaign's turn go.
    void PruneOldFleets(int turn);

    // Every fleet file, by its name in the save folder.
    std::map<std::string, std::string> SaveFiles() const;
    // False when a fleet file was refused or damaged (logged); the sound ones are held.
    bool Load(const std::string& campaignFolder);
    void Clear() { fleets.clear(); }

    std::vector<std::unique_ptr<SIM_CampaignEnemyFleet>> fleets;

private:
    SIM_CampaignState& owner_;
};
