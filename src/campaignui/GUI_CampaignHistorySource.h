#pragma once
#include <string>

#include "engine/GHook.h"

// Where the campaign's load screen gets the history of a challenge: the online services
// install the server's request. The null answer is "no server": every request fails and the
// panel shows no rows.
class GUI_CampaignHistorySource
{
public:
    virtual ~GUI_CampaignHistorySource() = default;
    // Fetches the history answer of the challenge into a file and names it; false on failure.
    virtual bool FetchCampaignChallengeHistory(const std::string& challengeId,
                                               std::string& answerPath) = 0;
};

GHook<GUI_CampaignHistorySource>& CampaignHistorySourceHook();
