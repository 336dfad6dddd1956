/*
 * Passes a challenge battle's attempts and victories on to the server, and tells the challenge
 * database when the counts it holds have gone out of date. Install puts the reporter in the hook
 * the battle reports through.
 */
#include "online/SIM_ChallengeReporter.h"

#include "engine/GDebugLog.h"
#include "online/SIM_ChallengeDatabase.h"
#include "online/SIM_Server.h"

void SIM_ChallengeReporter::ReportAttempt(const std::string& challengeId)
{
    // An id that does not pass is dropped without a request or a log line.
    if (!SIM_Server::IsValidId(challengeId))
        return;
    if (server_.ReportChallengeAttempt(challengeId))
        GetChallengeDatabase().MarkCountsChanged();
    else
        GetDebugLog().WriteLine("Challenge attempt not recorded by the server: " + challengeId);
}

void SIM_ChallengeReporter::ReportVictory(const std::string& challengeId)
{
    if (!SIM_Server::IsValidId(challengeId))
        return;
    if (server_.ReportChallengeVictory(challengeId))
        GetChallengeDatabase().MarkCountsChanged();
    else
        GetDebugLog().WriteLine("Challenge victory not recorded by the server: " + challengeId);
}

void SIM_ChallengeReporter::Install()
{
    static SIM_ChallengeReporter reporter(GetServer());
    ChallengeReportsHook().Install(&reporter);
}
