#pragma once
#include "campaignui/GUI_CampaignHistorySource.h"

// The campaign load screen's history request, sent to the game's server.
class SIM_CampaignHistoryRequest final : public GUI_CampaignHistorySource
{
public:
    bool FetchCampaignChallengeHistory(const std::string& challengeId,
                                       std::string& answerPath) override;
    // Installs the one instance into the campaign's hook.
    static void Install();
};
