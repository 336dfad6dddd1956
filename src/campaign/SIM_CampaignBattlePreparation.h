#pragma once
#include <memory>
#include <string>
#include <vector>

#include "campaign/SIM_CampaignChallengeContent.h"
#include "campaign/SIM_CampaignOpponentChooser.h"
#include "platform/RuntimeRandomGenerator.h"

class SIM_CampaignEncounter;
class SIM_CampaignState;
class SIM_DeployedFleet;
struct SIM_CampaignPendingBattle;

// The set-up of a campaign battle in three steps, so the slow middle one (asking the server,
// downloading and reading a challenge file) can run on a worker while the main thread draws:
// the constructor copies what the choice needs from the campaign it is given (main thread), Run
// chooses the opponent and reads its file (any thread): of the game's state it changes only
// this object and the files it downloads (the opponent list, <user>/web/camp_chall.txt, and
// the chosen challenge in the challenges folder), which nothing else uses meanwhile; and
// Apply makes the result part of that same campaign: the attacker's challenge, the AI fleet in the
// enemies database, the opponent log, the enemy's fleet and the battle area (main thread).
// The headless turn runs the three in a row, the star map's sequence with a worker between.
class SIM_CampaignBattlePreparation
{
public:
    // The battle at the world, both of the state's campaign.
    SIM_CampaignBattlePreparation(SIM_CampaignState& state, const SIM_CampaignEncounter& world,
                                  const SIM_CampaignPendingBattle& battle);

    // What the choice will ask for: the attacker, its budget and the classes barred.
    const SIM_CampaignOpponentChooser::Request& Request() const { return request_; }

    void Run();
    // False (logged) when no opponent could be had: the battle is called off.
    bool Apply(SIM_CampaignEncounter& world, SIM_CampaignPendingBattle& battle,
               SIM_DeployedFleet& enemy);

private:
    SIM_CampaignState& state_;
    SIM_CampaignOpponentChooser::Request request_;
    std::string challengesFolder_;
    // The worker's own picks, seeded from the campaign's generator when the copy is made.
    platform::RuntimeRandomGenerator random_;

    std::string chosen_;
    bool reused_ = false;
    std::unique_ptr<SIM_CampaignChallengeContent> content_;
    std::string contentPath_;
    // Campaign log lines of the worker, written by Apply in their order.
    std::vector<std::string> logLines_;
};
