#pragma once
#include "campaign/SIM_CampaignOnline.h"

class SIM_ChallengeFile;
class SIM_Server;

// The campaign's calls answered by the game's web service: the opponent list, challenge
// files downloaded and read as the enemy's fleet, outcomes, the ending and the player's fleet
// posted as a campaign challenge.
class SIM_CampaignOnlineService final : public SIM_CampaignOnline
{
public:
    SIM_CampaignOnlineService(SIM_Server& server, SIM_ChallengeFile& challengeFile);

    bool GetCampaignOpponentList(const std::string& race, int minimumCost, int maximumCost,
                                 const std::string& listPath) override;
    bool DownloadChallengeFile(const std::string& challengeId, const std::string& path) override;
    void AddCampaignChallengeOutcome(const std::string& challengeId,
                                     const std::string& outcome) override;
    void AddCampaignEnding(const std::string& outcome, const std::string& difficulty, int turn,
                           const std::string& race, const std::string& version) override;
    bool GetNewCampaignChallengeId(std::string& challengeId) override;
    bool PostChallenge(const std::string& filePath, const std::string& challengeId,
                       bool& tooLarge) override;
    void AddCampaignChallenge(const std::string& challengeId,
                              const SIM_CampaignFleetMakeup& makeup) override;
    std::string ReadUserName() override;
    std::unique_ptr<SIM_CampaignChallengeContent>
    ReadChallengeFleet(const std::string& challengeId, const std::string& path) override;
    std::string WriteFleetFile(const SIM_Scenario& world, const SIM_DeployedFleet& fleet,
                               const std::string& sender) override;

    // Installs the one instance (on GetServer and GetChallengeFile) into the campaign's hook.
    static void Install();

private:
    SIM_Server& server_;
    SIM_ChallengeFile& challengeFile_;
};
