#include "campaign/SIM_CampaignOnline.h"

namespace
{
struct NoServer final : SIM_CampaignOnline
{
    bool GetCampaignOpponentList(const std::string&, int, int, const std::string&) override
    {
        return false;
    }
    bool DownloadChallengeFile(const std::string&, const std::string&) override { return false; }
    void AddCampaignChallengeOutcome(const std::string&, const std::string&) override {}
    void AddCampaignEnding(const std::string&, const std::string&, int, const std::string&,
                           const std::string&) override
    {
    }
    bool GetNewCampaignChallengeId(std::string&) override { return false; }
    bool PostChallenge(const std::string&, const std::string&) override { return false; }
    void AddCampaignChallenge(const std::string&) override {}
    std::string ReadUserName() override { return {}; }
};
} // namespace

GHook<SIM_CampaignOnline>& CampaignOnlineHook()
{
    return StaticHook<SIM_CampaignOnline, NoServer>("campaign online");
}

bool IsSafeChallengeId(const std::string& challengeId)
{
    if (challengeId.empty() || challengeId.size() > 12)
    {
        return false;
    }
    for (char c : challengeId)
    {
        if (c < '0' || c > '9')
        {
            return false;
        }
    }
    return true;
}
