#pragma once
#include <memory>
#include <string>
#include <vector>

#include "campaign/SIM_CampaignBattleOutcome.h"
#include "campaign/SIM_CampaignEnemyShipData.h"

class GIniSection;
class SIM_CampaignDebugLog;
class SIM_CampaignFile;
class SIM_CampaignState;
class SIM_DeployedFleet;

// An AI fleet in the campaign: a challenge another player posted, holding one world, with
// the losses and damage it carries from battle to battle.
class SIM_CampaignEnemyFleet
{
public:
    SIM_CampaignEnemyFleet() = default;
    ~SIM_CampaignEnemyFleet();
    SIM_CampaignEnemyFleet(const SIM_CampaignEnemyFleet&) = delete;
    SIM_CampaignEnemyFleet& operator=(const SIM_CampaignEnemyFleet&) = delete;

    // One ship data per deployed ship of the challenge's fleet, undamaged.
    void FillFromDeployment(const SIM_DeployedFleet& fleet);
    SIM_CampaignEnemyShipData* FindShipData(int shipId);
    float GetTotalCost() const;
    bool HasShipOfClass(int shipClass) const;
    const std::string& GetChallengeId() const { return challengeId; }
    // The turn's repair at its world of the campaign.
    void RepairTurn(const SIM_CampaignState& state);
    // Which ships died and what damage the others carry, from a fought battle.
    void UpdateFromBattle(const SIM_CampaignBattleOutcome& outcome);

    // "enemyfleets/<world>.ini" in the save folder, and its text.
    std::string FileName() const;
    std::string SaveText() const;
    // False (logged, with the line) when the file is refused or damaged.
    bool Load(const std::string& path);

    std::vector<std::unique_ptr<SIM_CampaignEnemyShipData>> ships;
    std::string challengeId;
    int world = -1;
    int creationTurn = 0;
    // The log of the campaign whose database holds it, which is told of its deletion; none
    // for a fleet no database took.
    SIM_CampaignDebugLog* campaignLog = nullptr;

private:
    void LoadShip(const GIniSection& section, SIM_CampaignFile& file);
};
