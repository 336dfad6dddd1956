#pragma once
#include <string>
#include <vector>

#include "campaign/SIM_CampaignOnline.h"

// A stand-in for the server's campaign calls: it serves the shipped opponent set
// (campaign/data/opponents, the fleets the server seeds its campaign challenges from) and
// writes the same opponent-list lines the server would. Tests, the benchmark and the tools
// install it; it never posts anything and has no user name.
class SIM_CampaignLocalOpponents : public SIM_CampaignOnline
{
public:
    static constexpr const char* kDefaultFolder = "campaign/data/opponents";

    explicit SIM_CampaignLocalOpponents(std::string folder = kDefaultFolder);

    bool GetCampaignOpponentList(const std::string& race, int minimumCost, int maximumCost,
                                 const std::string& listPath) override;
    bool DownloadChallengeFile(const std::string& challengeId, const std::string& path) override;
    void AddCampaignChallengeOutcome(const std::string& challengeId,
                                     const std::string& outcome) override;
    void AddCampaignEnding(const std::string&, const std::string&, int, const std::string&,
                           const std::string&) override
    {
    }
    bool GetNewCampaignChallengeId(std::string&) override { return false; }
    bool PostChallenge(const std::string&, const std::string&, bool&) override { return false; }
    void AddCampaignChallenge(const std::string&, const SIM_CampaignFleetMakeup&) override {}
    std::string ReadUserName() override { return {}; }

    // Extra lines served as they are (tests of hostile lists).
    std::vector<std::string> extraLines;
    int outcomesReported = 0;

private:
    std::string folder_;
};
