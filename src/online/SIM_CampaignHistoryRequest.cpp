/*
 * Passes the campaign's request for a challenge's history on to the server and hands back the path
 * of the server's outcomes file; when the request fails, the caller's path stays as it was.
 */
#include "online/SIM_CampaignHistoryRequest.h"

#include "online/SIM_Server.h"

bool SIM_CampaignHistoryRequest::FetchCampaignChallengeHistory(const std::string& challengeId,
                                                               std::string& answerPath)
{
    SIM_Server& server = GetServer();
    if (!server.GetCampaignChallengeHistory(challengeId))
        return false;
    answerPath = server.GetCampaignOutcomesPath();
    return true;
}

void SIM_CampaignHistoryRequest::Install()
{
    static SIM_CampaignHistoryRequest request;
    CampaignHistorySourceHook().Install(&request);
}
